/*
 * Drives the play state through the headless game shell and checks what the game's globals,
 * command log and save file show afterwards. A test enters play with StartGame, usually goes on to
 * a docked ship with PlayWithShip, then either calls the play state directly or runs frames so
 * that posted commands and pending switches take effect. Save and load tests share the one
 * g_SaveBuffer, so a snapshot has to be used or copied before the next one is written. Much of the
 * state is global and outlives a test, which is why several tests put back what they changed.
 */
#include "PlayStateFixture.h"
#include "app/kel/PageMgr.h"
#include "graphics/tex/ZanTex.h"
#include "support/ScopedGlobal.h"
#include "support/WaitingActions.h"

#include <array>

#include "gameplay/links/AbsentLinks.h"

namespace {

// Which of the play state's four slots (screen, input, signs, actions) answer as the absence.
std::array<bool, 4> AbsentPlayStateSlots() {
  // True means nobody has bound the slot. A value-initialised array, all false, is therefore what
  // the tests expect while the play screen runs.
  return {g_GameplayLinks.playScreen.IsAbsent(), g_GameplayLinks.playInput.IsAbsent(),
          g_GameplayLinks.playSigns.IsAbsent(), g_GameplayLinks.playActions.IsAbsent()};
}

TEST_F(PlayStateTest, ANewGameStartsInTheTweenWithAGameIdentity) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 1));
  EXPECT_EQ(Play().Fields().subState, kPlaySubStateLevelTween) << "the reset flows into the tween";
  EXPECT_EQ(g_PlaySubState, kPlaySubStateLevelTween);
  // The pattern wants braces around eleven groups of uppercase hex digits joined by ten dashes.
  // Groups may have any length from one digit up, so leading zeros are not required.
  EXPECT_TRUE(std::regex_match(std::string(g_sGameGuid),
                               std::regex("\\{([0-9A-F]+-){10}[0-9A-F]+\\}")))
      << g_sGameGuid;
  EXPECT_EQ(g_dwGameTime, 0u + 0u) << "a new game's clock starts at 0 (the frame after may add)";
  EXPECT_EQ(AbsentPlayStateSlots(), (std::array<bool, 4>{}))
      << "gameplay sees the running play state";
  EXPECT_TRUE(g_GameplayLinks.playScreen->HasPlayState());
}

TEST_F(PlayStateTest, LeavingThePlayScreenUnbindsItAndClearsThePlayGlobals) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 1));
  // The play state is state 4 (see MakePlayState), so changing to state 3 ends it. The end is
  // complete when the call returns, and no frame has to run before the globals are checked.
  ASSERT_TRUE(g_StateMgr.ChangeState(3, 0, 0, 1));
  EXPECT_EQ(g_pPlayState, nullptr);
  EXPECT_EQ(AbsentPlayStateSlots(), (std::array<bool, 4>{true, true, true, true}));
  EXPECT_FALSE(g_GameplayLinks.playScreen->HasPlayState());
  EXPECT_EQ(g_PlaySubState, 0);
  EXPECT_EQ(g_StartLevel, 1);
}

// The play state may release just the slots that still point to itself. If its end unbound all
// four blindly, it would cut off an owner that had bound itself in the meantime.
TEST_F(PlayStateTest, LeavingThePlayScreenKeepsASlotAnotherOwnerTookMeanwhile) {
  static CAbsentPlayActions s_Other;
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 1));
  g_GameplayLinks.playActions.Bind(s_Other);
  ASSERT_TRUE(g_StateMgr.ChangeState(3, 0, 0, 1));
  EXPECT_TRUE(g_GameplayLinks.playActions.IsBound(s_Other));
  EXPECT_EQ(AbsentPlayStateSlots(), (std::array<bool, 4>{true, true, true, false}));
  // The slots are global and this one still points to the other owner, so it is released by hand
  // before the next test starts.
  g_GameplayLinks.playActions.Unbind();
}

// Twenty-five rounds: each one brings the whole play screen up and down under the sanitizers.
// A hundred games started and left, both modes and five levels in turn: the sanitizers' leak
// check at exit sees anything one of them keeps.
TEST_F(PlayStateTest, RepeatedStartsAndEndsLeaveNothingBehind) {
  for (int i = 0; i < 100; ++i) {
    // Mode alternates with i % 2 and the level runs 1 to 5, so i = 7 starts mode 1 at level 3.
    // Because 2 and 5 share no factor, ten rounds meet each pairing of mode and level once, and
    // the hundred rounds meet each ten times.
    ASSERT_TRUE(StartGame(i % 2, 1 + i % 5)) << i;
    m_pSim->RunFrames(1);
    ASSERT_TRUE(g_StateMgr.ChangeState(3, 0, 0, 1)) << i;
    ASSERT_EQ(g_pPlayState, nullptr) << i;
  }
}

