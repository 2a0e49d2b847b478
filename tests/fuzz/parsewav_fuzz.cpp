#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/sound/ZanWav.h"

// Parses any bytes as a WAV item and, when that works, converts compressed data the way loading
// does; everything found must lie inside the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ZanWavData wav;
  if (size > UINT32_MAX || !Zan_ParseWav(data, static_cast<uint32_t>(size), wav)) {
    return 0;
  }
  const uint8_t* end = data + size;
  if (wav.pSamples < data || wav.pSamples + wav.nSamplesSize > end ||
      wav.pFormatChunk + wav.nFormatChunkSize > end) {
    std::abort();
  }
  if (wav.format.wFormatTag != WAVE_FORMAT_PCM && wav.nSamplesSize > 0) {
    std::vector<uint8_t> pcm;
    WAVEFORMATEX format{};
    Zan_ConvertToPcm16(reinterpret_cast<const WAVEFORMATEX*>(wav.pFormatChunk),
                       wav.nFormatChunkSize, wav.pSamples, wav.nSamplesSize, pcm, format);
  }
  return 0;
}
