/*
 * Builds short sounds in memory and extends the image fixture with a registered Ogg decoder and a
 * known game time. Tests put the bytes from ShortWav or ShortOgg into an archive, load them
 * through the sound manager and then inspect the buffers. The decoder pointer, the sound switch
 * and the time are globals, so TearDown restores them for the next test.
 */
#pragma once

#include <string>
#include <vector>

#include "app/kel/KelImageFixture.h"
#include "app/kel/KelClock.h"
#include "app/kel/Sound.h"
#include "app/kel/SoundMgr.h"
#include "app/ogg/ZanOggVorbisDecoderKel32.h"
#include "app/sound/ZanDirectSoundMgr.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "contentwriters/OggWriter.h"
#include "support/WavWriter.h"

// A short mono WAV item at the rate, as archive bytes.
inline std::string ShortWav(uint32_t rate, uint16_t channels = 1) {
  // The length is multiplied by the channels, which keeps 200 sample frames in either case, about
  // 9 ms at 22050 Hz.
  const std::vector<int16_t> samples = ZanTestWav::Sine(440, rate, 200u * channels, 3000);
  const std::vector<uint8_t> bytes = ZanTestWav::Pcm16(channels, rate, samples);
  return std::string(bytes.begin(), bytes.end());
}

inline std::string ShortOgg(uint32_t rate, int channels = 1) {
  ZanOgg::Track track;
  track.rate = rate;
  track.channels = channels;
  track.samples = ZanOgg::Sine(440, rate, 300, channels, 0.4f);
  const std::vector<uint8_t> bytes = ZanOgg::MakeOgg(track);
  return std::string(bytes.begin(), bytes.end());
}

// A root on the manual audio output with the Ogg decoder registered, the way the game starts.
class KelSoundTest : public KelImageTest {
protected:
  void SetUp() override {
    KelImageTest::SetUp();
    // The root must exist already, since Sounds() goes through it, and the pointer is set before
    // AddDecoder is called.
    g_pOggVorbisDecoder = &m_Decoder;
    ASSERT_TRUE(Sounds()->AddDecoder());
    g_KelTime = 1000;
  }
  void TearDown() override {
    g_pOggVorbisDecoder = nullptr;
    g_KelSoundOn = 1;
    g_KelTime = 0;
    KelImageTest::TearDown();
  }

  CSoundMgr* Sounds() { return m_pKel->m_pSoundMgr; }
  CSound* Sound(const char* name) { return KelFindByName(name, Sounds()); }
  static uint32_t Rate(CSound* sound) {
    WAVEFORMATEX f{};
    EXPECT_TRUE(sound->m_pBuffer->GetFormat(&f));
    return f.nSamplesPerSec;
  }
  static bool Playing(CZanDirectSoundBufferBase* b) {
    uint32_t s = 0;
    EXPECT_TRUE(b->GetStatus(&s));
    // The status is a set of bits, so the playing bit is tested alone; a looping buffer has
    // another one set too.
    return (s & DSBSTATUS_PLAYING) != 0;
  }

  CZanOggVorbisDecoderKel32 m_Decoder;
};
