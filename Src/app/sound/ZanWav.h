#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/DsTypes.h"

// What a RIFF WAVE item holds. The pointers point into the item's bytes.
struct ZanWavData {
  WAVEFORMATEX format{};                 // the fmt chunk's first 18 bytes, zero past its end
  const uint8_t* pFormatChunk = nullptr;  // the whole fmt chunk, codec data included
  uint32_t nFormatChunkSize = 0;
  const uint8_t* pSamples = nullptr;
  uint32_t nSamplesSize = 0;  // clamped to the item
};

// Walks the chunks of a WAV item of size bytes. False for anything but "RIFF"/"WAVE" with a
// complete fmt chunk of at least 16 bytes before the first data chunk.
bool Zan_ParseWav(const void* data, uint32_t size, ZanWavData& wav);

// Converts compressed samples to 16-bit PCM with the source's channels and rate. The format
// record is followed by formatSize - 18 bytes of codec data (formatSize may also be 16).
bool Zan_ConvertToPcm16(const WAVEFORMATEX* format, uint32_t formatSize, const void* data,
                        uint32_t size, std::vector<uint8_t>& pcm, WAVEFORMATEX& pcmFormat);
