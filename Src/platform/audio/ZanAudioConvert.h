#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/DsTypes.h"

// Converts compressed or wide WAV data (IMA and MS ADPCM, A-law, mu-law, float of 32 and 64 bits,
// PCM of 24 and 32 bits) to 16-bit PCM with the same channels and rate. fmtChunk holds the whole
// format chunk of fmtSize bytes (codec data included); false, with nothing produced, for a format
// that cannot be converted or bad data.
bool ZanAudioConvertToPcm16(const uint8_t* fmtChunk, uint32_t fmtSize, const uint8_t* data,
                            uint32_t dataSize, std::vector<uint8_t>& pcm, WAVEFORMATEX& format);
