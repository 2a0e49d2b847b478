/*
 * Finds the format and the samples of a WAV item held in memory, and hands compressed samples to
 * the platform's converter. The parser copies only the format record, so the pointers in its
 * result are good only while the item's bytes live.
 */
#include "app/sound/ZanWav.h"

#include <algorithm>
#include <cstring>

#include "foundation/util/ZanByteOrder.h"
#include "platform/audio/ZanAudioConvert.h"

namespace {

constexpr uint32_t kMinFormatSize = 16;

bool IsTag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

}  // namespace

bool Zan_ParseWav(const void* data, uint32_t size, ZanWavData& wav) {
  wav = ZanWavData{};
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (bytes == nullptr || size < 12 || !IsTag(bytes, "RIFF") || !IsTag(bytes + 8, "WAVE")) {
    return false;
  }
  // The walk ends at the RIFF chunk's end or the item's, whichever comes first.
  const uint64_t end = std::min<uint64_t>(8 + static_cast<uint64_t>(ZanLoadLe32(bytes + 4)), size);
  bool haveFormat = false;
  uint64_t pos = 12;
  // end is never past size, so the 8-byte chunk header can be read here.
  while (pos + 8 <= end) {
    const uint8_t* chunk = bytes + pos;
    const uint64_t body = pos + 8;
    const uint32_t chunkSize = ZanLoadLe32(chunk + 4);
    if (IsTag(chunk, "data")) {
      if (!haveFormat) {
        return false;
      }
      wav.pSamples = bytes + body;
      // Only the data chunk may claim more than the item holds: with body at 44 in a 100-byte
      // item, a claim of 500 is cut to 56.
      wav.nSamplesSize = static_cast<uint32_t>(std::min<uint64_t>(chunkSize, size - body));
      return true;
    }
    if (body + chunkSize > size) {
      return false;  // truncated
    }
    if (IsTag(chunk, "fmt ")) {
      if (chunkSize < kMinFormatSize) {
        return false;
      }
      wav.format = WAVEFORMATEX{};
      std::memcpy(&wav.format, bytes + body, std::min<uint32_t>(chunkSize, sizeof(WAVEFORMATEX)));
      wav.pFormatChunk = bytes + body;
      wav.nFormatChunkSize = chunkSize;
      haveFormat = true;
    }
    // Chunks are padded to an even length: a 5-byte body at 20 puts the next chunk at 26.
    pos = body + chunkSize + (chunkSize & 1u);
  }
  return false;
}

bool Zan_ConvertToPcm16(const WAVEFORMATEX* format, uint32_t formatSize, const void* data,
                        uint32_t size, std::vector<uint8_t>& pcm, WAVEFORMATEX& pcmFormat) {
  if (format == nullptr || data == nullptr || size == 0) {
    return false;
  }
  return ZanAudioConvertToPcm16(reinterpret_cast<const uint8_t*>(format), formatSize,
                                static_cast<const uint8_t*>(data), size, pcm, pcmFormat);
}
