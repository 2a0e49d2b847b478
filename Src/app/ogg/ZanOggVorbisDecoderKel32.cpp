/*
 * Adapts the in-memory Ogg Vorbis decoder to the sound table's interface, reading both global
 * options afresh on each Decode call.
 */
#include "app/ogg/ZanOggVorbisDecoderKel32.h"

#include "app/kel/KelNameMap.h"
#include "app/ogg/ZanOggVorbisDecode.h"

bool g_bConvertSounds44to22 = false;
bool g_bConvertSoundsTo8Bit = false;

CZanOggVorbisDecoderKel32::CZanOggVorbisDecoderKel32() : CSoundDecoderBase(KelItemType("OGG")) {}

bool CZanOggVorbisDecoderKel32::Decode(const void* data, uint32_t size,
                                       std::unique_ptr<uint8_t[]>& pcm,
                                       std::unique_ptr<WAVEFORMATEX>& format, uint32_t& pcmSize) {
  // A 44100 Hz stream reaches this limit and comes out at 22050; a 32000 Hz one keeps its rate.
  const uint32_t limit = g_bConvertSounds44to22 ? 44100 : kZanOggNoRateLimit;
  const uint32_t flags = g_bConvertSoundsTo8Bit ? kZanOggFlag8Bit : 0;
  return Zan_DecodeOggVorbisMemory(format, pcm, data, size, pcmSize, limit, flags) == kZanOggDone;
}