TEST_F(PlayStateTest, WithoutShipTypesThePlayScreenRefusesToStart) {
  // The shell from SetUp has ship types in its archive, so it is torn down first and a new one is
  // started without them.
  m_pSim.reset();
  ASSERT_TRUE(StartShell(false));
  EXPECT_FALSE(StartGame(kPlayModeDelivery, 1));
  EXPECT_EQ(AbsentPlayStateSlots(), (std::array<bool, 4>{true, true, true, true}));
  EXPECT_NE(m_pSim->CurrentStateId(), 4);
}

TEST_F(PlayStateTest, TheTweenLeadsThroughTheIntroIntoPlayAndDocksAShip) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 1));
  ASSERT_TRUE(PlayWithShip());
  EXPECT_EQ(g_ShipMgr.GetInstCount() > 0, true);
  // The limit is kept in seconds and the time left in milliseconds. Equality after the intro and
  // the docking shows that not one millisecond was taken off.
  EXPECT_EQ(g_LevelTimeLeft, static_cast<uint32_t>(g_LevelMgr.GetTimeLimit()) * 1000u)
      << "level 1's timer never runs";
}

// Time left before and after the early launch, both in milliseconds.
struct PenaltyCase {
  const char* name;
  uint32_t nBefore;
  uint32_t nAfter;
};

class EarlyLaunchTest : public PlayStateTest, public ::testing::WithParamInterface<PenaltyCase> {};

// The loss depends on the time left: 30 s loses 20 s, 12 s loses 7 s, 3 s loses 1 s, and 1.5 s
// loses nothing. The penalty never takes the clock to zero in these cases.
TEST_P(EarlyLaunchTest, AnEmptyShipPaysThePenaltyAboveTheFloor) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  ASSERT_TRUE(PlayWithShip());
  // A goal far out of reach keeps the level undecided, so the launch is judged as an early one.
  g_LevelMgr.m_nShippingGoal = 1000000;
  // Set after docking and with no frame before the command, so the clock cannot tick between the
  // two and the result is exact.
  g_LevelTimeLeft = GetParam().nBefore;
  ASSERT_TRUE(Play().OnCommand(0, 40269, 0));
  EXPECT_EQ(g_LevelTimeLeft, GetParam().nAfter);
  EXPECT_TRUE(g_ShipMgr.GetActiveShipInst()->m_Rumble.bQuick);
  EXPECT_TRUE(g_ShipMgr.GetActiveShipInst()->IsSequenceRunning()) << "the ship leaves";
  const uint32_t left = g_LevelTimeLeft;
  // The return value is left unchecked here; what matters is that the penalty is not taken twice
  // while the ship's sequence runs.
  Play().OnCommand(0, 40269, 0);
  EXPECT_EQ(g_LevelTimeLeft, left) << "a second press while it moves is ignored";
}

INSTANTIATE_TEST_SUITE_P(Timers, EarlyLaunchTest,
                         ::testing::Values(PenaltyCase{"Thirty", 30000, 10000},
                                           PenaltyCase{"Twelve", 12000, 5000},
                                           PenaltyCase{"Three", 3000, 2000},
                                           PenaltyCase{"OneAndAHalf", 1500, 1500}),
                         [](const ::testing::TestParamInfo<PenaltyCase>& info) {
                           // The case name becomes part of the test's name, where GoogleTest
                           // accepts only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST_F(PlayStateTest, TheGoalMetWhenTimeRunsOutPassesRatherThanFails) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  ASSERT_TRUE(PlayWithShip());
  // Goal and total are equal, which pins the boundary: reaching the goal exactly is enough. One
  // frame at zero time then makes the decision, and only the pending switch shows it, since the
  // sub-state itself changes later.
  g_LevelMgr.m_nShippingGoal = 10;
  g_Player.SetShippingTotal(10);
  g_LevelTimeLeft = 0;
  m_pSim->RunFrames(1);
  EXPECT_EQ(Play().Fields().pendingSubState, kPlaySubStateLevelPrePass);
  EXPECT_EQ(g_bLevelDecided, 1);
  EXPECT_EQ(g_bLevelFailed, 0);
}

TEST_F(PlayStateTest, TimeRunningOutWithoutTheGoalFailsTheLevel) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  ASSERT_TRUE(PlayWithShip());
  g_LevelMgr.m_nShippingGoal = 1000000;
  g_LevelTimeLeft = 0;
  m_pSim->RunFrames(1);
  // The failure is decided in the frame that finds the clock at zero: flag, cue and pending switch
  // are all there at once. The fail sub-state follows when the switch falls due, and the game-over
  // screen only after that.
  EXPECT_EQ(Play().Fields().pendingSubState, kPlaySubStateLevelFail);
  EXPECT_EQ(g_bLevelFailed, 1);
  EXPECT_TRUE(Cued("GAME_FANFARE_LEVELFAILED"));
  ASSERT_TRUE(RunUntilSub(kPlaySubStateLevelFail));
  ASSERT_TRUE(RunUntilSub(kPlaySubStateOverRetry)) << "the failing ship's flight ends the level";
  EXPECT_EQ(g_bGameOver, 1);
}

