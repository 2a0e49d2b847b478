#pragma once

#include <cstdint>
#include <vector>

// Builds WAV items for tests: PCM, float, A-law, mu-law and the two ADPCM kinds, encoded here.
namespace ZanTestWav {

struct Format {
  uint16_t tag = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint32_t avgBytes = 44100;
  uint16_t blockAlign = 2;
  uint16_t bits = 16;
  std::vector<uint8_t> extra;  // codec data after cbSize
};

// Chunk sizes that differ from the truth, for damaged items.
struct Damage {
  int64_t fmtSize = -1;   // size written in the fmt chunk header; -1 = true size
  uint32_t fmtBytes = 0;  // bytes of the fmt body written; 0 = all
  int64_t dataSize = -1;  // size written in the data chunk header
  int64_t riffSize = -1;
  bool dataBeforeFmt = false;
};

// The fmt chunk body: 16 bytes for plain PCM without codec data, else 18 + extra.
std::vector<uint8_t> FormatChunk(const Format& f);
std::vector<uint8_t> MakeWav(const Format& f, const std::vector<uint8_t>& data,
                             const Damage& d = {});

std::vector<int16_t> Sine(double hz, uint32_t rate, uint32_t frames, int16_t amplitude);

std::vector<uint8_t> Pcm16(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples);
std::vector<uint8_t> Pcm8(uint16_t channels, uint32_t rate, const std::vector<uint8_t>& samples);
std::vector<uint8_t> Float32(uint32_t rate, const std::vector<int16_t>& mono);
enum class Wide { Pcm24, Pcm32, Float64 };
// Wide linear samples made from 16-bit ones, in the plain format record or the extensible one;
// samples are interleaved when there are several channels.
std::vector<uint8_t> WideLinear(Wide kind, bool extensible, uint16_t channels, uint32_t rate,
                                const std::vector<int16_t>& samples);
std::vector<uint8_t> ALaw(uint32_t rate, const std::vector<int16_t>& mono);
std::vector<uint8_t> MuLaw(uint32_t rate, const std::vector<int16_t>& mono);
// Whole blocks of 256 bytes; the samples are padded with the last one to fill the last block.
std::vector<uint8_t> ImaAdpcm(uint32_t rate, const std::vector<int16_t>& mono);
std::vector<uint8_t> MsAdpcm(uint32_t rate, const std::vector<int16_t>& mono);

inline constexpr uint32_t kImaSamplesPerBlock = 505;
inline constexpr uint32_t kMsSamplesPerBlock = 500;

}  // namespace ZanTestWav
