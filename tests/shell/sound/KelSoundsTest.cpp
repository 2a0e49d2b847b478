/*
 * Runs the sound side of the game on small archives made on the spot from generated WAV and Ogg
 * tones. A test writes its files, opens the archive, starts the root and loads the folder into the
 * sound table, then looks sounds up by name and inspects their buffers. Options have to be in
 * place before the root starts, because starting it applies them. The archive manager, the decoder
 * and the volumes are globals, so the order of teardown matters as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/kel/Sound.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "app/ogg/ZanOggVorbisDecoderKel32.h"
#include "app/sound/ZanDirectSoundBuffer.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "shell/KelShellTest.h"
#include "shell/common/GameGlobals.h"
#include "shell/sound/KelSounds.h"
#include "shell/settings/GameSettings.h"
#include "shell/state/StateMedia.h"
#include "contentwriters/OggWriter.h"
#include "support/WavWriter.h"

namespace {

// Built from the iterator range, the string keeps zero bytes, which binary sound data is full of.
std::string Bytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::string ShortWav() {
  return Bytes(ZanTestWav::Pcm16(1, 22050, ZanTestWav::Sine(440, 22050, 200, 3000)));
}

std::string ShortOgg() {
  ZanOgg::Track track;
  track.rate = 22050;
  track.channels = 1;
  track.samples = ZanOgg::Sine(440, 22050, 300, 1, 0.4f);
  return Bytes(ZanOgg::MakeOgg(track));
}

// The search resumes one character after a match, so overlapping matches count: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// The game's sound table on the manual audio output, with an archive of global sounds.
class KelSoundsTest : public KelShellTest {
protected:
  // The switch is set back because the disabled-audio case turns it to 0, which would otherwise
  // carry over into the next test.
  void TearDown() override {
    g_RezMgr.Term();
    g_KelSoundOn = 1;
    KelShellTest::TearDown();
  }
  // Opens an archive of the files (paths below the root) and starts the root windowed.
  void Start(const std::vector<std::pair<std::string, std::string>>& files) {
    // The files are written before the archive opens, and the archive opens before the root
    // starts. A failed assertion here ends Start alone, and the calling test goes on.
    const auto root = m_Dir / "archive";
    std::filesystem::create_directories(root);
    for (const auto& [path, bytes] : files) {
      std::filesystem::create_directories((root / path).parent_path());
      WriteFile((root / path).string(), bytes);
    }
    ASSERT_TRUE(g_RezMgr.Open(root.string().c_str()));
    ASSERT_TRUE(StartKel(true));
  }
  // Returns how many sounds were loaded. The SOUNDS folder drops out of the names:
  // GAME/SOUNDS/SIGNS/HIT.wav becomes GAME_SIGNS_HIT.
  static int LoadGlobalSounds() {
    return LoadMediaFolder(EMediaKind::Sounds, g_RezMgr.GetRoot()->FindDir("GAME_SOUNDS"), "GAME");
  }
  static CSound* Sound(const char* name) { return KelFindByName(name, g_ZanKel.m_pSoundMgr); }
};

TEST_F(KelSoundsTest, TheRootDecodesOggOnceStartedAndTheDecoderIsDeletedOnce) {
  Start({{"GAME/SOUNDS/THEME.ogg", ShortOgg()}});
  ASSERT_NE(g_pOggVorbisDecoder, nullptr);
  EXPECT_EQ(g_ZanKel.m_pSoundMgr->m_Decoders[0], g_pOggVorbisDecoder);
  EXPECT_EQ(LoadGlobalSounds(), 1);
  ASSERT_NE(Sound("GAME_THEME"), nullptr);
  EXPECT_NE(Sound("GAME_THEME")->m_pBuffer, nullptr);

  // The root goes first, as its sound manager still holds the decoder in slot 0. The second delete
  // finds the pointer already null and does nothing, so the log line appears once.
  FreeKel();
  g_GameMgr.DeleteOggDecoder();
  g_GameMgr.DeleteOggDecoder();
  EXPECT_EQ(g_pOggVorbisDecoder, nullptr);
  EXPECT_EQ(Count(Log(), "Deleting the OggVorbis decoder...\n"), 1u);
}

TEST_F(KelSoundsTest, ForcedEightBitAudioReachesTheDecodedSounds) {
  WriteFile(g_sIniFile, "[Audio]\r\nForceAudioDS=1\r\n");
  LoadGameOptions(g_sIniFile, &g_Options);
  Start({{"GAME/SOUNDS/THEME.ogg", ShortOgg()}});
  ASSERT_EQ(LoadGlobalSounds(), 1);
  // Cleared before the format is read, so the 8 bits below belong to the buffer made during the
  // load and not to the current flag. It also keeps the flag from reaching later tests.
  g_bConvertSoundsTo8Bit = false;
  WAVEFORMATEX format{};
  ASSERT_TRUE(Sound("GAME_THEME")->m_pBuffer->GetFormat(&format));
  EXPECT_EQ(format.wBitsPerSample, 8);
  EXPECT_EQ(format.nSamplesPerSec, 22050u) << "the rate is kept";
}

// The decoder outlives the root: FreeKel leaves it in place, and the next start registers the same
// object in slot 0 again.
TEST_F(KelSoundsTest, ARestartedRootGetsTheSameDecoder) {
  Start({});
  CSoundDecoderBase* first = g_pOggVorbisDecoder;
  FreeKel();
  ASSERT_TRUE(StartKel(true));
  EXPECT_EQ(g_pOggVorbisDecoder, first);
  EXPECT_EQ(g_ZanKel.m_pSoundMgr->m_Decoders[0], first);
}

struct AudioCase {
  const char* name;
  bool disableAll;
  int32_t effects;
  uint8_t soundOn;
};

class KelAudioOptionTest : public KelSoundsTest, public ::testing::WithParamInterface<AudioCase> {};

// The effects volume is passed on even when all audio is disabled, which the second case shows
// with 35. Comparing the two bools demands the log line when audio is off and forbids it when
// audio is on.
TEST_P(KelAudioOptionTest, TheOptionsReachTheRoot) {
  g_Options.bDisableAllAudio = GetParam().disableAll;
  g_Options.nEffectsVolume = GetParam().effects;
  Start({});
  EXPECT_EQ(g_KelSoundOn, GetParam().soundOn);
  EXPECT_EQ(g_KelSoundVolume, GetParam().effects);
  EXPECT_EQ(Log().find("All audio is disabled.") != std::string::npos, GetParam().disableAll);
}

const AudioCase kAudioCases[] = {
    {"On", false, 80, 1},
    {"Disabled", true, 35, 0},
};

INSTANTIATE_TEST_SUITE_P(Options, KelAudioOptionTest, ::testing::ValuesIn(kAudioCases),
                         [](const ::testing::TestParamInfo<AudioCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(KelSoundsTest, GlobalSoundsGetTheirReplayIntervalsAndThePrimaryFormat) {
  Start({{"GAME/SOUNDS/A/SHORT/SOUND.wav", ShortWav()},
         {"GAME/SOUNDS/LAYOUT/DEFAULT.wav", ShortWav()},
         {"GAME/SOUNDS/SIGNS/HIT.wav", ShortWav()},
         {"GAME/SOUNDS/OTHER.wav", ShortWav()}});
  // Set before loading, because a sound takes the default interval when it is made. GAME_OTHER
  // keeps the 7, while SetUpGlobalSounds replaces it for the three sounds it knows.
  g_ZanKel.m_pSoundMgr->m_dwDefaultMinInterval = 7;
  ASSERT_EQ(LoadGlobalSounds(), 4);
  SetUpGlobalSounds();
  const std::pair<const char*, uint32_t> expected[] = {
      {"GAME_A_SHORT_SOUND", 33}, {"GAME_LAYOUT_DEFAULT", 100}, {"GAME_SIGNS_HIT", 500},
      {"GAME_OTHER", 7}};
  for (const auto& [name, interval] : expected) {
    ASSERT_NE(Sound(name), nullptr) << name;
    EXPECT_EQ(Sound(name)->m_dwMinInterval, interval) << name;
  }
  EXPECT_EQ(Sound("GAME_LAYOUT_DOCKED"), nullptr) << "a missing sound is not made";
  EXPECT_NE(Log().find("Successfully set primary audio buffer format to first sound's settings\n"),
            std::string::npos);
}

// With an empty archive there is no first sound to take a format from, so the set-up has to log
// its warning and carry on.
TEST_F(KelSoundsTest, WithoutSoundsThePrimaryFormatIsLeftAndWarned) {
  Start({});
  SetUpGlobalSounds();
  EXPECT_NE(Log().find("WARNING - Unable to set the primary buffer format for the sounds!\n"),
            std::string::npos);
}

TEST_F(KelSoundsTest, VolumesReachTheMusicButNotTheEffects) {
  Start({{"GAME/SOUNDS/SONG.wav", ShortWav()}, {"GAME/SOUNDS/BEEP.wav", ShortWav()}});
  ASSERT_EQ(LoadGlobalSounds(), 2);
  // The class decides which buffers the music volume reaches. Marking one sound as music by hand
  // leaves the other as the effect to compare with.
  Sound("GAME_SONG")->m_dwClass = CSound::kClassMusic;
  CZanDirectSoundBuffer* song = Sound("GAME_SONG")->m_pBuffer;
  CZanDirectSoundBuffer* beep = Sound("GAME_BEEP")->m_pBuffer;
  ASSERT_TRUE(song->PlayLooped(100));
  ASSERT_TRUE(beep->PlayLooped(100));
  // The music buffer falls from 100 to 30. The effect that is already playing stays at 100, as the
  // effects volume changes just the global, here cut from 150 to 100.
  ApplyVolumes(150, 30, 50);
  EXPECT_EQ(g_KelSoundVolume, 100);
  EXPECT_EQ(song->GetVolume(), 30);
  EXPECT_EQ(beep->GetVolume(), 100);
  ApplyVolumes(100, 60, 50);
}

}  // namespace
