/*
 * Plays levels with a scripted player in a simulated game and checks that the result is
 * repeatable. One group runs a minute per mode twice and compares the report text with a pinned
 * string; the other saves in the middle, loads into the same simulation and plays on. Both go
 * through Play, which feeds the player's input for the current frame into the simulation, so a
 * level must be started and a ship docked before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/common/GameplayGlobals.h"
#include "support/PlaySim.h"
#include "support/SimPlayer.h"
#include "support/TestNames.h"

namespace {

// Counted in frames: 60 seconds at 60 frames each.
constexpr int32_t kMinute = 3600;

void Play(PlaySim& sim, int32_t mode, int32_t frames) {
  // The player is new on every call, but it is asked by the simulation's own frame count, so a
  // second Play carries on from the current frame instead of frame 0.
  SimPlayer player(mode == kPlayModeRelax);
  for (int32_t i = 0; i < frames; ++i) {
    sim.Frame(player.At(sim.FrameCount()));
  }
}

// The level's unlock table is empty: a touch pays 1 for each step of its streak, a compartment
// nothing.
std::string AMinuteOf(int32_t mode) {
  PlaySim sim;
  sim.StartLevel(mode, 4, 2024);
  EXPECT_NE(sim.DockShip(), nullptr);
  Play(sim, mode, kMinute);
  return sim.Report().ToString();
}

struct MinuteCase {
  const char* name;
  int32_t mode;
  const char* expected;
};

class ScriptedMinuteTest : public ::testing::TestWithParam<MinuteCase> {};

TEST_P(ScriptedMinuteTest, AMinuteEndsInItsPinnedStateTwiceAlike) {
  const std::string first = AMinuteOf(GetParam().mode);
  // The second run uses a new PlaySim in the same process, so state left behind by the first would
  // show up as a difference.
  EXPECT_EQ(first, AMinuteOf(GetParam().mode));
  EXPECT_EQ(first, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ScriptedMinuteTest,
    ::testing::Values(
        MinuteCase{"DeliveryByMouse", kPlayModeDelivery,
                   "hold 2110 1110 4113\n"
                   "belt 3/2@332 1/10@445 3/10@571 1/2@684 2/6@784 1/11@897 2/2@1010 3/7@1123\n"
                   "ships 5 held 11/1 placed 14 dropped 21 picked 36 turned 23 dumps 0 pieces 12 "
                   "score 427 total 427"},
        MinuteCase{"RelaxByTouch", kPlayModeRelax,
                   "hold 2110 0011 4003\n"
                   "belt 2/6@700 3/6@776 1/2@852 2/11@941 1/7@1043 3/10@1145\n"
                   "ships 7 held 0/0 placed 17 dropped 15 picked 32 turned 18 dumps 4 pieces 7 "
                   "score 733 total 111"}),
    ZanNameFromLabel());

TEST(ScriptedPlayTest, ASaveMidwayLoadsAndSavesTheSameBytesAndPlayGoesOn) {
  for (const int32_t mode : {kPlayModeDelivery, kPlayModeRelax}) {
    PlaySim sim;
    sim.StartLevel(mode, 4, 77);
    ASSERT_NE(sim.DockShip(), nullptr);
    // 1800 + 31 = 1831 frames, so the save does not fall on the exact half minute.
    Play(sim, mode, kMinute / 2 + 31);
    const std::vector<uint8_t> saved = sim.Save();
    ASSERT_TRUE(sim.Load(saved)) << mode;
    EXPECT_EQ(sim.Save(), saved) << mode;
    const SimReport before = sim.Report();
    Play(sim, mode, kMinute / 2);
    // Equal bytes alone would not show that play still works; pieces must also be placed after the
    // load.
    EXPECT_GT(sim.Report().nPlaced, before.nPlaced) << mode;
  }
}

}  // namespace
