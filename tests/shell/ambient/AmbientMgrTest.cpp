/*
 * Runs the ambient track manager against a real sound table and a small archive on disk. A test
 * starts, stops or cues tracks through the global manager, then looks the sound up by name in the
 * table to see whether it is loaded and sounding. A replaced or fading track is held as the
 * previous one until Update finds it silent and frees it. The tests silence buffers directly, so
 * none has to wait for a fade.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/kel/Sound.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "app/sound/ZanDirectSoundBuffer.h"
#include "foundation/rez/ZanRezMgr.h"
#include "shell/KelShellTest.h"
#include "shell/ambient/AmbientMgr.h"
#include "support/WavWriter.h"

namespace {

// Two looped ambient tracks in the archive, the sound table on the manual output.
class AmbientMgrTest : public KelShellTest {
protected:
  void SetUp() override {
    KelShellTest::SetUp();
    const auto root = m_Dir / "archive";
    std::filesystem::create_directories(root / "AMBIENTS");
    const std::vector<uint8_t> wav =
        ZanTestWav::Pcm16(1, 22050, ZanTestWav::Sine(220, 22050, 2000, 3000));
    for (const char* name : {"GALAXY01.wav", "GALAXY02.wav"}) {
      WriteFile((root / "AMBIENTS" / name).string(), std::string(wav.begin(), wav.end()));
    }
    // The archive must be open before the first Play, which finds its tracks there by item name.
    ASSERT_TRUE(g_RezMgr.Open(root.string().c_str()));
    ASSERT_TRUE(StartKel(true));
    g_KelSoundOn = 1;
    // The manager is a global, so a track name left by an earlier test would otherwise carry over.
    g_AmbientMgr.Reset();
  }
  void TearDown() override {
    // The manager lets go of its tracks while the sound table still exists; FreeKel comes next,
    // then the archive closes. The base TearDown calls FreeKel a second time.
    g_AmbientMgr.Reset();
    FreeKel();
    g_RezMgr.Term();
    KelShellTest::TearDown();
  }
  static CSound* Sound(const char* name) { return KelFindByName(name, g_ZanKel.m_pSoundMgr); }
  // Stops the buffer without telling the manager, as if a fade had run out. The track must be
  // loaded, since the lookup is not checked for null.
  static void Silence(const char* name) { Sound(name)->m_pBuffer->StopAll(); }
};

TEST_F(AmbientMgrTest, PlayingTheSoundingTrackAgainOnlyAnswersTrue) {
  ASSERT_TRUE(g_AmbientMgr.Play("GALAXY01", "AMBIENTS_GALAXY01", 0));
  CSound* sound = Sound("GALAXY01");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->m_dwClass, CAmbientMgr::kSoundClassAmbient);
  EXPECT_TRUE(IsSoundPlaying(sound));
  // The lower-case name must match the sounding track, and the fade time must not turn it into its
  // own predecessor.
  EXPECT_TRUE(g_AmbientMgr.Play("galaxy01", "AMBIENTS_GALAXY01", 3000));
  EXPECT_EQ(Sound("GALAXY01"), sound) << "not reloaded";
  EXPECT_STREQ(g_AmbientMgr.GetPreviousName(), "");
}

TEST_F(AmbientMgrTest, AReplacedTrackFadesAsPreviousAndGoesOnceSilent) {
  ASSERT_TRUE(g_AmbientMgr.Play("GALAXY01", "AMBIENTS_GALAXY01", 0));
  ASSERT_TRUE(g_AmbientMgr.Play("GALAXY02", "AMBIENTS_GALAXY02", 3000));
  EXPECT_STREQ(g_AmbientMgr.GetTrackName(), "GALAXY02");
  EXPECT_STREQ(g_AmbientMgr.GetPreviousName(), "GALAXY01");
  // The old track is still fading, so this update has to leave it in the table.
  g_AmbientMgr.Update();
  EXPECT_NE(Sound("GALAXY01"), nullptr) << "still sounding";
  Silence("GALAXY01");
  g_AmbientMgr.Update();
  EXPECT_EQ(Sound("GALAXY01"), nullptr);
  EXPECT_STREQ(g_AmbientMgr.GetPreviousName(), "");
  EXPECT_TRUE(g_AmbientMgr.Stop(0));
  EXPECT_EQ(Sound("GALAXY02"), nullptr) << "a stopped track goes at once";
}

TEST_F(AmbientMgrTest, ATrackPlayedAgainWhileHeldAsPreviousStopsBeingPrevious) {
  ASSERT_TRUE(g_AmbientMgr.Play("GALAXY01", "AMBIENTS_GALAXY01", 0));
  // A stop with a fade time moves the current track to the previous slot instead of freeing it.
  ASSERT_TRUE(g_AmbientMgr.Stop(1500));
  ASSERT_STREQ(g_AmbientMgr.GetPreviousName(), "GALAXY01");
  ASSERT_TRUE(g_AmbientMgr.Play("GALAXY01", "AMBIENTS_GALAXY01", 0));
  // If the slot still held this name, the update below would find the track silent and free the
  // sound that is now current.
  EXPECT_STREQ(g_AmbientMgr.GetPreviousName(), "");
  // The doors fade it out; the next update must not take the current track away.
  Silence("GALAXY01");
  g_AmbientMgr.Update();
  ASSERT_NE(Sound("GALAXY01"), nullptr);
  EXPECT_TRUE(g_AmbientMgr.Resume(1500));
  EXPECT_TRUE(IsSoundPlaying(Sound("GALAXY01")));
}

TEST_F(AmbientMgrTest, AudioOffRefusesStartsButKeepsTheNamesAndMissingItemsLeaveNoTrack) {
  // With sound off, Play fails but records the names, which is what lets Resume load and start the
  // track once sound is back on. A missing item instead clears the track name, so Toggle has
  // nothing to start.
  g_KelSoundOn = 0;
  EXPECT_FALSE(g_AmbientMgr.Play("GALAXY01", "AMBIENTS_GALAXY01", 0));
  EXPECT_STREQ(g_AmbientMgr.GetTrackName(), "GALAXY01");
  g_KelSoundOn = 1;
  EXPECT_TRUE(g_AmbientMgr.Resume(0));
  EXPECT_FALSE(g_AmbientMgr.Play("GALAXY09", "AMBIENTS_GALAXY09", 0));
  EXPECT_STREQ(g_AmbientMgr.GetTrackName(), "");
  EXPECT_FALSE(g_AmbientMgr.Cue("GALAXY09", "AMBIENTS_GALAXY09"));
  EXPECT_FALSE(g_AmbientMgr.Toggle());
}

TEST_F(AmbientMgrTest, ACuedTrackIsLoadedButSilentAndToggleStartsIt) {
  ASSERT_TRUE(g_AmbientMgr.Cue("GALAXY02", "AMBIENTS_GALAXY02"));
  EXPECT_FALSE(IsSoundPlaying(Sound("GALAXY02")));
  EXPECT_TRUE(g_AmbientMgr.Toggle());
  EXPECT_TRUE(IsSoundPlaying(Sound("GALAXY02")));
}

TEST_F(AmbientMgrTest, TheSectionRoundTripsAndEveryShorterRoomFails) {
  ASSERT_TRUE(g_AmbientMgr.Play("GALAXY01", "AMBIENTS_GALAXY01", 0));
  g_AmbientMgr.m_nAmbientIndex = 7;
  // The 0xEE filler would show if a short Load took anything in: the full save further down must
  // still hold index 7 and a playing track.
  std::vector<uint8_t> bytes(CAmbientMgr::kSaveSize, 0xEE);
  for (size_t size = 0; size < CAmbientMgr::kSaveSize; ++size) {
    EXPECT_EQ(g_AmbientMgr.Save(bytes.data(), bytes.data() + size), nullptr) << size;
    EXPECT_EQ(g_AmbientMgr.Load(bytes.data(), bytes.data() + size), nullptr) << size;
  }
  ASSERT_EQ(g_AmbientMgr.Save(bytes.data(), bytes.data() + bytes.size()),
            bytes.data() + bytes.size());
  EXPECT_EQ(bytes[128], 1) << "playing";
  // Wipes the live state, so the index, name and sound checked below can only come from the saved
  // bytes.
  g_AmbientMgr.Stop(0);
  g_AmbientMgr.Reset();
  ASSERT_EQ(g_AmbientMgr.Load(bytes.data(), bytes.data() + bytes.size()),
            bytes.data() + bytes.size());
  EXPECT_EQ(g_AmbientMgr.m_nAmbientIndex, 7);
  EXPECT_STREQ(g_AmbientMgr.GetTrackName(), "GALAXY01");
  EXPECT_TRUE(IsSoundPlaying(Sound("GALAXY01"))) << "a playing track comes back";
}

TEST_F(AmbientMgrTest, NamesReadBackAreCutAt63) {
  std::vector<uint8_t> bytes(CAmbientMgr::kSaveSize, 'A');
  // Clears the playing flag at byte 128, so Load does not try to start a track named by the
  // filler. The names before it have no closing zero, so Load has to end them itself.
  std::memset(bytes.data() + 128, 0, 8);
  ASSERT_NE(g_AmbientMgr.Load(bytes.data(), bytes.data() + bytes.size()), nullptr);
  EXPECT_EQ(std::strlen(g_AmbientMgr.GetItemName()), 63u);
  EXPECT_EQ(std::strlen(g_AmbientMgr.GetTrackName()), 63u);
}

TEST_F(AmbientMgrTest, TheSameVolumeChangesNothing) {
  ASSERT_TRUE(g_AmbientMgr.Play("GALAXY01", "AMBIENTS_GALAXY01", 0));
  CSound* sound = Sound("GALAXY01");
  // Set behind the manager's back: if setting the unchanged volume reached the buffer, this 10
  // would be overwritten.
  sound->m_pBuffer->SetVolume(10);
  g_AmbientMgr.SetVolume(g_AmbientMgr.GetVolume());
  EXPECT_EQ(sound->m_pBuffer->GetVolume(), 10);
  g_AmbientMgr.SetVolume(80);
  EXPECT_NEAR(sound->m_pBuffer->GetVolume(), 80, 1) << "percent through decibels";
}

}  // namespace
