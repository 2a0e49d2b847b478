// The sound check: a scripted minute of busy play on the game's own sound table, loaded from the
// main archive the build packed (the real effects, a play track and an ambient loop), cued
// through the game's cue rules, music player and ambient manager at the default volumes and
// mixed by the real mixer. Effects pile up as
// they do when a player packs fast (pick-ups, turns, placements with their bonuses, ships coming
// and going, power-ups); the mix must keep headroom, with no sample at full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/kel/KelClock.h"
#include "app/kel/Sound.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "app/sound/ZanDirectSoundMgr.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezMgr.h"
#include "gameplay/cue/MusicPlayer.h"
#include "gameplay/cue/SoundCues.h"
#include "shell/KelShellTest.h"
#include "shell/ambient/AmbientMgr.h"
#include "shell/sound/KelSounds.h"
#include "shell/settings/GameSettings.h"
#include "shell/state/StateMedia.h"

namespace {

constexpr uint32_t kFrameMs = 16;
constexpr uint32_t kOutputRate = 44100;
constexpr int32_t kFrames = 60 * 1000 / kFrameMs;  // a minute
constexpr int32_t kPlayTrack = 1;

// What is cued on one frame of the minute. A move every 24 frames (about 2.6 a second): pick up,
// two turns, place; every third placement fills a compartment, every fifth goes with a touch
// streak, every eighth tops a cargo off and every eleventh is a special; ships leave and dock
// every ten seconds, the belt speeds up, signs, launch numbers and power-ups come in between.
std::vector<std::string> CuesOn(int32_t frame) {
  std::vector<std::string> cues;
  const int32_t move = frame / 24;
  switch (frame % 24) {
    case 0:
      cues.emplace_back("GAME_PIECES_PICKUP");
      break;
    case 6:
    case 11:
      cues.emplace_back("GAME_PIECES_ROTATE");
      break;
    case 18:
      cues.emplace_back(move % 11 == 10 ? "GAME_PIECES_PLACESPECIAL" : "GAME_PIECES_PLACE");
      if (move % 3 == 2) {
        cues.emplace_back("GAME_PIECES_COMPARTMENTBONUS");
      }
      if (move % 5 == 4) {
        cues.emplace_back("GAME_PIECES_TOUCHBONUS");
      }
      if (move % 8 == 7) {
        cues.emplace_back("GAME_PIECES_CARGOBONUS");
      }
      if (move % 11 == 10) {
        cues.emplace_back("GAME_PIECES_SPECIALBONUS");
      }
      break;
    case 21:
      if (move % 7 == 3) {
        cues.emplace_back("GAME_PIECES_DROP");
      }
      break;
    default:
      break;
  }
  const int32_t tenth = frame % 625;  // ten seconds
  if (tenth == 300) {
    cues.insert(cues.end(), {"GAME_SHIPS_DEPART", "GAME_SHIPS_RUMBLE", "GAME_DOORS_CLOSING"});
  } else if (tenth == 360) {
    cues.insert(cues.end(), {"GAME_SHIPS_ARRIVE", "GAME_DOORS_OPENING", "GAME_SHIPS_RUMBLEQUICK"});
  } else if (tenth == 400) {
    cues.insert(cues.end(), {"GAME_DOORS_CLOSED", "GAME_MONITOR_LAUNCHNUMBER"});
  } else if (tenth == 460) {
    cues.insert(cues.end(), {"GAME_MONITOR_LAUNCHGO", "GAME_BELT_SPEEDUP", "GAME_SIGNS_HIT"});
  } else if (tenth == 500) {
    cues.insert(cues.end(), {"GAME_POWERUPS_USE", "GAME_SIGNS_ZOOM"});
  }
  return cues;
}

class SoundHeadroomTest : public KelShellTest {
protected:
  void TearDown() override {
    g_MusicPlayer.Clear();
    g_AmbientMgr.Reset();
    // The root's textures read the archive's items until the root is gone.
    FreeKel();
    g_RezMgr.Term();
    g_KelTime = 0;
    KelShellTest::TearDown();
  }
};

TEST_F(SoundHeadroomTest, AMinuteOfBusyPlayMixesBelowFullScale) {
  const std::filesystem::path archive =
      std::filesystem::path(ZAN_PROGRAM_PATH).parent_path() / "VIREZADUVUVUZIV.rez";
  ASSERT_TRUE(g_RezMgr.Open(archive.string().c_str())) << archive;
  ASSERT_TRUE(StartKel(true));
  ASSERT_GT(LoadMediaFolder(EMediaKind::Sounds, g_RezMgr.GetRoot()->FindDir("GAME_SOUNDS"), "GAME"),
            0);
  SetUpGlobalSounds();
  // The volumes a new player has.
  const GameOptions defaults;
  g_KelSoundVolume = defaults.nEffectsVolume;
  g_MusicPlayer.SetMusicVolume(defaults.nMusicVolume);
  g_KelTime = 1000;
  g_MusicPlayer.PlayMusicTrack(0, kPlayTrack);
  ASSERT_EQ(g_MusicPlayer.GetCurrentTrack(), kPlayTrack);
  // The destination's ambient loop under the music, as the play screen cues it.
  ASSERT_TRUE(g_AmbientMgr.Play("GALAXY01", "AMBIENTS_GALAXY01", 0));

  IDirectSound* device = g_ZanKel.m_pDirectSoundMgr->GetDevice();
  std::vector<int16_t> out;
  size_t fullScale = 0;
  size_t samples = 0;
  int32_t peak = 0;
  size_t cued = 0;
  uint64_t pulled = 0;
  for (int32_t frame = 0; frame < kFrames; ++frame) {
    for (const std::string& cue : CuesOn(frame)) {
      PlayCue(cue.c_str());
      ++cued;
    }
    // The output the frame's time holds, in whole frames of the output rate.
    const uint64_t due = static_cast<uint64_t>(frame + 1) * kFrameMs * kOutputRate / 1000;
    const auto count = static_cast<uint32_t>(due - pulled);
    pulled = due;
    out.assign(static_cast<size_t>(count) * 2, 0);
    ASSERT_TRUE(device->PullOutput(out.data(), count));
    for (int16_t s : out) {
      fullScale += s == INT16_MAX || s == INT16_MIN ? 1 : 0;
      peak = std::max(peak, std::abs(static_cast<int32_t>(s)));
    }
    samples += out.size();
    g_KelTime += kFrameMs;
    UpdateKelSound();
  }
  EXPECT_GT(cued, 500u);
  EXPECT_GT(peak, 0) << "the minute was silent";
  EXPECT_EQ(fullScale, 0u) << fullScale << " of " << samples << " samples at full scale ("
                           << 100.0 * static_cast<double>(fullScale) / static_cast<double>(samples)
                           << "%); the peak was " << peak;
}

}  // namespace