TEST_F(PlayStateTest, TheMusicCommandIsTakenOnceInThreeSeconds) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  ASSERT_TRUE(PlayWithShip());
  const int32_t track = g_MusicTrack;
  Play().OnCommand(0, 40203, 0);
  const int32_t first = g_MusicTrack;
  EXPECT_NE(first, track);
  // No frames run in this test, so the clock moves only by these steps. The press at 2999 ms is
  // refused and the one at 3000 ms is taken, which also shows that a refused press does not start
  // the three seconds again.
  m_pSim->Clock().Advance(2999);
  Play().OnCommand(0, 40203, 0);
  EXPECT_EQ(g_MusicTrack, first);
  m_pSim->Clock().Advance(1);
  Play().OnCommand(0, 40203, 0);
  EXPECT_NE(g_MusicTrack, first);
}

TEST_F(PlayStateTest, TheAutosaveTickWaitsForUndisturbedPlay) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  EXPECT_FALSE(Play().AutosaveTick()) << "not in the tween";
  ASSERT_TRUE(PlayWithShip());
  EXPECT_TRUE(Play().AutosaveTick());
  {
    const ScopedGlobal pause(g_bPauseScreen, true);
    EXPECT_FALSE(Play().AutosaveTick()) << "not under the pause screen";
  }
  // Any value but 0 in pendingSubState means a switch is waiting. It is set by hand and cleared
  // again without a frame between, so the switch is never carried out.
  Play().Fields().pendingSubState = 5;
  EXPECT_FALSE(Play().AutosaveTick()) << "not with a switch pending";
  Play().Fields().pendingSubState = 0;
  // The snapshot taken by the first successful tick survives the refused ones.
  EXPECT_TRUE(Play().HoldsGoodSnapshot());
}

TEST_F(PlayStateTest, ASavedSwitchToLeavingIsRefused) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  ASSERT_TRUE(PlayWithShip());
  // The pending switch is written into the snapshot and then cleared in the live state. Were the
  // load to copy fields before checking them, the exiting value would show up again in the last
  // check.
  Play().Fields().pendingSubState = kPlaySubStateExiting;
  ASSERT_NE(Play().Save(), nullptr);
  Play().Fields().pendingSubState = 0;
  EXPECT_EQ(Play().Load(), nullptr);
  EXPECT_EQ(Play().Fields().pendingSubState, 0) << "a refused load changes nothing";
}

}  // namespace

namespace {

TEST_F(PlayStateTest, ASnapshotOfTheOtherModeIsRefusedWithTheMismatchLine) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  ASSERT_TRUE(PlayWithShip());
  ASSERT_NE(Play().Save(), nullptr);
  // The buffer was written in Delivery mode (0) and the load runs in Relax mode (1), the two
  // numbers the log line must name in that order.
  const ScopedGlobal playMode(g_PlayMode, kPlayModeRelax);
  LogCapture log;
  EXPECT_EQ(Play().Load(), nullptr);
  EXPECT_NE(log.Text().find("CPlayState::Load() - Play Mode mismatch! buffer has 0 but we are "
                            "supposed to be 1!\n"),
            std::string::npos)
      << log.Text();
}

TEST_F(PlayStateTest, AGameQuitMidLevelResumesInPlayWithTheNextTrack) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  ASSERT_TRUE(PlayWithShip());
  // This takes the snapshot in memory; the file is written from it when the play screen is left.
  // The identity and track are copied first because the resume sets those globals again.
  ASSERT_TRUE(Play().AutosaveTick());
  const std::string guid = g_sGameGuid;
  const int32_t track = g_MusicTrack;
  ASSERT_TRUE(g_StateMgr.ChangeState(3, 0, 0, 1)) << "leaving writes the good snapshot to the file";
  ASSERT_TRUE(SaveFileExists(kPlayModeDelivery));
  SendOverTransition(40150);
  ASSERT_NE(g_pPlayState, nullptr);
  EXPECT_EQ(Play().Fields().subState, kPlaySubStatePlay);
  EXPECT_EQ(g_CurrentLevel, 2);
  EXPECT_EQ(std::string(g_sGameGuid), guid) << "the resumed game keeps its identity";
  EXPECT_NE(g_MusicTrack, track) << "the music goes on with the next track";
  EXPECT_TRUE(Play().HoldsGoodSnapshot());
}

