/*
 * Puts the play state into a running game and feeds it keys, commands, clicks, repaints and
 * autosave ticks, checking the answer and the effect on the game's globals. The key and command
 * tables take a Reading first, let the row edit that copy into the expected result, act, and
 * compare with a second Reading, so a change the row does not list fails as well. Enter has to
 * succeed before the play state or the docked ship is used, and test pictures have to be added
 * before Enter. The tests work on shared globals, so overrides that must not outlast a test are
 * scoped or put back by hand.
 */
#include "shell/play/PlayStateFixture.h"

#include <array>
#include <initializer_list>
#include <utility>
#include <optional>
#include <vector>

#include "app/gui/ZanGuiCtrl.h"
#include "app/gui/ZanGuiKelButtonCtrl.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/KelScreen.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/RenderSprite.h"
#include "app/kel/Sprite.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/powerup/Powerup.h"
#include "gameplay/powerup/PowerupMgr.h"
#include "platform/win32/VirtualKeys.h"
#include "shell/build/BuildParameters.h"
#include "shell/dialog/DialogBaseState.h"
#include "shell/settings/GameSettings.h"
#include "support/ScopedGlobal.h"
#include "support/WaitingActions.h"

namespace {

// What a developer key or a command may change, read before and after it.
struct Reading {
  int32_t subState = 0;
  // The sub-state that is scheduled to follow, 0 when none is. A delayed switch shows here while
  // subState still holds the old value.
  int32_t pending = 0;
  // The time left until the pending switch, not its absolute due time, so a row can state a plain
  // delay such as 1000.
  uint32_t pendingIn = 0;
  int32_t level = 0;
  int32_t tokens = 0;
  int64_t score = 0;
  int32_t shipped = 0;
  int32_t perfect = 0;
  int32_t levelPerfect = 0;
  int32_t earlyLaunches = 0;
  int32_t levelEarlyLaunches = 0;
  uint32_t timeLeft = 0;
  uint32_t playTime = 0;
  int32_t decided = 0;
  bool quick = false;
  bool gameOver = false;
  // It is -1 when the powerup manager has no such powerup, which keeps a missing entry apart from
  // a count of 0.
  int32_t powerups = 0;  // the SINGLE powerup's count

  // Copies plain values out of the play state and the globals, so the result stays as it was when
  // the game moves on. A field added to Reading has to be filled here and compared in
  // ExpectReading, or a change to it goes unnoticed.
  static Reading Now(const CPlayState& play) {
    Reading r;
    r.subState = play.Fields().subState;
    r.pending = play.Fields().pendingSubState;
    // With nothing pending the due time carries no meaning, so it is read as 0 and a leftover
    // value cannot make two readings differ. With a switch due at 5100 and the game time at 5000
    // this gives 100.
    r.pendingIn = r.pending != 0 ? play.Fields().pendingDueTime - g_dwGameTime : 0;
    r.level = g_CurrentLevel;
    r.tokens = g_Player.GetTokens();
    r.score = g_Player.GetScore();
    r.shipped = g_Player.GetShippingTotal();
    r.perfect = g_GameStats.m_nPerfectShips;
    r.levelPerfect = g_LevelStats.m_nPerfectShips;
    r.earlyLaunches = g_GameStats.m_nEarlyLaunches;
    r.levelEarlyLaunches = g_LevelStats.m_nEarlyLaunches;
    r.timeLeft = g_LevelTimeLeft;
    r.playTime = g_LevelPlayTime;
    r.decided = g_bLevelDecided;
    const CShipInst* ship = g_ShipMgr.GetActiveShipInst();
    // Without an active ship this reads false, so a reading can also be taken in the tween.
    r.quick = ship != nullptr && ship->m_Rumble.bQuick;
    r.gameOver = g_bGameOver != 0;
    const CPowerup* single = g_PowerupMgr.GetPowerup(1);
    r.powerups = single != nullptr ? single->m_nCount : -1;
    return r;
  }
};

// The reading a row expects: the one before with the row's changes.
using Change = void (*)(Reading&);

// The shared base of the fixtures here. The parameterized ones derive from it and add their row
// type, so plain and table tests start the game the same way.
class PlayCommandsTest : public PlayStateTest {
protected:
  // Delivery level 2 in play with a docked ship, or in its tween.
  bool Enter(bool play, int32_t mode = kPlayModeDelivery, int32_t level = 2) {
    // The order matters: the ship is brought in only after the game has started, and not at all
    // when the tween is wanted. A failed step gives false, which callers assert on before they
    // touch the play state.
    return StartGame(mode, level) && (!play || PlayWithShip());
  }

  // Blank pictures for the frames of the sets, before the screen binds them.
  static void AddPictures(std::initializer_list<const char*> sets, int32_t frames, int32_t width,
                          int32_t height) {
    // Frames are numbered from 1, so a count of 6 makes frames 1 to 6 of each set, all of the same
    // size.
    for (const char* set : sets) {
      for (int32_t frame = 1; frame <= frames; ++frame) {
        g_ZanKel.m_pImageMgr->AddEmptyImage(width, height, set, frame, 255);
      }
    }
  }

