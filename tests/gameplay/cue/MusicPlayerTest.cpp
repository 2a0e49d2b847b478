/*
 * Exercises the music player: starting tracks, cross-fading, restoring the volume, and unloading
 * old tracks through a queue. A test plays a track, moves the fake clock with Later to run the
 * fades, then calls UpdateMusicUnloadQueue, which drops queued sounds once they are silent. The
 * track number is held both in the player and in g_MusicTrack. The music volume is 60 from
 * CueTest::SetUp, which the expected levels are worked out from.
 */
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/cue/CueFixture.h"

namespace {

// Track 2 is a WAV item, track 3 an OGG one; "MUSIC_PLAY4" has no item.
class MusicTest : public CueTest {
protected:
  // The base set-up has to come first, as it registers the decoder that the OGG item needs. Open
  // puts only effects below "GAME" into the sound table, so a music track gets there when the
  // player loads it.
  void SetUp() override {
    CueTest::SetUp();
    Open({{"MUSIC/PLAY2.WAV", CueWav()}, {"MUSIC/PLAY3.OGG", CueOgg()},
          {"MUSIC/TITLE.WAV", CueWav()}});
  }
  void TearDown() override {
    g_MusicTrack = 0;
    CueTest::TearDown();
  }
  // The percent read back is rounded, so it serves for comparisons with a tolerance; AtVolume
  // compares the raw value and is exact.
  static int32_t Volume(CSound* sound) { return sound->m_pBuffer->GetVolume(); }
  static bool AtVolume(CSound* sound, int32_t percent) {
    return RawVolume(sound->m_pBuffer) == Zan_VolumeFromPercent(percent);
  }
};

TEST_F(MusicTest, ATrackChangeCrossFadesAndUnloadsTheOldTrackOnceSilent) {
  g_MusicPlayer.PlayMusicTrack(0, 2);
  CSound* two = Sound("MUSIC_PLAY2");
  ASSERT_NE(two, nullptr);
  EXPECT_TRUE(Playing(two));
  EXPECT_TRUE(AtVolume(two, 60));
  EXPECT_EQ(two->m_dwClass, 2u);
  EXPECT_EQ(g_MusicTrack, 2);
  EXPECT_EQ(g_MusicPlayer.GetCurrentTrack(), 2);

  g_MusicPlayer.PlayMusicTrack(2000, 3);
  CSound* three = Sound("MUSIC_PLAY3");
  ASSERT_NE(three, nullptr) << "the OGG item is taken when there is no WAV";
  EXPECT_EQ(three->m_dwClass, 2u);
  // The new track starts at 1 and climbs to 60 while the old one falls from 60. Halfway through
  // the 2000 ms both are near 30.
  EXPECT_TRUE(AtVolume(three, 1));
  EXPECT_NE(three->m_pBuffer->GetPlayFlags() & CZanDirectSoundBufferBase::kPlayLooping, 0u);
  EXPECT_TRUE(g_MusicPlayer.IsQueued("MUSIC_PLAY2"));
  EXPECT_EQ(g_MusicTrack, 3);

  Later(1000);
  EXPECT_NEAR(Volume(two), 30, 5);
  EXPECT_NEAR(Volume(three), 30, 5);
  g_MusicPlayer.UpdateMusicUnloadQueue();
  EXPECT_NE(Sound("MUSIC_PLAY2"), nullptr) << "still fading";

  Later(1000);
  EXPECT_FALSE(Playing(two));
  EXPECT_TRUE(AtVolume(three, 60));
  g_MusicPlayer.UpdateMusicUnloadQueue();
  // Looked up by name, because two must not be used once its sound has been unloaded.
  EXPECT_EQ(Sound("MUSIC_PLAY2"), nullptr);
  EXPECT_EQ(g_MusicPlayer.GetQueuedCount(), 0u);
  EXPECT_NE(Sound("MUSIC_PLAY3"), nullptr);
}

// The 4000 ms fade from 60 is half done after 1000 + 1000 ms, which gives 30. A second fade of 500
// ms, started by the track change, would have silenced the track by then.
TEST_F(MusicTest, AQueuedTrackIsNotFadedASecondTime) {
  g_MusicPlayer.PlayMusicTrack(0, 2);
  CSound* two = Sound("MUSIC_PLAY2");
  g_MusicPlayer.FadeOutMusicTrack(4000);
  Later(1000);
  g_MusicPlayer.PlayMusicTrack(500, 3);
  Later(1000);
  EXPECT_NEAR(Volume(two), 30, 5) << "still on its first, slower fade";
  EXPECT_EQ(g_MusicPlayer.GetQueuedCount(), 1u);
}

TEST_F(MusicTest, WithAudioOffTheTrackStillLoadsAndIsRecorded) {
  g_KelSoundOn = 0;
  g_MusicPlayer.PlayMusicTrack(2000, 2);
  ASSERT_NE(Sound("MUSIC_PLAY2"), nullptr);
  EXPECT_FALSE(Playing(Sound("MUSIC_PLAY2")));
  EXPECT_EQ(g_MusicTrack, 2);
  EXPECT_EQ(g_MusicPlayer.GetCurrentTrack(), 2);
}

// The track numbers move only when the sound was found, so they go on naming the track that was
// started before.
TEST_F(MusicTest, AMissingTrackChangesNothing) {
  g_MusicPlayer.PlayMusicTrack(0, 2);
  g_MusicPlayer.PlayMusicTrack(0, 4);
  EXPECT_EQ(g_MusicTrack, 2);
  EXPECT_EQ(g_MusicPlayer.GetCurrentTrack(), 2);
  EXPECT_EQ(g_MusicPlayer.LoadMusicSound("MUSIC_PLAY4", "MUSIC_PLAY4"), nullptr);
}

TEST_F(MusicTest, TheQueueRefusesWhatItCannotHold) {
  EXPECT_FALSE(g_MusicPlayer.QueueMusicUnload(nullptr));
  EXPECT_FALSE(g_MusicPlayer.QueueMusicUnload(""));
  EXPECT_FALSE(g_MusicPlayer.QueueMusicUnload("MUSIC_PLAY9")) << "not in the sound table";
  ASSERT_NE(g_MusicPlayer.LoadMusicSound("MUSIC_TITLE", "MUSIC_TITLE"), nullptr);
  // The same name may fill every slot, and its case does not matter. UnqueueTitleMusic then
  // removes a single entry, not all that match.
  for (size_t i = 0; i < CMusicPlayer::kQueueSlots; ++i) {
    EXPECT_TRUE(g_MusicPlayer.QueueMusicUnload("music_title"));
  }
  EXPECT_FALSE(g_MusicPlayer.QueueMusicUnload("MUSIC_TITLE")) << "full";
  EXPECT_TRUE(g_MusicPlayer.UnqueueTitleMusic());
  EXPECT_EQ(g_MusicPlayer.GetQueuedCount(), CMusicPlayer::kQueueSlots - 1);
  g_MusicPlayer.Clear();
  EXPECT_EQ(g_MusicPlayer.GetQueuedCount(), 0u);
  EXPECT_FALSE(g_MusicPlayer.UnqueueTitleMusic());
}

// At game over the fail's fade-out queued the track and the final screen restores its volume;
// the title's fade-out must then stop it instead of skipping a name still queued.
TEST_F(MusicTest, ARestoredTrackLeavesTheQueueSoTheTitleStopsIt) {
  g_MusicPlayer.PlayMusicTrack(0, 2);
  CSound* two = Sound("MUSIC_PLAY2");
  g_MusicPlayer.FadeOutMusicTrack(7000);
  Later(3500);
  g_MusicPlayer.RestoreMusicTrackVolume();
  EXPECT_FALSE(g_MusicPlayer.IsQueued("MUSIC_PLAY2"));
  Later(2000);
  EXPECT_TRUE(Playing(two));
  EXPECT_TRUE(AtVolume(two, 60));
  // By now 10500 ms have passed since the fade-out began, well beyond its 7000, so a fade still
  // running would have stopped the track.
  Later(5000);
  EXPECT_TRUE(Playing(two)) << "the fade-out was overtaken";

  g_MusicPlayer.FadeOutMusicTrack(0);
  EXPECT_FALSE(Playing(two));
  // With the current track set to 0, MUSIC_PLAY2 is no longer the current one when the queue is
  // worked through.
  g_MusicPlayer.SetCurrentTrack(0);
  g_MusicPlayer.UpdateMusicUnloadQueue();
  EXPECT_EQ(Sound("MUSIC_PLAY2"), nullptr);
}

TEST_F(MusicTest, ARestartedTrackLeavesTheQueueAndKeepsPlaying) {
  g_MusicPlayer.PlayMusicTrack(0, 2);
  g_MusicPlayer.FadeOutMusicTrack(3000);
  g_MusicPlayer.PlayMusicTrack(0, 2);
  EXPECT_FALSE(g_MusicPlayer.IsQueued("MUSIC_PLAY2"));
  // Goes past the end of the 3000 ms fade-out, so a fade or a queue entry left over from it would
  // show as silence or a missing sound.
  Later(4000);
  g_MusicPlayer.UpdateMusicUnloadQueue();
  ASSERT_NE(Sound("MUSIC_PLAY2"), nullptr);
  EXPECT_TRUE(Playing(Sound("MUSIC_PLAY2")));
  EXPECT_TRUE(AtVolume(Sound("MUSIC_PLAY2"), 60));
}

// 0 and 99 have names of their own, while 4 gets its number appended. The name is made without
// looking for an item, as the archive has none for track 4.
TEST_F(MusicTest, TrackNames) {
  EXPECT_EQ(MusicTrackName(0), "MUSIC_TITLE");
  EXPECT_EQ(MusicTrackName(99), "MUSIC_GLOBE");
  EXPECT_EQ(MusicTrackName(4), "MUSIC_PLAY4");
}

}  // namespace