TEST_F(PlayStateTest, AResumeThatFailsLeavesTheFileToTheLoadErrorCommand) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  ASSERT_TRUE(g_StateMgr.ChangeState(3, 0, 0, 1));
  // The buffer is blanked only after the play screen has ended, since leaving writes a save of its
  // own. WriteSaveFile then replaces that file with one whose header is accepted but whose
  // contents the load refuses.
  g_SaveBuffer.fill(0);
  ASSERT_TRUE(WriteSaveFile()) << "a file of the right version holding no game";
  g_bGameOver = 0;
  m_pSim->ClearCommands();
  SendOverTransition(40150);
  ASSERT_NE(g_pPlayState, nullptr) << "the play state starts and reports the failure";
  EXPECT_EQ(Play().Fields().subState, 0);
  EXPECT_TRUE(SaveFileExists(kPlayModeDelivery)) << "the play state itself deletes nothing";
  EXPECT_FALSE(Play().HoldsGoodSnapshot());
  // The failure is reported by a posted command, so it takes frames to arrive and to lead away
  // from the play screen. Until then the state exists with sub-state 0.
  m_pSim->RunFrames(3);
  EXPECT_TRUE(m_pSim->Saw(40156));
  EXPECT_EQ(g_pPlayState, nullptr) << "back at the title, the load-error message over it";
}

TEST_F(PlayStateTest, GameOverEndsByTheEndButtonWithTheTitleAndNoSave) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  ASSERT_TRUE(PlayWithShip());
  ASSERT_TRUE(Play().AutosaveTick());
  // A file is put on disk on purpose, so that its absence at the end proves a deletion and not
  // merely that nothing was ever saved.
  ASSERT_TRUE(WriteSaveFile());
  ASSERT_TRUE(Play().SetSub(kPlaySubStateOverRetry));
  EXPECT_EQ(g_bGameOver, 1);
  m_pSim->ClearCommands();
  ASSERT_TRUE(Play().OnCommand(0, 40293, 0));
  EXPECT_EQ(Play().Fields().pendingSubState, kPlaySubStateOverFinal);
  // The end button only schedules the final sub-state. The frames run here let the switch fall due
  // and its posted title command go through.
  m_pSim->RunMs(700);
  EXPECT_TRUE(m_pSim->Saw(40010)) << "back to the title";
  EXPECT_FALSE(SaveFileExists(kPlayModeDelivery));
}

TEST_F(PlayStateTest, RetryKeepsTheColoursAndDestination) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  ASSERT_TRUE(PlayWithShip());
  const auto colours = g_PieceColors.GetColours();
  const int32_t destination = g_DestinationMgr.m_nDestination;
  ASSERT_TRUE(Play().SetSub(kPlaySubStateOverRetry));
  ASSERT_TRUE(Play().OnCommand(0, 40292, 0));
  EXPECT_EQ(g_bRetry, 1);
  EXPECT_EQ(g_bGameOver, 0);
  EXPECT_EQ(Play().Fields().pendingSubState, kPlaySubStateReset);
  // The reset is due one second of game time after the press. No frame has run since the command,
  // so g_dwGameTime still holds the value the due time was built from.
  EXPECT_EQ(Play().Fields().pendingDueTime, g_dwGameTime + 1000);
  ASSERT_TRUE(RunUntilSub(kPlaySubStateLevelTween));
  EXPECT_EQ(g_PieceColors.GetColours(), colours);
  EXPECT_EQ(g_DestinationMgr.m_nDestination, destination);
  EXPECT_EQ(g_CurrentLevel, 2);
}

// One command, the sub-state it arrives in, and the outcome. bHandled false means that OnCommand
// leaves the command to the game manager.
struct CommandCase {
  const char* name;
  int32_t nCommand;
  LPARAM nParam;
  int32_t nSubState;
  bool bHandled;
  bool bPauseAfter;
};

class PlayCommandTest : public PlayStateTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(PlayCommandTest, ACommandIsTakenOrLeftToTheGameManager) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  const CommandCase& c = GetParam();
  // SetSub may answer false for sub-state 0 without failing the test; for any other sub-state it
  // has to succeed.
  ASSERT_TRUE(Play().SetSub(c.nSubState) || c.nSubState == 0);
  EXPECT_EQ(Play().OnCommand(0, c.nCommand, c.nParam), c.bHandled);
  EXPECT_EQ(g_bPauseScreen, c.bPauseAfter);
  // The flag is global, so the case that opens the pause screen must not leave it up for the next
  // test.
  g_bPauseScreen = false;
}