  // Uses EXPECT rather than ASSERT, so one run reports all the fields that differ instead of
  // stopping at the first.
  static void ExpectReading(const Reading& want, const Reading& got) {
    EXPECT_EQ(got.subState, want.subState);
    EXPECT_EQ(got.pending, want.pending);
    EXPECT_EQ(got.pendingIn, want.pendingIn);
    EXPECT_EQ(got.level, want.level);
    EXPECT_EQ(got.tokens, want.tokens);
    EXPECT_EQ(got.score, want.score);
    EXPECT_EQ(got.shipped, want.shipped);
    EXPECT_EQ(got.perfect, want.perfect);
    EXPECT_EQ(got.levelPerfect, want.levelPerfect);
    EXPECT_EQ(got.earlyLaunches, want.earlyLaunches);
    EXPECT_EQ(got.levelEarlyLaunches, want.levelEarlyLaunches);
    EXPECT_EQ(got.timeLeft, want.timeLeft);
    EXPECT_EQ(got.playTime, want.playTime);
    EXPECT_EQ(got.decided, want.decided);
    EXPECT_EQ(got.quick, want.quick);
    EXPECT_EQ(got.gameOver, want.gameOver);
    EXPECT_EQ(got.powerups, want.powerups);
  }
};

// A developer key: where it is pressed, with what held, what it answers and changes.
struct DevKeyCase {
  // Becomes the test's name unchanged, so it has to be unique in the table and made of letters and
  // digits.
  const char* name;
  int32_t key;
  bool shift;
  bool inPlay;  // else the tween
  // The answer of OnKeyDown. It is independent of the change: a key can be consumed and still
  // alter nothing, as the arrow outside play does.
  bool handled;
  // Edits the reading taken before the key into the one expected after it. An empty function
  // demands that nothing changes. It is a plain function pointer, so the lambdas in the table
  // cannot capture.
  Change change;
};

// Joins the fixture with a row through WithParamInterface, since the base fixture is also used by
// tests that have no parameter.
class PlayDevKeyTest : public PlayCommandsTest, public ::testing::WithParamInterface<DevKeyCase> {};

// The expected reading is built from the state just before the key, and no frame runs in between,
// so times such as pendingIn can be compared exactly.
TEST_P(PlayDevKeyTest, AKeyActsOnlyWhereItsRowSays) {
  const DevKeyCase& c = GetParam();
  ASSERT_TRUE(Enter(c.inPlay));
  // Set before the first reading, and large enough that the ten seconds one row takes off do not
  // wrap the unsigned timer.
  g_LevelTimeLeft = 30000;
  g_LevelPlayTime = 0;
  HeldKeys keys = c.shift ? HeldKeys{VK_SHIFT} : HeldKeys{};
  // The backend keeps a pointer to the local keys, so it has to be cleared again before they go
  // out of scope.
  SetKeyStateBackend(&keys);
  bool handled = false;
  // Read after the timers are set; otherwise their new values would count as changes made by the
  // key.
  Reading want = Reading::Now(Play());
  {
    // Developer mode is on just around the key press, so the reading afterwards is taken outside
    // it.
    const ScopedGlobal devMode(g_bDevMode, true);
    c.change(want);
    handled = Play().OnKeyDown(static_cast<WPARAM>(c.key), 0);
  }
  SetKeyStateBackend(nullptr);
  EXPECT_EQ(handled, c.handled);
  ExpectReading(want, Reading::Now(Play()));
}

// Rows come in two kinds. The arrows in play switch subState within the call, while Shift+E leaves
// subState alone and schedules the switch. Several letters are listed with and without an effect,
// so a change to the Shift or in-play conditions shows up as a failing row.
INSTANTIATE_TEST_SUITE_P(
    Keys, PlayDevKeyTest,
    ::testing::Values(
        DevKeyCase{"UpCountsAPerfectShip", VK_UP, false, true, true,
                   [](Reading& r) {
                     // The perfect ship counts for the whole game and for the level, so both
                     // counters rise by one, and the level is decided in the same call.
                     r.subState = kPlaySubStateLevelPerfect;
                     ++r.perfect;
                     ++r.levelPerfect;
                     r.decided = 1;
                   }},
        DevKeyCase{"RightPassesQuickly", VK_RIGHT, false, true, true,
                   [](Reading& r) {
                     r.subState = kPlaySubStateLevelPrePass;
                     r.quick = true;
                     r.decided = 1;
                   }},
        DevKeyCase{"DownFails", VK_DOWN, false, true, true,
                   [](Reading& r) { r.subState = kPlaySubStateLevelFail; }},
        DevKeyCase{"ArrowOutsidePlayIsConsumed", VK_UP, false, false, true, [](Reading&) {}},
        DevKeyCase{"F6GivesTokens", VK_F6, true, true, true, [](Reading& r) { r.tokens += 250; }},
        DevKeyCase{"ShiftAInPlayTakesTenSeconds", 'A', true, true, true,
                   [](Reading& r) {
                     // From the values the test sets, the time left goes from 30000 to 20000 and
                     // the time played from 0 to 10000.
                     r.timeLeft -= 10000;
                     r.playTime += 10000;
                   }},
        DevKeyCase{"ShiftSAddsScoreAndShipping", 'S', true, true, true,
                   [](Reading& r) {
                     r.score += 500;
                     r.shipped += 500;
                   }},
        DevKeyCase{"ShiftEPassesInASecond", 'E', true, true, true,
                   [](Reading& r) {
                     // The current sub-state is not listed because it must stay as it is; the
                     // switch is due 1000 after the key.
                     r.pending = kPlaySubStateLevelPrePass;
                     r.pendingIn = 1000;
                   }},
        DevKeyCase{"ShiftPInPlayAddsThreePowerups", 'P', true, true, true,
                   [](Reading& r) { r.powerups += 3; }},
        DevKeyCase{"ShiftZAddsTwoPowerups", 'Z', true, false, true,
                   [](Reading& r) { r.powerups += 2; }},
        DevKeyCase{"ShiftTInTheTweenAnswersFalse", 'T', true, false, false, [](Reading&) {}},
        DevKeyCase{"ShiftDInTheTweenAnswersFalse", 'D', true, false, false, [](Reading&) {}},
        DevKeyCase{"ShiftQIsConsumed", 'Q', true, true, true, [](Reading&) {}},
        DevKeyCase{"ShiftGIsTaken", 'G', true, true, true, [](Reading&) {}},
        DevKeyCase{"AnUnlistedKeyAnswersFalse", 'K', true, true, false, [](Reading&) {}},
        DevKeyCase{"AWithoutShiftAnswersFalse", 'A', false, true, false, [](Reading&) {}}),
    [](const ::testing::TestParamInfo<DevKeyCase>& info) { return std::string(info.param.name); });

// One reading is compared after all the keys, so none of them may have left a trace in the fields
// that Reading holds.
TEST_F(PlayCommandsTest, WithoutDeveloperModeTheDeveloperKeysAnswerFalse) {
  ASSERT_TRUE(Enter(true));
  const Reading before = Reading::Now(Play());
  for (const int key : {VK_UP, VK_F6, VK_F9}) {
    EXPECT_FALSE(Play().OnKeyDown(static_cast<WPARAM>(key), 0)) << key;
  }
  ExpectReading(before, Reading::Now(Play()));
}

// Reading holds nothing of the ship's flight, so the effect of Shift+G is checked here on the
// mover itself. The new window starts now and keeps its length: an arrival from 1000 to 3000,
// restarted at 5000, has to run from 5000 to 7000.
TEST_F(PlayCommandsTest, ShiftGRunsTheDockedShipsFlightAgainFromItsStart) {
  ASSERT_TRUE(Enter(true));
  CShipMover& mover = g_ShipMgr.GetActiveShipInst()->m_Sequencer.m_Mover;
  // A copy and not a reference, because the key rewrites the mover's window and the old length is
  // needed for the comparison.
  const CShipMover::Window position = mover.m_Position;
  // Were the arrival still under way, the mover could be armed already and the check below would
  // prove nothing.
  ASSERT_LE(position.t1, g_dwGameTime) << "the arrival is over";
  HeldKeys keys{VK_SHIFT};
  SetKeyStateBackend(&keys);
  {
    const ScopedGlobal devMode(g_bDevMode, true);
    EXPECT_TRUE(Play().OnKeyDown('G', 0));
  }
  SetKeyStateBackend(nullptr);
  EXPECT_TRUE(mover.m_bArmed);
  EXPECT_EQ(mover.m_Current, mover.m_Start);
  EXPECT_EQ(mover.m_Position.t0, g_dwGameTime);
  EXPECT_EQ(mover.m_Position.t1 - mover.m_Position.t0, position.t1 - position.t0);
}

// A command: where it is sent, what it answers and changes.
struct CommandRow {
  const char* name;
  int32_t command;
  // Passed to OnCommand as its last argument. In this table it matters for the two 53000 rows:
  // 53018 ends the game, while 53001 is answered false and changes nothing.
  LPARAM param;
  bool inPlay;
  // True keeps the command with the play state, even where it has no effect there, as the forced
  // pass outside play; false lets it go on to the game manager.
  bool handled;
  Change change;
};

class PlayCommandRowTest : public PlayCommandsTest,
                           public ::testing::WithParamInterface<CommandRow> {};

// Works like the developer key test, but sends the command straight to the play state and needs
// neither held keys nor developer mode.
TEST_P(PlayCommandRowTest, ACommandActsOnlyWhereItsRowSays) {
  const CommandRow& c = GetParam();
  ASSERT_TRUE(Enter(c.inPlay));
  // Gives all rows the same last button, so none depends on what an earlier test left in this
  // global.
  g_LastDialogButton = 53106;
  Reading want = Reading::Now(Play());
  c.change(want);
  EXPECT_EQ(Play().OnCommand(0, c.command, c.param), c.handled);
  ExpectReading(want, Reading::Now(Play()));
}

// The rows for 40015 and 40195 run both in play and in the tween: the first ends the game in both
// places, the second passes the level in play only, though it is answered true in the tween too.
INSTANTIATE_TEST_SUITE_P(
    Commands, PlayCommandRowTest,
    ::testing::Values(
        CommandRow{"EndInPlay", 40015, 0, true, true, [](Reading& r) { r.gameOver = true; }},
        CommandRow{"EndInTheTween", 40015, 0, false, true, [](Reading& r) { r.gameOver = true; }},
        CommandRow{"ForcedPassInPlay", 40195, 0, true, true,
                   [](Reading& r) {
                     r.subState = kPlaySubStateLevelPrePass;
                     r.quick = true;
                     r.decided = 1;
                   }},
        CommandRow{"ForcedPassOutsidePlay", 40195, 0, false, true, [](Reading&) {}},
        CommandRow{"ForcedFail", 40196, 0, true, true,
                   [](Reading& r) { r.subState = kPlaySubStateLevelFail; }},
        CommandRow{"Tokens", 40230, 0, false, true, [](Reading& r) { r.tokens += 500; }},
        CommandRow{"EndAfterGameOver", 40293, 0, false, true,
                   [](Reading& r) {
                     // The delay belongs to the command: 500 for the final screen here, 100 for
                     // the level intro in the row after it.
                     r.pending = kPlaySubStateOverFinal;
                     r.pendingIn = 500;
                   }},
        CommandRow{"ContinueFromTheTween", 40286, 0, false, true,
                   [](Reading& r) {
                     r.pending = kPlaySubStateIntroLevel;
                     r.pendingIn = 100;
                   }},
        CommandRow{"EndConfirmedInPlay", 53000, 53018, true, true,
                   [](Reading& r) { r.gameOver = true; }},
        CommandRow{"UnknownDialogResult", 53000, 53001, true, false, [](Reading&) {}}),
    [](const ::testing::TestParamInfo<CommandRow>& info) { return std::string(info.param.name); });

// What is not the play state's own is answered false and changes nothing, so the game manager
// gets it: the screen changes, the in-game menu's retry that the play state sends on, and the
// talker panel's close button while no panel is open.
TEST_F(PlayCommandsTest, CommandsThatAreNotItsOwnGoOnToTheGameManager) {
  ASSERT_TRUE(Enter(true));
  const Reading before = Reading::Now(Play());
  for (const int32_t command : {0, 40006, 40010, 40150, 40169, 8801}) {
    EXPECT_FALSE(Play().OnCommand(0, command, 0)) << command;
  }
  ExpectReading(before, Reading::Now(Play()));
}

// The buttons that share a handler each reach their own effect: the belt's speed buttons in play
// only, and each shop button its own powerup kind.
TEST_F(PlayCommandsTest, TheBeltButtonsActInPlayOnly) {
  ASSERT_TRUE(Enter(false));
  // The speed at the start, used again at the end: one step up and one step down have to cancel
  // out, so the dump is checked against this same value.
  const int32_t steps = g_PieceBeltMgr.GetSpeedSteps();
  EXPECT_TRUE(Play().OnCommand(0, 40255, 0));
  EXPECT_EQ(g_PieceBeltMgr.GetSpeedSteps(), steps) << "the tween leaves the belt alone";
  ASSERT_TRUE(PlayWithShip());
  // The speed is read anew on each turn, since the second command starts from what the first one
  // left. From 0 the steps lead to 1 and back to 0.
  for (const auto& [command, step] : {std::pair{40255, 1}, std::pair{40256, -1}}) {
    const int32_t before = g_PieceBeltMgr.GetSpeedSteps();
    EXPECT_TRUE(Play().OnCommand(0, command, 0));
    EXPECT_EQ(g_PieceBeltMgr.GetSpeedSteps(), before + step) << command;
  }
  EXPECT_TRUE(Play().OnCommand(0, 40257, 0));
  EXPECT_EQ(g_PieceBeltMgr.GetSpeedSteps(), steps) << "the dump does not change the speed";
}

TEST_F(PlayCommandsTest, EachShopButtonBuysItsOwnKind) {
  ASSERT_TRUE(Enter(false));
  // Added up front so that the three purchases in a row cannot fail for lack of tokens.
  g_Player.AddTokens(100000);
  // The index is the powerup kind, so slot 0 stays unused at 0. A missing kind counts as -1.
  const auto counts = [] {
    std::array<int32_t, 4> n{};
    for (int32_t kind = 1; kind <= 3; ++kind) {
      const CPowerup* powerup = g_PowerupMgr.GetPowerup(kind);
      n[static_cast<size_t>(kind)] = powerup != nullptr ? powerup->m_nCount : -1;
    }
    return n;
  };
  // The command numbers do not follow the order of the kinds: 40290 buys kind 1 and 40289 kind 2.
  // Comparing the whole array catches a purchase that lands on a neighbouring kind.
  for (const auto& [command, kind] :
       {std::pair{40290, 1}, std::pair{40289, 2}, std::pair{40291, 3}}) {
    std::array<int32_t, 4> want = counts();
    ++want[static_cast<size_t>(kind)];
    EXPECT_TRUE(Play().OnCommand(0, command, 0));
    EXPECT_EQ(counts(), want) << command;
  }
}

// The map has to come before the level continues. Its command 40299 waits 100 and the continue
// command 40286 waits 300, and both are only posted, so no sub-state is pending yet. The
// assertions before and after the setup show that the setup is what makes this a new destination
// level.
TEST_F(PlayCommandsTest, RelaxContinueOnANewDestinationLevelOpensTheMapFirst) {
  ASSERT_TRUE(Enter(false, kPlayModeRelax, 4));
  ASSERT_FALSE(Play().IsNewDestinationLevel());
  g_FeatureMgr.SetUnlockLevel(72, 4);
  // The map opens on the current destination, not on the one before it.
  g_DestinationMgr.m_nPreviousDestination = 2;
  // Differs from the previous destination, 2, so the parameter 3 expected with 40299 tells which
  // of the two was used.
  g_DestinationMgr.m_nDestination = 3;
  ASSERT_TRUE(Play().IsNewDestinationLevel());
  EXPECT_TRUE(Play().OnCommand(0, 40311, 0));
  EXPECT_EQ(WaitingActions(CActionMgr::kPostCommandParam),
            (std::vector<WaitingAction>{{CActionMgr::kPostCommandParam, 40299, 3, 100}}));
  EXPECT_EQ(WaitingActions(CActionMgr::kPostCommand),
            (std::vector<WaitingAction>{{CActionMgr::kPostCommand, 40286, 0, 300}}));
  EXPECT_EQ(Play().Fields().pendingSubState, 0) << "the tween stays until 40286";
}

// The counterpart of the map case: the same command on a level that is no new destination posts
// nothing and schedules the intro within the call.
TEST_F(PlayCommandsTest, RelaxContinueElsewhereContinuesAtOnce) {
  ASSERT_TRUE(Enter(false, kPlayModeRelax, 2));
  ASSERT_FALSE(Play().IsNewDestinationLevel());
  EXPECT_TRUE(Play().OnCommand(0, 40311, 0));
  EXPECT_TRUE(WaitingActions(CActionMgr::kPostCommand).empty());
  EXPECT_EQ(Play().Fields().pendingSubState, kPlaySubStateIntroLevel);
}

// Sends four arrivals for three ships. The cue count is a running total, so 0, 1, 2, 2 means no
// splash at the first arrival, one each at the second and third, and none at the fourth, when no
// ship is left to count.
TEST_F(PlayCommandsTest, TheFirstRelaxArrivalShowsNoCounterSplash) {
  ASSERT_TRUE(Enter(false, kPlayModeRelax, 2));
  RecordingLinks& links = m_pSim->Links();
  links.itemPositions = {{11, {200, 300}}};
  // Built before the slots are bound to the recording links, so it holds the earlier ones. The
  // optional lets it be destroyed by hand before the final checks.
  std::optional<SavedPresentationSlots> saved(std::in_place);
  BindPresentationSlots(links);
  g_LevelMgr.m_nRelaxShips = 3;
  g_RelaxShipsLeft = 3;
  std::vector<size_t> splashes;
  for (int arrival = 0; arrival < 4; ++arrival) {
    EXPECT_TRUE(Play().OnCommand(0, 40314, 0));
    splashes.push_back(static_cast<size_t>(m_pSim->Cues().Count("GAME_SHIPS_COUNTER")));
  }
  saved.reset();
  EXPECT_EQ(splashes, (std::vector<size_t>{0, 1, 2, 2}));
  EXPECT_EQ(g_RelaxShipsLeft, 0) << "never below zero";
}

// Toggles three times. The first turns the option on and gives detail 1000, the second turns it
// off and gives 0. The third starts from off like the first, but with 3D disabled the level stays
// 0.
TEST_F(PlayCommandsTest, TheEyeDederToggleSetsTheDetailLevel) {
  ASSERT_TRUE(Enter(false));
  const ScopedGlobal eyeDeder(g_Options.bEyeDeder, false);
  const ScopedGlobal disable3D(g_Options.bDisable3D, false);
  EXPECT_TRUE(Play().OnCommand(0, 59015, 0));
  EXPECT_TRUE(g_Options.bEyeDeder);
  EXPECT_EQ(g_ZanKel.m_nDetailLevel, 1000);
  EXPECT_TRUE(Play().OnCommand(0, 59015, 0));
  EXPECT_FALSE(g_Options.bEyeDeder);
  EXPECT_EQ(g_ZanKel.m_nDetailLevel, 0);
  g_Options.bDisable3D = true;
  EXPECT_TRUE(Play().OnCommand(0, 59015, 0));
  EXPECT_EQ(g_ZanKel.m_nDetailLevel, 0) << "no detail without 3D";
}

// The early launch from a ship filled to the percent, the level timer as it stands.
struct LaunchRow {
  const char* name;
  int32_t mode;
  // Percent of the hold that has to be filled before the launch.
  int32_t fill;
  uint32_t before;
  // The level time left after the launch; the difference to the value before is the penalty.
  uint32_t after;
};

class PlayEarlyLaunchTest : public PlayCommandsTest,
                            public ::testing::WithParamInterface<LaunchRow> {};

// Fills the docked ship's hold to the row's percentage, launches it, and checks the timer, both
// launch counters and the ship's own departure.
TEST_P(PlayEarlyLaunchTest, ThePenaltyFallsWithTheFill) {
  const LaunchRow& c = GetParam();
  ASSERT_TRUE(Enter(true, c.mode, 2));
  // Kept far out of reach, because a launch with the goal met ends the level instead and would
  // skip the penalty.
  g_LevelMgr.m_nShippingGoal = 1000000;
  CShipInst& ship = *g_ShipMgr.GetActiveShipInst();
  CargoGrid& hold = ship.m_LiveHold;
  // Fills empty cells row by row and asks for the percentage again before each one. Once it is
  // reached, the remaining rows end at once. Cells that are already taken are left alone, and the
  // assertion below catches a hold whose cell size steps over the wanted value.
  for (int32_t y = 0; y < hold.Height(); ++y) {
    for (int32_t x = 0; x < hold.Width() && ship.GetFillPercent() < c.fill; ++x) {
      if (hold.GetCell(x, y) == kCargoEmpty) {
        hold.SetCell(x, y, kCargoFilled);
      }
    }
  }
  ASSERT_EQ(ship.GetFillPercent(), c.fill) << "the fixture's hold takes this fill";
  g_LevelTimeLeft = c.before;
  // The game's counter is compared with its value before the launch, while the level's counter is
  // expected to be exactly 1 in the level just started.
  const int32_t counted = g_GameStats.m_nEarlyLaunches;
  EXPECT_TRUE(Play().OnCommand(0, 40270, 0));
  EXPECT_EQ(g_LevelTimeLeft, c.after);
  EXPECT_EQ(g_GameStats.m_nEarlyLaunches, counted + 1);
  EXPECT_EQ(g_LevelStats.m_nEarlyLaunches, 1);
  EXPECT_TRUE(ship.IsSequenceRunning());
  EXPECT_TRUE(ship.m_Rumble.bQuick);
  EXPECT_EQ(ship.m_Sequencer.m_nWait, 1250);
}

// A fuller ship pays less: at 55 percent the timer loses 30000 - 18181 = 11819, at 100 percent
// 5000. From 8000 the full penalty would leave 3000, but the timer stops at 5000. Relax mode pays
// nothing, even at 55 percent.
INSTANTIATE_TEST_SUITE_P(
    Launches, PlayEarlyLaunchTest,
    ::testing::Values(LaunchRow{"OverHalfFull", kPlayModeDelivery, 55, 30000, 18181},
                      LaunchRow{"FullPaysTheLeast", kPlayModeDelivery, 100, 30000, 25000},
                      LaunchRow{"FullStopsAtTheFloor", kPlayModeDelivery, 100, 8000, 5000},
                      LaunchRow{"RelaxPaysNothing", kPlayModeRelax, 55, 30000, 30000}),
    [](const ::testing::TestParamInfo<LaunchRow>& info) { return std::string(info.param.name); });

// A total equal to the goal counts as met. The ship then gets its quick rumble without starting
// its departure, the pass is scheduled 1500 ahead, and the timer keeps its 30000, so no penalty is
// taken.
TEST_F(PlayCommandsTest, AnEarlyLaunchWithTheGoalMetEndsTheLevelInsteadOfLaunching) {
  ASSERT_TRUE(Enter(true));
  g_LevelMgr.m_nShippingGoal = 10;
  g_Player.SetShippingTotal(10);
  g_LevelTimeLeft = 30000;
  EXPECT_TRUE(Play().OnCommand(0, 40269, 0));
  const CShipInst& ship = *g_ShipMgr.GetActiveShipInst();
  EXPECT_FALSE(ship.IsSequenceRunning());
  EXPECT_TRUE(ship.m_Rumble.bQuick);
  EXPECT_EQ(g_bLevelDecided, 1);
  EXPECT_EQ(Play().Fields().pendingSubState, kPlaySubStateLevelPrePass);
  EXPECT_EQ(Play().Fields().pendingDueTime, g_dwGameTime + 1500);
  EXPECT_EQ(g_LevelTimeLeft, 30000u);
  // Cleared by hand so that a second launch would show if it scheduled the pass again. The level
  // stays decided, and the command is still answered true.
  Play().Fields().pendingSubState = 0;
  EXPECT_TRUE(Play().OnCommand(0, 40269, 0));
  EXPECT_EQ(Play().Fields().pendingSubState, 0) << "refused once the level is decided";
}

// One thing in the way of the autosave tick at a time; without it the tick saves.
struct BlockerRow {
  const char* name;
  // Takes the play state because some rows change its fields, and one needs its address to
  // register it again.
  void (*block)(CPlayState&);
  void (*unblock)(CPlayState&);
};

// The sprite does nothing by itself; its presence under the given id is what the blocker rows
// need.
CDynamic* MakeSprite(int32_t id) {
  return g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName("DoNothing", id, 0, 0, 10);
}

// Collects the matches first and deletes them in a second loop. GetNextSprite takes no argument,
// so the position of the walk is kept by the manager, and deleting during the walk could disturb
// it.
void DeleteSprites(int32_t id) {
  CDynamicMgr& sprites = *g_ZanKel.m_pDynamicMgr;
  std::vector<CDynamic*> found;
  for (CDynamic* d = sprites.GetFirstSprite(); d != nullptr; d = sprites.GetNextSprite()) {
    if (d->m_nId == id) {
      found.push_back(d);
    }
  }
  for (CDynamic* d : found) {
    sprites.DeleteDynamic(d);
  }
}

// The id is a template parameter because a row holds plain function pointers: a lambda that
// captured the id could not be converted to one.
template <int32_t kId>
BlockerRow SpriteBlocker(const char* name) {
  // A failed assertion here leaves just the lambda, not the test. The test then goes on and fails
  // at the tick, which is no longer blocked.
  return {name, [](CPlayState&) { ASSERT_NE(MakeSprite(kId), nullptr); },
          [](CPlayState&) { DeleteSprites(kId); }};
}

class PlayAutosaveBlockerTest : public PlayCommandsTest,
                                public ::testing::WithParamInterface<BlockerRow> {};

// Ticks twice in the same game, with the blocker and without it. The second tick has to save,
// which shows that nothing else was holding back the first.
TEST_P(PlayAutosaveBlockerTest, TheTickWaitsForIt) {
  ASSERT_TRUE(Enter(true));
  // Fetched once before the blocker is set, so that the row that clears g_pPlayState still ticks
  // and restores the same object.
  CPlayState& play = Play();
  GetParam().block(play);
  EXPECT_FALSE(play.AutosaveTick());
  GetParam().unblock(play);
  EXPECT_TRUE(play.AutosaveTick());
}

INSTANTIATE_TEST_SUITE_P(
    Blockers, PlayAutosaveBlockerTest,
    ::testing::Values(
        BlockerRow{"PauseScreen", [](CPlayState&) { g_bPauseScreen = true; },
                   [](CPlayState&) { g_bPauseScreen = false; }},
        BlockerRow{"PendingSwitch", [](CPlayState& p) { p.Fields().pendingSubState = 5; },
                   [](CPlayState& p) { p.Fields().pendingSubState = 0; }},
        BlockerRow{"DoorsClosing", [](CPlayState&) { g_DoorMgr.Close(); },
                   [](CPlayState&) { g_DoorMgr.SetState(CDoorMgr::kOpen); }},
        BlockerRow{"NotRegistered", [](CPlayState&) { g_pPlayState = nullptr; },
                   [](CPlayState& p) { g_pPlayState = &p; }},
        SpriteBlocker<201>("Sprite201"), SpriteBlocker<503>("Sprite503"),
        SpriteBlocker<8901>("Projectile"), SpriteBlocker<1306>("TipArrow")),
    [](const ::testing::TestParamInfo<BlockerRow>& info) { return std::string(info.param.name); });

struct PeriodRow {
  const char* name;
  // The configured value in seconds, before the lower limit is applied.
  int32_t seconds;
  uint32_t periodMs;
};

class PlayAutosavePeriodTest : public PlayCommandsTest,
                               public ::testing::WithParamInterface<PeriodRow> {};

// The tick's answer and the writing of the file are separate. With 16 left on the countdown the
// tick answers true but no file appears; at 0 it writes the file and sets the countdown back to
// the full period.
TEST_P(PlayAutosavePeriodTest, TheFileIsWrittenWhenItsCountdownRunsOut) {
  const PeriodRow& c = GetParam();
  // Given no new value, so it just keeps the present parameters, and the two fields below can be
  // set freely.
  const ScopedGlobal buildParams(g_BuildParams);
  g_BuildParams.bAutoSaveToFile = true;
  g_BuildParams.nAutoSaveFrequencySeconds = c.seconds;
  ASSERT_TRUE(Enter(true));
  EXPECT_EQ(CPlayState::AutosaveFilePeriodMs(), c.periodMs);
  // Removes a file left from before, so that one found later can only come from the ticks below.
  DeleteCurrentSaveFile();
  g_FileAutosaveCountdown = 16;
  ASSERT_TRUE(Play().AutosaveTick());
  EXPECT_FALSE(SaveFileExists(g_PlayMode)) << "the countdown is still running";
  g_FileAutosaveCountdown = 0;
  ASSERT_TRUE(Play().AutosaveTick());
  EXPECT_TRUE(SaveFileExists(g_PlayMode));
  EXPECT_EQ(g_FileAutosaveCountdown, c.periodMs);
}

// Ten seconds is the shortest period taken as given: 10 becomes 10000, while 9 and 0 both fall
// back to 60000.
INSTANTIATE_TEST_SUITE_P(Periods, PlayAutosavePeriodTest,
                         ::testing::Values(PeriodRow{"Thirty", 30, 30000},
                                           PeriodRow{"Ten", 10, 10000},
                                           PeriodRow{"NineIsAMinute", 9, 60000},
                                           PeriodRow{"NoneIsAMinute", 0, 60000}),
                         [](const ::testing::TestParamInfo<PeriodRow>& info) {
                           return std::string(info.param.name);
                         });

// With a click armed as well, the pause screen takes the press first: the armed sub-state is kept
// for the next click, and no primary click is recorded.
TEST_F(PlayCommandsTest, AClickUnderThePauseScreenOnlyEndsIt) {
  ASSERT_TRUE(Enter(false));
  Play().Fields().clickSubState = kPlaySubStateTransition;
  g_bPauseScreen = true;
  EXPECT_TRUE(Play().OnLButtonDown(0, 0, 0));
  EXPECT_FALSE(g_bPauseScreen);
  EXPECT_FALSE(Play().HasPrimaryClick());
  EXPECT_EQ(Play().Fields().clickSubState, kPlaySubStateTransition);
}

// The armed command and its parameter are cleared within the key press, before the command arrives
// in the next frame, so a further press cannot post it again.
TEST_F(PlayCommandsTest, AnArmedClickCommandIsPostedOnceWithItsParameter) {
  ASSERT_TRUE(Enter(false));
  Play().Fields().clickCommand = 40174;
  Play().Fields().clickCommandParam = 7;
  // Empties the record, so the comparison at the end can demand exactly one command and no others.
  m_pSim->ClearCommands();
  EXPECT_TRUE(Play().OnKeyDown('Q', 0)) << "a key is a click while one is armed";
  EXPECT_TRUE(Play().HasPrimaryClick());
  EXPECT_EQ(Play().Fields().clickCommand, 0);
  EXPECT_EQ(Play().Fields().clickCommandParam, 0);
  m_pSim->RunFrames(1);
  EXPECT_EQ(m_pSim->Commands(), (std::vector<ShellSim::Command>{{40174, 7}}));
}

// Key 27 is Escape and 19 is Pause. Neither is taken as the click that is armed: Escape sends
// 40017, and Pause is answered false.
TEST_F(PlayCommandsTest, EscapeWithAnArmedClickOpensTheMenuAndKeepsTheClick) {
  ASSERT_TRUE(Enter(false));
  Play().Fields().clickSubState = kPlaySubStateTransition;
  m_pSim->ClearCommands();
  {
    const ScopedGlobal devMode(g_bDevMode, true);
    EXPECT_TRUE(Play().OnKeyDown(27, 0));
    EXPECT_FALSE(Play().OnKeyDown(19, 0)) << "Pause is the developer's own";
  }
  EXPECT_EQ(Play().Fields().clickSubState, kPlaySubStateTransition);
  m_pSim->RunFrames(1);
  const std::vector<int32_t> ids = m_pSim->CommandIds();
  // Counts this one id instead of comparing the whole list, so other commands in the same frame do
  // not matter.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 40017), 1);
}

// A global because the logic is registered as a plain function, which has no object to keep a
// count in.
int g_nRenderCalls = 0;

int CountRenders(CDynamic* dynamic) {
  // A logic is called for other states too, so calls outside normal rendering must not be counted.
  if (dynamic->m_pLogic->m_nState == CLogic::kStateRenderNormal) {
    ++g_nRenderCalls;
  }
  return 1;
}

// Exactly one pass is set up and enabled, so the number of normal render calls equals the number
// of times the repaint goes through the passes.
TEST_F(PlayCommandsTest, ARepaintRunsTheRenderPassesOnce) {
  ASSERT_TRUE(Enter(false));
  CLogic* logic = g_ZanKel.m_pLogicMgr->Register(&CountRenders, "CountRenders", 0);
  ASSERT_NE(logic, nullptr);
  ASSERT_TRUE(g_ZanKel.SetRenderPassCount(1));
  ASSERT_NE(g_ZanKel.m_pDynamicMgr->CreateRenderSprite(logic), nullptr);
  KelRenderPass& pass = *g_ZanKel.GetRenderPass(0);
  pass.m_bEnabled = true;
  pass.m_bSaveDeviceState = false;
  // Reset after the setup, so that calls made while the sprite was created do not count.
  g_nRenderCalls = 0;
  EXPECT_TRUE(Play().OnRePaint(0));
  EXPECT_EQ(g_nRenderCalls, 1);
}

// The belt's speed buttons are drawn under the doors. A click on the faster button while a door
// lies over it is no press of it (no command, no faster belt) and stays a click on the screen;
// with the doors open, on their way but not yet over it, or without a picture, the same click
// speeds the belt up.
struct DoorClickCase {
  const char* name;
  std::vector<int32_t> doors;  // the door states set one after the other
  // Whether the doors get pictures. Without them even closed doors cover nothing, and the button
  // takes the click.
  bool pictures;
  bool pressed;
};

class PlayDoorClickTest : public PlayCommandsTest,
                          public ::testing::WithParamInterface<DoorClickCase> {};

// Checks the click twice: once through the window's input, for the command and the belt speed, and
// once directly on the play state, for whether the click is left over for the screen.
TEST_P(PlayDoorClickTest, ABeltButtonTakesClicksOnlyWhereNoDoorLiesOverIt) {
  const DoorClickCase& c = GetParam();
  // The button pictures are needed in all rows, since they give the buttons an area to click on.
  // They have to exist before Enter, when the screen binds its pictures.
  AddPictures({"GAME_BELT_BUTTONS_FASTER", "GAME_BELT_BUTTONS_SLOWER"}, 6, 40, 30);
  if (c.pictures) {
    AddPictures({"GAME_DOORS_NORMAL", "GAME_DOORS_WIDE"}, 2, 560, 800);
  }
  ASSERT_TRUE(Enter(true, kPlayModeDelivery, 3));
  const CZanGuiCtrl* faster = Play().Gui().FindCtrl(kCmdBeltFaster);
  ASSERT_NE(faster, nullptr) << "the speed buttons come with level 3";
  const RECT at = faster->m_rc;
  for (const int32_t state : c.doors) {
    g_DoorMgr.SetState(state);
  }
  m_pSim->RunFrames(1);  // the doors' logics place and show them
  // The middle of the button, well away from its edges.
  const int32_t x = (at.left + at.right) / 2;
  const int32_t y = (at.top + at.bottom) / 2;
  m_pSim->ClearCommands();
  m_pSim->Click(x, y);
  m_pSim->RunFrames(3);
  EXPECT_EQ(m_pSim->Saw(kCmdBeltFaster), c.pressed);
  EXPECT_EQ(g_PieceBeltMgr.GetSpeedSteps(), c.pressed ? 1 : 0);
  // The press as the frame sees it before its update reads the click.
  EXPECT_TRUE(Play().OnLButtonDown(0, x, y));
  EXPECT_EQ(Play().HasPrimaryClick(), !c.pressed) << "a click no control takes is the screen's";
  Play().OnLButtonUp(0, x, y);
}

// The two moving rows set a resting state first, because one frame after the move begins the doors
// are still near where they started: apart when closing, over the button when opening. The labels
// contain spaces and commas, so ZanNameFromLabel turns them into test names.
INSTANTIATE_TEST_SUITE_P(
    Doors, PlayDoorClickTest,
    ::testing::Values(
        DoorClickCase{"open", {CDoorMgr::kOpen}, true, true},
        DoorClickCase{"closed", {CDoorMgr::kClosed}, true, false},
        DoorClickCase{"closing, still apart", {CDoorMgr::kOpen, CDoorMgr::kClosing}, true, true},
        DoorClickCase{"opening, still shut", {CDoorMgr::kClosed, CDoorMgr::kOpening}, true, false},
        DoorClickCase{"closed without a picture", {CDoorMgr::kClosed}, false, true}),
    ZanNameFromLabel());

// The minimize and close buttons stand at the top right corner of what shows, 14 left of its
// last column (1023 on a 4:3 screen) and 6 below its top, so both stay wholly in sight.
struct WindowButtonsCase {
  const char* name;
  int32_t width;  // of a work area that fills the window; 0 keeps the screen of the start
  int32_t height;
  // Where the minimize button's sprite has to stand; the close button is expected 11 to the right
  // of it.
  int32_t minimizeX;
};

class PlayWindowButtonsTest : public PlayCommandsTest,
                              public ::testing::WithParamInterface<WindowButtonsCase> {};

TEST_P(PlayWindowButtonsTest, TheyStandAtTheTopRightOfWhatShows) {
  const WindowButtonsCase& c = GetParam();
  AddPictures({"GAME_BUTTONS_PLAYMINIMIZE", "GAME_BUTTONS_PLAYCLOSE"}, 4, 10, 10);
  ASSERT_TRUE(Enter(true));
  // The new size has to be in place before CreateWindowButtons runs, since the buttons are placed
  // by the screen as it is at that moment.
  if (c.width != 0) {
    ASSERT_TRUE(KelScreenSetUp(&g_ZanKel, nullptr, c.width, c.height));
  }
  Play().CreateWindowButtons();
  const struct {
    int32_t id;
    int32_t x;
  } buttons[] = {{2802, c.minimizeX}, {2803, c.minimizeX + 11}};
  for (const auto& button : buttons) {
    // The cast gives null both for a missing control and for one of another type, so a single
    // assertion covers both.
    auto* control = dynamic_cast<CZanGuiKelButtonCtrl*>(Play().Gui().FindCtrl(button.id));
    ASSERT_NE(control, nullptr) << button.id;
    const CSprite* sprite = control->GetSprite();
    ASSERT_NE(sprite, nullptr) << button.id;
    EXPECT_EQ(sprite->m_nX, button.x) << button.id;
    EXPECT_EQ(sprite->m_nY, 6) << button.id;
  }
}

// The x values follow from the last visible column: 1023 - 14 = 1009 on the starting screen, and
// 1279 - 14 = 1265 on one 1280 wide.
INSTANTIATE_TEST_SUITE_P(Screens, PlayWindowButtonsTest,
                         ::testing::Values(WindowButtonsCase{"4:3", 0, 0, 1009},
                                           WindowButtonsCase{"16:9", 1280, 720, 1265}),
                         ZanNameFromLabel());

}  // namespace
