#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/DsTypes.h"

inline constexpr uint32_t kZanOggNoRateLimit = 0xFFFFFFFF;
inline constexpr uint32_t kZanOggFlag8Bit = 0x1;

enum : int {
  kZanOggDone = 0,
  kZanOggStreamError = 1,
  kZanOggSizeError = 4,
};

// Decodes the first Ogg Vorbis stream of an item held in memory, whole, into PCM of the size its
// "ORIGSIZE" comment announces (the 16-bit size at the stream's own rate): shorter audio is padded
// with silence, longer audio cut. A stream at or above the rate limit comes out at half its rate;
// flag bit 0 asks for 8-bit output. The outputs are set only on kZanOggDone.
int Zan_DecodeOggVorbisMemory(std::unique_ptr<WAVEFORMATEX>& format,
                              std::unique_ptr<uint8_t[]>& pcm, const void* data, uint32_t size,
                              uint32_t& pcmSize, uint32_t rateLimit, uint32_t flags);