// Sub-state 16 is the tween and 2 is play. The pause and belt commands count as handled outside
// play too, but the pause screen opens only in play: handled does not mean carried out.
INSTANTIATE_TEST_SUITE_P(
    Commands, PlayCommandTest,
    ::testing::Values(CommandCase{"Consumed", 40019, 0, 16, true, false},
                      CommandCase{"Unknown", 40999, 0, 16, false, false},
                      CommandCase{"OtherDialogResult", 53000, 53001, 16, false, false},
                      CommandCase{"PauseInPlay", 40086, 0, 2, true, true},
                      CommandCase{"PauseOutsidePlay", 40086, 0, 16, true, false},
                      CommandCase{"BeltOutsidePlay", 40255, 0, 16, true, false}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST_F(PlayStateTest, EscapeOpensTheMenuAndAKeyEndsThePauseScreen) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  m_pSim->ClearCommands();
  EXPECT_TRUE(Play().OnKeyDown(27, 0));
  // Escape (27) posts its command rather than running it, so a frame must pass before the log
  // shows it.
  m_pSim->RunFrames(1);
  EXPECT_TRUE(m_pSim->Saw(40017));
  g_bPauseScreen = true;
  EXPECT_TRUE(Play().OnKeyDown('Q', 0));
  EXPECT_FALSE(g_bPauseScreen);
  ASSERT_TRUE(Play().SetSub(kPlaySubStateExiting));
  EXPECT_TRUE(Play().OnKeyDown('Q', 0)) << "leaving swallows every key";
}

// Shift is held in every case and ctrl adds the Control key. An empty caption means that no dialog
// may open, and beeps is the number of message beeps the key press causes.
struct DevDialogKeyCase {
  const char* name;
  bool ctrl;
  int32_t key;
  bool fullScreen;
  const char* caption;  // empty: no dialog opens
  int beeps;
};

class PlayDevDialogKeyTest : public PlayStateTest,
                             public ::testing::WithParamInterface<DevDialogKeyCase> {};

TEST_P(PlayDevDialogKeyTest, CtrlShiftOpensTheDeveloperDialog) {
  const DevDialogKeyCase& c = GetParam();
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  ASSERT_TRUE(PlayWithShip());
  HeldKeys keys = c.ctrl ? HeldKeys{VK_SHIFT, VK_CONTROL} : HeldKeys{VK_SHIFT};
  // The backend keeps a pointer to the local keys object, so it has to be cleared again before the
  // test returns.
  SetKeyStateBackend(&keys);
  const ScopedGlobal devMode(g_bDevMode, true);
  // The beep counter runs on across tests, so only the difference from this reading is compared.
  const int beeps = GetMessageBeepCount();
  std::vector<std::string> captions;
  {
    const ScopedGlobal flags(g_ZanKel.m_dwFlags);
    if (c.fullScreen) {
      g_ZanKel.m_dwFlags &= ~CZanKel::kFlagWindowed;
    } else {
      g_ZanKel.m_dwFlags |= CZanKel::kFlagWindowed;
    }
    // The dialog is closed from inside the hook once its caption is noted. Without EndDialog the
    // modal loop would wait for a user and OnKeyDown would not return.
    SetDialogTestHook([&captions](HWND dialog) {
      char text[64] = {};
      GetWindowTextA(dialog, text, sizeof text);
      captions.emplace_back(text);
      EndDialog(dialog, IDCANCEL);
    });
    EXPECT_TRUE(Play().OnKeyDown(static_cast<WPARAM>(c.key), 0));
  }
  EXPECT_EQ(GetMessageBeepCount() - beeps, c.beeps);
  SetDialogTestHook(nullptr);
  SetKeyStateBackend(nullptr);
  const std::vector<std::string> expected =
      *c.caption != '\0' ? std::vector<std::string>{c.caption} : std::vector<std::string>{};
  EXPECT_EQ(captions, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PlayDevDialogKeyTest,
    ::testing::Values(DevDialogKeyCase{"GotoLevel", true, 'L', false, "Goto Level", 0},
                      DevDialogKeyCase{"Resolution", true, 'V', false, "Set Resolution", 0},
                      DevDialogKeyCase{"ResolutionFullScreenBeeps", true, 'V', true, "", 1},
                      DevDialogKeyCase{"ShipLook", true, 'C', false, "Ship Look Properties", 0},
                      DevDialogKeyCase{"ShiftLReloadsTheLayout", false, 'L', false, "", 0},
                      DevDialogKeyCase{"ShiftCNextLook", false, 'C', false, "", 0}),
    [](const ::testing::TestParamInfo<DevDialogKeyCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(PlayStateTest, AnArmedClickSwitchesOnceItsBlockTimeHasPassed) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  Play().Fields().clickSubState = kPlaySubStateTransition;
  // The block ends at an exact time: a click before it does nothing and keeps the switch armed,
  // while a click at 100 ms is already taken. Taking it clears both click fields, so a further
  // click cannot switch again.
  Play().Fields().clickBlockTime = timeGetTime() + 100;
  Play().OnLButtonDown(0, 0, 0);
  EXPECT_EQ(Play().Fields().subState, kPlaySubStateLevelTween) << "blocked";
  m_pSim->Clock().Advance(100);
  Play().OnLButtonDown(0, 0, 0);
  EXPECT_EQ(Play().Fields().subState, kPlaySubStateTransition);
  EXPECT_EQ(Play().Fields().clickSubState, 0);
  EXPECT_EQ(Play().Fields().clickBlockTime, 0u);
}

}  // namespace

namespace {


// What a run is compared by. The defaulted comparison covers the path, the score and the docked
// ships, so a difference in any one of them makes two runs unequal.
struct LevelRun {
  std::vector<int32_t> passed;
  int64_t nScore = 0;
  int32_t nDocked = 0;
  bool operator==(const LevelRun&) const = default;
};

TEST_F(PlayStateTest, DeliveryLevelOnePlaysThroughToTheNextTweenAlikeTwice) {
  std::vector<LevelRun> runs;
  for (int run = 0; run < 2; ++run) {
    m_pSim.reset();
    ASSERT_TRUE(StartShell(true));
    // Seeded after the shell has started and right before the game, so both runs enter StartGame
    // with the same random sequence whatever start-up drew from it.
    ZanSeedRand(1234);
    ASSERT_TRUE(StartGame(kPlayModeDelivery, 1));
    LevelRun result;
    result.passed = PlayLevelOne(this, *m_pSim, 30000);
    result.nScore = g_Player.GetScore();
    result.nDocked = g_GameStats.m_nShipsDocked;
    ASSERT_EQ(g_CurrentLevel, 2);
    ASSERT_EQ(Play().Fields().subState, kPlaySubStateLevelTween);
    runs.push_back(result);
  }
  // The reset runs its tween inline, so no frame sees sub-state 1.
  const std::vector<int32_t> expected = {16, 10, 2, 5, 8, 16};
  std::string text;
  for (const int32_t sub : runs[0].passed) {
    text += std::to_string(sub) + " ";
  }
  // The other accepted path has one more sub-state, 7, between play and 5. Which of the two occurs
  // depends on how the seeded level goes; the comparison of the runs below still demands that both
  // take the same one.
  const std::vector<int32_t> perfect = {16, 10, 2, 7, 5, 8, 16};
  EXPECT_TRUE(runs[0].passed == expected || runs[0].passed == perfect) << text;
  EXPECT_GT(runs[0].nScore, 0);
  EXPECT_GT(runs[0].nDocked, 0);
  EXPECT_EQ(runs[0], runs[1]) << "the same seed plays the same level";
}

}  // namespace

namespace {

// The scripted player fills two Relax ships short of level 1's goal: the last full ship ends the
// level as lost and the game-over screen follows.
TEST_F(PlayStateTest, RelaxLevelOneMissedWithTheLastShipFailsIntoGameOver) {
  ZanSeedRand(99);
  ASSERT_TRUE(StartGame(kPlayModeRelax, 1));
  // Read before the first ship is used up, as the count falls to 0 during the level. It must equal
  // the docked ships at the end, because the game began with this level.
  const int32_t ships = g_RelaxShipsLeft;
  const std::vector<int32_t> passed = PlayLevelOne(this, *m_pSim, 30000);
  EXPECT_EQ(passed, (std::vector<int32_t>{16, 10, 2, 9, 13}));
  EXPECT_EQ(g_RelaxShipsLeft, 0) << "every ship of the level came";
  EXPECT_EQ(g_GameStats.m_nShipsDocked, ships);
  EXPECT_LT(g_Player.GetShippingTotal(), g_LevelMgr.GetShippingGoal());
  EXPECT_EQ(g_bLevelFailed, 1);
  EXPECT_EQ(g_bGameOver, 1);
}

}  // namespace

namespace {

TEST_F(PlayStateTest, ThePauseScreenStopsTheLevelTimerAndTheSubStateTime) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  ASSERT_TRUE(PlayWithShip());
  m_pSim->RunFrames(2);
  const uint32_t timer = g_LevelTimeLeft;
  const uint32_t inSub = Play().Fields().subStateTime;
  {
    // The pause lasts only for this block. Ten frames leave both times unchanged inside it, and
    // ten more afterwards show that the timer was merely held and runs on.
    const ScopedGlobal pause(g_bPauseScreen, true);
    m_pSim->RunFrames(10);
    EXPECT_EQ(g_LevelTimeLeft, timer);
    EXPECT_EQ(Play().Fields().subStateTime, inSub);
  }
  m_pSim->RunFrames(10);
  EXPECT_LT(g_LevelTimeLeft, timer);
}

TEST_F(PlayStateTest, AGameSavedAtGameOverResumesThereRunningItsEntryAgain) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  ASSERT_TRUE(PlayWithShip());
  ASSERT_TRUE(Play().SetSub(kPlaySubStateOverRetry)) << "game over snapshots and writes the file";
  ASSERT_TRUE(SaveFileExists(kPlayModeDelivery));
  ASSERT_TRUE(g_StateMgr.ChangeState(3, 0, 0, 1));
  // Cleared before the resume so that the 1 checked below has to come from the resumed game and
  // not from the one just left.
  g_bGameOver = 0;
  SendOverTransition(40150);
  ASSERT_NE(g_pPlayState, nullptr);
  EXPECT_EQ(Play().Fields().subState, kPlaySubStateOverRetry);
  EXPECT_EQ(g_bGameOver, 1);
  EXPECT_EQ(g_bResuming, 0) << "the resume mark is down again";
  // The item is looked for among the actions still waiting in the queue, since the entry schedules
  // it and no frame has run to show it yet.
  const auto shown = WaitingActions(CActionMgr::kShowItem);
  EXPECT_NE(std::find(shown.begin(), shown.end(), WaitingAction{CActionMgr::kShowItem, 17, 0, 500}),
            shown.end())
      << "the game-over item comes again";
}

}  // namespace

