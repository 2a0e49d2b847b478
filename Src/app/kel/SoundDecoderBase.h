#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/DsTypes.h"

// A decoder of one compressed item type for the sound table. Decode makes the whole PCM block
// and its format record at once; on true the caller owns both.
class CSoundDecoderBase {
public:
  explicit CSoundDecoderBase(uint32_t type) : m_dwType(type) {}
  virtual ~CSoundDecoderBase() = default;
  CSoundDecoderBase(const CSoundDecoderBase&) = delete;
  CSoundDecoderBase& operator=(const CSoundDecoderBase&) = delete;

  virtual bool Decode(const void* data, uint32_t size, std::unique_ptr<uint8_t[]>& pcm,
                      std::unique_ptr<WAVEFORMATEX>& format, uint32_t& pcmSize) = 0;

  // The packed archive type code of the items this decoder reads.
  uint32_t m_dwType;
};
