#pragma once

#include "app/kel/SoundDecoderBase.h"

// The game's audio options that shape decoded sounds; off until the shell sets them.
extern bool g_bConvertSounds44to22;
extern bool g_bConvertSoundsTo8Bit;

// The sound table's decoder of "OGG" items.
class CZanOggVorbisDecoderKel32 : public CSoundDecoderBase {
public:
  CZanOggVorbisDecoderKel32();

  bool Decode(const void* data, uint32_t size, std::unique_ptr<uint8_t[]>& pcm,
              std::unique_ptr<WAVEFORMATEX>& format, uint32_t& pcmSize) override;
};