namespace {

// Save returns the end of what it wrote into g_SaveBuffer, or null when it fails. Only the written
// part is copied, so stale bytes behind it do not enter a comparison, and the copy stays valid
// when the next save overwrites the buffer. An empty result means failure.
std::vector<uint8_t> SavedBytes(CPlayState& play) {
  const uint8_t* begin = g_SaveBuffer.data();
  const uint8_t* end = play.Save();
  return end != nullptr ? std::vector<uint8_t>(begin, end) : std::vector<uint8_t>{};
}

// A played level leaves the presentation's own sections in the stream: they read back into
// the same game, which writes the same bytes again.
TEST_F(PlayStateTest, APlayedDeliveryLevelSavesLoadsAndSavesTheSameBytes) {
  ZanSeedRand(1234);
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 1));
  PlayLevelOne(this, *m_pSim, 30000);
  ASSERT_EQ(g_CurrentLevel, 2);
  EXPECT_EQ(g_SaveSectionLinks[static_cast<size_t>(SaveSection::TipMgr)],
            ManagerSection<g_TipMgr>());
  EXPECT_EQ(g_SaveSectionLinks[static_cast<size_t>(SaveSection::DederMgr)],
            ManagerSection<g_DederMgr>());
  EXPECT_EQ(g_SaveSectionLinks[static_cast<size_t>(SaveSection::TabletPageMgr)],
            ManagerSection<g_TabletPageMgr>());
  const std::vector<uint8_t> first = SavedBytes(Play());
  ASSERT_FALSE(first.empty());
  // The load's screen change steps the eye deder by one frame; with no frame time it stands.
  g_dwFrameTime = 0;
  LogCapture log;
  // The load reads the buffer that SavedBytes has just filled, so no other save may come between
  // the two.
  ASSERT_NE(Play().Load(), nullptr) << log.Text();
  EXPECT_EQ(SavedBytes(Play()), first);
  EXPECT_TRUE(g_DederMgr.m_bLoaded) << "the eye deder comes back from its section";
  EXPECT_EQ(g_DederMgr.m_nDestination, g_DestinationMgr.m_nDestination);
}

