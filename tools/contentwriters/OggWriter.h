#pragma once

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Builds Ogg Vorbis items with libvorbisenc, for the content pack and the tests, and decodes items
// with libvorbisfile as the reference the engine's decoder is held against.
namespace ZanOgg {

struct Track {
  uint32_t rate = 22050;
  int channels = 1;
  std::vector<float> samples;  // interleaved, -1..1
  // The "ORIGSIZE" text; unset writes the true 16-bit size of the samples.
  std::optional<std::string> origSize;
  bool omitOrigSize = false;
  int serial = 1;
  // Vorbis quality, -0.1..1.
  float quality = 0.5f;
};

std::vector<uint8_t> MakeOgg(const Track& track);

// The true 16-bit byte size of a track's samples.
uint32_t PcmSize(const Track& track);

std::vector<float> Sine(double hz, uint32_t rate, uint32_t frames, int channels, float amplitude);
// Full-scale square wave: +1 and -1 in runs of period / 2 frames, on every channel.
std::vector<float> Square(uint32_t period, uint32_t frames, int channels);

struct Decoded {
  uint32_t rate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved
};

// Bytes that libvorbisfile reads through MemoryCallbacks.
struct MemorySource {
  const std::vector<uint8_t>* bytes;
  size_t pos = 0;
};
ov_callbacks MemoryCallbacks();

// False when libvorbisfile refuses the bytes.
bool DecodeReference(const std::vector<uint8_t>& bytes, Decoded& out);

}  // namespace ZanOgg
