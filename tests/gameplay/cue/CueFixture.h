#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kel/KelClock.h"
#include "app/kel/Sound.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "app/ogg/ZanOggVorbisDecoderKel32.h"
#include "app/sound/ZanDirectSoundBuffer.h"
#include "app/sound/ZanDirectSoundMgr.h"
#include "app/sound/ZanDirectSoundVolume.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/GameplayKelFixture.h"
#include "gameplay/cue/MusicPlayer.h"
#include "gameplay/cue/SoundState.h"
#include "contentwriters/OggWriter.h"
#include "support/RezFixtures.h"
#include "support/WavWriter.h"

inline std::string CueWav() {
  const std::vector<uint8_t> bytes =
      ZanTestWav::Pcm16(1, 22050, ZanTestWav::Sine(440, 22050, 2205, 3000));
  return std::string(bytes.begin(), bytes.end());
}

inline std::string CueOgg() {
  ZanOgg::Track track;
  track.rate = 22050;
  track.channels = 1;
  track.samples = ZanOgg::Sine(440, 22050, 2205, 1, 0.4f);
  const std::vector<uint8_t> bytes = ZanOgg::MakeOgg(track);
  return std::string(bytes.begin(), bytes.end());
}

// g_ZanKel on the manual audio output and the fake clock, with the Ogg decoder registered and an
// archive opened as g_RezMgr; the effects below "GAME" load into the sound table as the game
// names them ("GAME/PIECES/DROP.WAV" is "GAME_PIECES_DROP").
class CueTest : public GameplayKelTest {
protected:
  void SetUp() override {
    GameplayKelTest::SetUp();
    g_pOggVorbisDecoder = &m_Decoder;
    ASSERT_TRUE(Sounds()->AddDecoder());
    g_KelTime = 1000;
    g_KelSoundVolume = 80;
    g_MusicPlayer.Clear();
    g_MusicPlayer.SetCurrentTrack(0);
    g_MusicPlayer.SetMusicVolume(60);
  }

  void TearDown() override {
    g_MusicPlayer.Clear();
    g_MusicPlayer.SetCurrentTrack(0);
    g_KelSoundOn = 1;
    g_KelSoundVolume = 100;
    g_KelTime = 0;
    GameplayKelTest::TearDown();
    g_RezMgr.Term();
    g_pOggVorbisDecoder = nullptr;
  }

  void Open(const std::vector<rezfix::Item>& items) {
    m_Archive = rezfix::Archive(items);
    ASSERT_TRUE(g_RezMgr.OpenFromMemory(m_Archive.data(), m_Archive.size()));
    if (CZanRezDir* effects = g_RezMgr.GetRoot()->FindDir("GAME")) {
      Sounds()->LoadFromRezDir(effects, "GAME", "_");
    }
  }

  static CSoundMgr* Sounds() { return g_ZanKel.m_pSoundMgr; }
  static CSound* Sound(const char* name) { return KelFindByName(name, Sounds()); }
  static bool Playing(CSound* sound) { return IsSoundPlaying(sound); }
  // The instance started last.
  static CZanDirectSoundBufferInst* LastStart(CSound* sound) {
    return sound->m_pBuffer->GetInstances().back();
  }
  // The volume DirectSound holds is exact where percent read back from it is not.
  static int32_t RawVolume(CZanDirectSoundBufferBase* buffer) {
    int32_t volume = 0;
    EXPECT_EQ(buffer->GetDirectSoundBuffer()->GetVolume(&volume), DS_OK);
    return volume;
  }
  // Runs the sound fades ms later on the fake clock.
  void Later(uint32_t ms) {
    m_Clock.Advance(ms);
    g_KelTime += ms;
    g_ZanKel.m_pDirectSoundMgr->UpdateEffects();
  }

  CZanOggVorbisDecoderKel32 m_Decoder;
  std::vector<uint8_t> m_Archive;
};
