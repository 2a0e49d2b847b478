#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio/DsTypes.h"

// Linear samples wider than the mixer plays: PCM of 24 and 32 bits and float of 32 and 64 bits,
// in the plain format record or the extensible one, any number of channels.
struct ZanWideLinearFormat {
  bool isFloat = false;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t blockAlign = 0;
  uint16_t bits = 0;
};

// The wide linear layout a format chunk describes, or none for any other format.
std::optional<ZanWideLinearFormat> ZanAudioFindWideLinear(const uint8_t* fmtChunk,
                                                          uint32_t fmtSize);

// Each sample to 16 bits: integers keep their top 16 bits, floats are scaled by 32768 and
// clamped. Whole frames only; false when the data holds none.
bool ZanAudioWideLinearToPcm16(const ZanWideLinearFormat& wide, const uint8_t* data,
                               uint32_t dataSize, std::vector<uint8_t>& pcm, WAVEFORMATEX& format);