TEST_F(PlayStateTest, ANewGameAndEveryLevelIntroLoadTheDestinationsEyeDeder) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  ASSERT_NE(g_DestinationMgr.m_nDestination, 0);
  EXPECT_TRUE(g_DederMgr.m_bLoaded);
  EXPECT_EQ(g_DederMgr.m_nDestination, g_DestinationMgr.m_nDestination)
      << "the destination's set, not the logo's";
  // The eye deder and the backdrop are dropped by hand, so finding them loaded in the intro proves
  // that the intro loads them itself.
  g_DederMgr.Clear();
  g_bBackdropLoaded = 0;
  m_pSim->Send(40286);
  ASSERT_TRUE(RunUntilSub(kPlaySubStateIntroLevel));
  EXPECT_TRUE(g_DederMgr.m_bLoaded);
  EXPECT_EQ(g_DederMgr.m_nDestination, g_DestinationMgr.m_nDestination);
  Play().Term();
  EXPECT_FALSE(g_DederMgr.m_bLoaded) << "leaving the play screen clears it";
}

// Tips on, the first level's belt filling up with nothing picked: the pick-up sign shows and
// is counted as seen.
TEST_F(PlayStateTest, ThePickUpTipShowsOnTheFirstLevelWhenTipsAreOn) {
  m_pSim.reset();
  // The sign's clean picture (frame 0) and the one its text is drawn into.
  const std::string sign = ShellSim::Png(400, 200, 0xFF2060A0);
  ASSERT_TRUE(StartShell(true, {{"GAME/IMAGES/TIPS/SIGNS/0.png", sign},
                                {"GAME/IMAGES/TIPS/SIGNS/1.png", sign}}));
  // The tip profile ties the tips to g_CurrentUser. It is bound after the new shell has started,
  // and TearDown takes it away again.
  BindTipProfile();
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 1));
  g_CurrentUser.DisableTips = 0;
  ASSERT_TRUE(PlayWithShip());
  // Tip 0 means none is showing. The loop stops at the first tip, and the limit of 3000 frames
  // turns a missing sign into a failed check rather than an endless wait.
  for (int i = 0; i < 3000 && g_TipMgr.GetCurrentTip() == 0; ++i) {
    m_pSim->RunFrames(1);
  }
  EXPECT_EQ(g_TipMgr.GetCurrentTip(), 1);
  EXPECT_EQ(g_CurrentUser.AllTips[1], 1);
  ASSERT_NE(g_ZanKel.m_pDynamicMgr->FindSpriteById(CTipMgr::kSignId), nullptr);
}

