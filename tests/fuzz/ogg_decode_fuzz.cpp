#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "app/ogg/ZanOggVorbisDecode.h"

// Decodes any bytes in the four output shapes; a success must describe its own block, every byte
// of which is read back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > UINT32_MAX) {
    return 0;
  }
  for (uint32_t flags : {0u, kZanOggFlag8Bit}) {
    for (uint32_t limit : {kZanOggNoRateLimit, 44100u}) {
      std::unique_ptr<WAVEFORMATEX> format;
      std::unique_ptr<uint8_t[]> pcm;
      uint32_t pcmSize = 0;
      if (Zan_DecodeOggVorbisMemory(format, pcm, data, static_cast<uint32_t>(size), pcmSize, limit,
                                    flags) != kZanOggDone) {
        continue;
      }
      const uint16_t bits = (flags & kZanOggFlag8Bit) != 0 ? 8 : 16;
      if (format == nullptr || pcm == nullptr || format->wBitsPerSample != bits ||
          format->nBlockAlign != format->nChannels * bits / 8) {
        std::abort();
      }
      unsigned sum = 0;
      for (uint32_t i = 0; i < pcmSize; ++i) {
        sum += pcm[i];
      }
      if (sum == 0xFFFFFFFFu) {
        std::abort();
      }
    }
  }
  return 0;
}