// The galaxy's backdrop goes onto both background pages: the page drawn under play must not keep
// the picture of the screen before it.
TEST_F(PlayStateTest, TheGalaxyBackdropReplacesBothBackgroundPages) {
  m_pSim.reset();
  // The picture is given an unusual width of 16 pixels, by which the test recognises it later on
  // both pages.
  ASSERT_TRUE(StartShell(true, {{"PLAY/SCREENS/Galaxy01.png", ShellSim::Png(16, 8, 0xFF102040)}}));
  CPageMgr* pages = g_ZanKel.m_pPageMgr;
  ASSERT_NE(pages, nullptr);
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 1));
  // The archive holds only this one galaxy picture, so the test has meaning only if the level goes
  // to the destination that uses it.
  ASSERT_EQ(g_DestinationMgr.m_nDestination, kDestMoon);
  for (CVirtPage* page : {pages->m_pPage1.get(), pages->m_pPage2.get()}) {
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetTex(), nullptr);
    EXPECT_EQ(page->GetTex()->GetXSizeInt(), 16);
  }
}

TEST_F(PlayStateTest, WithTipsOffNoTipShows) {
  BindTipProfile();
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 1));
  // Set after the game has started and before play begins, where the pick-up tip would otherwise
  // be due.
  g_CurrentUser.DisableTips = 1;
  ASSERT_TRUE(PlayWithShip());
  m_pSim->RunFrames(600);
  EXPECT_EQ(g_TipMgr.GetCurrentTip(), 0);
}

}  // namespace

namespace {

TEST_F(PlayStateTest, ABonusPostedInPlayRunsOnTheMonitorsThePlayStateSteps) {
  ASSERT_TRUE(StartGame(kPlayModeDelivery, 2));
  ASSERT_TRUE(PlayWithShip());
  ASSERT_EQ(g_MonitorMgr.GetCount(), 4u) << "the play state made the four monitors";
  // Posted through the gameplay link, as gameplay code would do it, with kind 1, colour 0 and
  // amount 100. This covers the way from the link to a free monitor as well as the monitor itself.
  g_GameplayLinks.monitors->PostBonus(1, 0, 100);
  CMonitorType* monitor = g_MonitorMgr.FindBusy();
  ASSERT_NE(monitor, nullptr) << "the bonus reached a monitor";
  const int32_t started = monitor->GetState();
  m_pSim->RunFrames(60);
  EXPECT_NE(monitor->GetState(), started) << "the play update steps the monitors";
  EXPECT_FALSE(g_MonitorMgr.AllIdle());
  // The pause is set by hand while a monitor is still busy. PauseScreenOff then has something to
  // close, and the idle check cannot pass merely because the bonus had finished.
  g_bPauseScreen = true;
  ASSERT_TRUE(Play().PauseScreenOff());
  EXPECT_TRUE(g_MonitorMgr.AllIdle()) << "the pause screen's end closes every monitor";
}

}  // namespace
