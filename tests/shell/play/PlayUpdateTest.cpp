/*
 * Drives the shell's play state through a few simulated frames at a time and checks what those
 * frames decided. A test first brings a level into play, then overwrites the shared globals (goal,
 * shipping total, time left, ships left) and fills the docked ship's hold, and only then lets
 * m_pSim run. Results are read from the play state's own fields, the level and statistics globals,
 * the sprite list, the recorded arrows and cues, the update log or the developer strip. Two tables
 * supply the rule cases and the strip cases, while the sign tests freeze the sign logic so that
 * signs from earlier frames can still be counted.
 */
#include "shell/play/PlayStateFixture.h"

#include <optional>

#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/FeatureMgr.h"
#include "platform/win32/VirtualKeys.h"
#include "presentation/number/SpriteNum.h"
#include "shell/state/FpsOverlay.h"
#include "shell/common/ShellLog.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/Sprite.h"
#include "gameplay/common/LogicFields.h"
#include "gameplay/goal/GoalMgr.h"
#include "support/ScopedGlobal.h"

namespace {

// One frame's rules on a hand-made level: a docked, ready ship, its hold as the case asks, the
// player's total against the goal.
class PlayUpdateTest : public PlayStateTest {
protected:
  // Blank images stand in for the number and sign art. Frames run to 14 because that is the
  // highest sign frame the tests below expect.
  void SetUp() override {
    PlayStateTest::SetUp();
    for (const char* set : {"GAME_NUMBERS_PERFECTION", "GAME_NUMBERS_SHIPFULL", "GAME_SIGNS"}) {
      for (int32_t frame = 0; frame <= 14; ++frame) {
        g_ZanKel.m_pImageMgr->AddEmptyImage(10, 12, set, frame, 255);
      }
    }
  }

  // The ship is asked for only if the game started. Callers wrap this in ASSERT_TRUE, so a failed
  // start ends the test before Ship() is used.
  bool PlayLevel(int32_t mode, int32_t level) {
    return StartGame(mode, level) && PlayWithShip();
  }

  // Dereferences the active ship without a check, so call it only after PlayLevel has succeeded.
  static CShipInst& Ship() { return *g_ShipMgr.GetActiveShipInst(); }

  // Every loadable cell filled but, when asked, one left open: a hole nothing but a single cell
  // fits, which leaves the ship full but short of 100.
  static void FillHold(bool leaveHole) {
    CargoGrid& hold = Ship().m_LiveHold;
    // True means no hole is owed any more. Without leaveHole it starts true and the skip below
    // never happens; with it, the first open cell in row order is passed over and the rest are
    // filled.
    bool left = !leaveHole;
    for (int32_t y = 0; y < hold.Height(); ++y) {
      for (int32_t x = 0; x < hold.Width(); ++x) {
        // A cell that is not open keeps its value, so the hold's shape and whatever it already
        // carries survive.
        if (hold.GetCell(x, y) != kCargoEmpty) {
          continue;
        }
        if (!left) {
          left = true;
          continue;
        }
        hold.SetCell(x, y, kCargoFilled);
      }
    }
  }

  // Returns -1 for a missing sprite, matching the "none" value in the rule table. The cast is
  // unchecked, so pass only number sprites.
  static int32_t NumberValue(CDynamic* number) {
    return number != nullptr ? static_cast<CSpriteNum*>(number)->m_nValue : -1;
  }
};

// What one frame decided.
struct RuleCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  int32_t mode;
  int32_t hold;  // 0 as docked, 1 full with a hole, 2 every cell filled
  int32_t total;  // the shipping total: kShort, kBonusReaches or kMet
  uint32_t timeLeft;
  // Ships still to come after the docked one. With a full hold and a short total, 0 fails a Relax
  // level while 2 lets the ship launch.
  int32_t shipsLeft;
  int32_t pending;  // the switch it asked for, 0 none
  // Delay counted from the clock after the frame's step; compared only when pending is not 0.
  uint32_t dueIn;
  bool failed;
  bool launched;
  int32_t perfectShips;  // counted this frame
  // Only the sign of this value matters: anything from 0 up means a number is shown, and the test
  // then compares it with the ship's real fill percentage.
  int32_t shipFullValue;  // the full number shown, -1 none
  bool perfectShown;
};

constexpr int32_t kGoal = 1000;
// The totals of the rule cases: far short; short by exactly the perfect bonus; the goal; one short
// of the largest goal there can be (a damaged save's), where the bonus must not wrap the sum.
enum Total : int32_t { kShort, kBonusReaches, kMet, kOneShortOfTheTop };

class PlayRuleTest : public PlayUpdateTest, public ::testing::WithParamInterface<RuleCase> {};

// Builds the row's state, notes the values the frame may change, runs exactly one frame and
// compares the outcome with the row.
TEST_P(PlayRuleTest, OneFrameDecidesTheLevelAsItsStateAsks) {
  const RuleCase& c = GetParam();
  ASSERT_TRUE(PlayLevel(c.mode, 2));
  // Placing the goal one perfect bonus above kGoal makes a total of 1000 short by exactly that
  // bonus. For the top case the goal is 2147483647 and the total 2147483646, so a bonus of 2 or
  // more would overflow a 32-bit sum.
  const int32_t goal = c.total == kOneShortOfTheTop ? INT32_MAX : PerfectBonus() + kGoal;
  g_LevelMgr.m_nShippingGoal = goal;
  g_Player.SetShippingTotal(c.total == kMet                ? goal
                            : c.total == kBonusReaches     ? kGoal
                            : c.total == kOneShortOfTheTop ? goal - 1
                                                           : 0);
  g_LevelTimeLeft = c.timeLeft;
  g_RelaxShipsLeft = c.shipsLeft;
  // 1 leaves the hole, 2 fills every open cell, and 0 keeps the hold as it was docked.
  if (c.hold != 0) {
    FillHold(c.hold == 1);
  }
  // Fill, perfect count and clock are read before the frame, so the expected values cannot be
  // altered by what the frame does to them.
  const int32_t fill = Ship().GetFillPercent();
  const int32_t perfect = g_GameStats.m_nPerfectShips;
  const uint32_t frameTime = g_dwGameTime;
  m_pSim->RunFrames(1);
  EXPECT_EQ(Play().Fields().pendingSubState, c.pending);
  if (c.pending != 0) {
    // The frame moves the clock on before the rules run, so a delay of 1500 falls due at the old
    // time plus kFrameMs plus 1500.
    EXPECT_EQ(Play().Fields().pendingDueTime, frameTime + ShellSim::kFrameMs + c.dueIn);
    EXPECT_EQ(g_bLevelDecided, 1);
  }
  EXPECT_EQ(g_bLevelFailed != 0, c.failed);
  EXPECT_EQ(Ship().IsSequenceRunning(), c.launched);
  EXPECT_EQ(g_GameStats.m_nPerfectShips - perfect, c.perfectShips);
  // Compared without a starting value, unlike the game-wide count above, so this also relies on
  // the level's count being zero when play begins.
  EXPECT_EQ(g_LevelStats.m_nPerfectShips, c.perfectShips);
  EXPECT_EQ(NumberValue(Play().GetShipFullNum()), c.shipFullValue < 0 ? -1 : fill);
  EXPECT_EQ(Play().GetPerfectNumber() != nullptr, c.perfectShown);
  if (c.perfectShown) {
    // A negative bonus is expected to appear as 100 instead of its own value.
    EXPECT_EQ(NumberValue(Play().GetPerfectNumber()), PerfectBonus() < 0 ? 100 : PerfectBonus());
  }
}

// Neighbouring rows differ in little, to show which rule wins. With the time at 0 in Delivery, a
// met goal asks for 5 and a short total asks for 9, so passing comes before failing. A last Relax
// ship that falls short fails after 1000, but after 2500 if it was perfect. A perfect ship with
// the goal already met asks for 7 and shows no bonus number in that frame.
INSTANTIATE_TEST_SUITE_P(
    Rules, PlayRuleTest,
    ::testing::Values(RuleCase{"DeliveryMetAtTimeZeroPasses", kPlayModeDelivery, 0, kMet, 0, 0, 5,
                               1500, false, false, 0, 0, false},
                      RuleCase{"DeliveryTimeUpShortFails", kPlayModeDelivery, 0, kShort, 0, 0, 9,
                               1000, true, false, 0, -1, false},
                      RuleCase{"DeliveryMetFullPasses", kPlayModeDelivery, 1, kMet, 30000, 0, 5,
                               1500, false, false, 0, 0, false},
                      RuleCase{"DeliveryMetPerfectGoesThroughPerfect", kPlayModeDelivery, 2, kMet,
                               30000, 0, 7, 500, false, false, 1, -1, false},
                      RuleCase{"DeliveryPerfectBonusReachesTheGoal", kPlayModeDelivery, 2,
                               kBonusReaches, 30000, 0, 5, 1000, false, false, 1, -1, true},
                      RuleCase{"DeliveryPerfectShortLaunches", kPlayModeDelivery, 2, kShort, 30000,
                               0, 0, 0, false, true, 1, -1, true},
                      RuleCase{"DeliveryFullShortLaunches", kPlayModeDelivery, 1, kShort, 30000, 0,
                               0, 0, false, true, 0, 0, false},
                      RuleCase{"RelaxFullMetPasses", kPlayModeRelax, 1, kMet, 0, 3, 5, 1000, false,
                               false, 0, 0, false},
                      RuleCase{"DeliveryPerfectBonusReachesTheLargestGoal", kPlayModeDelivery, 2,
                               kOneShortOfTheTop, 30000, 0, 5, 1000, false, false, 1, -1, true},
                      RuleCase{"RelaxPerfectBonusReachesTheGoal", kPlayModeRelax, 2, kBonusReaches,
                               0, 0, 5, 1000, false, false, 1, -1, true},
                      RuleCase{"RelaxPerfectBonusReachesTheLargestGoal", kPlayModeRelax, 2,
                               kOneShortOfTheTop, 0, 0, 5, 1000, false, false, 1, -1, true},
                      RuleCase{"RelaxLastShipShortFails", kPlayModeRelax, 1, kShort, 0, 0, 9, 1000,
                               true, false, 0, 0, false},
                      RuleCase{"RelaxLastPerfectShipShortFailsLater", kPlayModeRelax, 2, kShort, 0,
                               0, 9, 2500, true, false, 1, -1, true},
                      RuleCase{"RelaxFullWithShipsLeftLaunches", kPlayModeRelax, 1, kShort, 0, 2, 0,
                               0, false, true, 0, 0, false},
                      RuleCase{"RelaxNotFullWaits", kPlayModeRelax, 0, kShort, 0, 0, 0, 0, false,
                               false, 0, -1, false}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST_F(PlayUpdateTest, AFullShipThatLeavesWaitsItsShortenedTimeQuicklyInRelax) {
  ASSERT_TRUE(PlayLevel(kPlayModeRelax, 2));
  g_LevelMgr.m_nShippingGoal = kGoal;
  // Ships must remain: with none left, the same full hold and short total would fail the level
  // instead of sending the ship off.
  g_RelaxShipsLeft = 2;
  FillHold(true);
  m_pSim->RunFrames(1);
  EXPECT_TRUE(Ship().m_Rumble.bQuick);
  EXPECT_EQ(Ship().m_Sequencer.m_nType, CShipSequencer::kWaitDepart);
  EXPECT_EQ(Ship().m_Sequencer.m_nWait, 1500);
}

// A met goal and a completely filled hold would normally decide a Delivery level, so the edit flag
// is what holds the decision back here.
TEST_F(PlayUpdateTest, TheShipEditorKeepsAFullShipFromDecidingTheLevel) {
  ASSERT_TRUE(PlayLevel(kPlayModeDelivery, 2));
  g_LevelMgr.m_nShippingGoal = kGoal;
  g_Player.SetShippingTotal(kGoal);
  FillHold(false);
  {
    // The inner block keeps the flag set for the frame alone; the checks come after it has ended.
    const ScopedGlobal editMode(g_bShipEditMode, 1);
    m_pSim->RunFrames(1);
  }
  EXPECT_EQ(Play().Fields().pendingSubState, 0);
  EXPECT_EQ(g_bLevelDecided, 0);
  EXPECT_FALSE(Ship().IsSequenceRunning());
}

// Enters the sub state directly, without playing up to it. The first frame shows that it lasts
// while a sprite with id 8801 exists, and the later ones that it moves on when none does.
TEST_F(PlayUpdateTest, ThePerfectSubStateEndsOnceNoPerfectSpriteIsLeft) {
  ASSERT_TRUE(PlayLevel(kPlayModeDelivery, 2));
  ASSERT_TRUE(Play().SetSub(kPlaySubStateLevelPerfect));
  CDynamicMgr& sprites = *g_ZanKel.m_pDynamicMgr;
  ASSERT_NE(sprites.FindSpriteById(8801), nullptr) << "the perfect display is up";
  m_pSim->RunFrames(1);
  EXPECT_EQ(Play().Fields().subState, kPlaySubStateLevelPerfect);
  for (CDynamic* d = sprites.GetFirstSprite(); d != nullptr; d = sprites.GetNextSprite()) {
    if (d->m_nId == 8801) {
      // Sprites are only flagged, not removed, so the walk over the list stays valid.
      d->m_dwKelFlags |= CDynamic::kDeleteMe;
    }
  }
  // Only the result after two frames is checked, so it does not matter in which of them the
  // sprites go and in which the switch happens.
  m_pSim->RunFrames(2);
  EXPECT_EQ(Play().Fields().subState, kPlaySubStateLevelPrePass);
}

// The zoom-fade signs with a still logic of their name, so each stays as it was made; the HUD
// items and the arrows through the recording links.
class PlaySignTest : public PlayUpdateTest {
protected:
  // The logic function must be swapped before any sign is made, and the original saved before the
  // swap. The presentation slots are saved here too, ahead of PlayWithItems, which binds them to
  // the recording links.
  void SetUp() override {
    PlayUpdateTest::SetUp();
    m_pSignLogic = g_ZanKel.m_pLogicMgr->Find("ZoomFadeSignLogic");
    ASSERT_NE(m_pSignLogic, nullptr);
    m_pfnSaved = m_pSignLogic->m_pfnLogic;
    m_pSignLogic->m_pfnLogic = &Still;
    m_SavedView.emplace();
  }
  // Slots and logic function go back before the base fixture is torn down, while the objects they
  // belong to are still in place.
  void TearDown() override {
    m_SavedView.reset();
    m_pSignLogic->m_pfnLogic = m_pfnSaved;
    PlayUpdateTest::TearDown();
  }

  // Leaves the sprite untouched. Its address also serves as the mark by which SignFrames
  // recognises the signs.
  static int Still(CDynamic*) { return 1; }

  // Once in play: the HUD's shipping (2) and points (12) items where the links say.
  bool PlayWithItems(int32_t mode, int32_t level) {
    if (!PlayLevel(mode, level)) {
      return false;
    }
    RecordingLinks& links = m_pSim->Links();
    links.itemPositions = {{2, {300, 20}}, {12, {700, 400}}};
    // Drops arrows recorded while the level was starting, so the tests count only those from their
    // own frames.
    links.arrows.clear();
    BindPresentationSlots(links);
    g_LevelMgr.m_nShippingGoal = kGoal;
    return true;
  }

  // The frames of the signs made so far, in the sprite list's order.
  static std::vector<int32_t> SignFrames() {
    std::vector<int32_t> frames;
    CDynamicMgr& sprites = *g_ZanKel.m_pDynamicMgr;
    // The manager keeps the position of this walk itself, so a second walk must not be started
    // inside the loop.
    for (CDynamic* d = sprites.GetFirstSprite(); d != nullptr; d = sprites.GetNextSprite()) {
      if (d->m_nId == 1701 && d->m_pLogic != nullptr && d->m_pLogic->m_pfnLogic == &Still) {
        frames.push_back(static_cast<CSprite*>(d)->m_nFrame);
      }
    }
    // Sorting makes the result independent of when each sign was made: 12 comes before 11 in the
    // Delivery test, yet the list reads {11, 12}.
    std::sort(frames.begin(), frames.end());
    return frames;
  }

  // A frame with the level timer set first.
  void FrameAt(uint32_t timeLeft) {
    g_LevelTimeLeft = timeLeft;
    m_pSim->RunFrames(1);
  }

  CLogic* m_pSignLogic = nullptr;
  KelLogicFn m_pfnSaved = nullptr;
  // Optional, so that saving and restoring happen in SetUp and TearDown and not when the fixture
  // is built and destroyed.
  std::optional<SavedPresentationSlots> m_SavedView;
};

TEST_F(PlaySignTest, AZoomSignIsMadeHiddenWithItsWaitKindAndDelay) {
  ASSERT_TRUE(PlayWithItems(kPlayModeDelivery, 3));
  Play().ShowZoomSign(9, 500);
  Play().ShowZoomSign(12, 0);
  std::vector<CSprite*> signs;
  CDynamicMgr& sprites = *g_ZanKel.m_pDynamicMgr;
  for (CDynamic* d = sprites.GetFirstSprite(); d != nullptr; d = sprites.GetNextSprite()) {
    if (d->m_nId == 1701) {
      signs.push_back(static_cast<CSprite*>(d));
    }
  }
  ASSERT_EQ(signs.size(), 2u);
  for (CSprite* sign : signs) {
    EXPECT_EQ(sign->m_nX, 512);
    EXPECT_EQ(sign->m_nY, 360);
    EXPECT_EQ(sign->m_nLayer, 3100);
    EXPECT_NE(sign->m_dwVisualFlags & CVisual::kHidden, 0u);
    EXPECT_EQ(sign->m_pLogic->m_aData[kLogicCountdown], 1500);
    EXPECT_EQ(sign->m_pLogic->m_aData[kLogicCommandId], 1);
    // The expected delay is chosen by frame, so the signs may come in either order. The 500 passed
    // for frame 9 reaches only the delay; the countdown is 1500 for both.
    EXPECT_EQ(sign->m_pLogic->m_nDelay, sign->m_nFrame == 9 ? 500u : 0u);
  }
  EXPECT_EQ(SignFrames(), (std::vector<int32_t>{9, 12}));
}

// Since signs stay as made, each list holds everything shown so far. An hour left shows nothing,
// 12000 adds 12, 9000 adds 11 and 50 adds 13. The second frame in the last two ranges (8000 and
// 40) proves that a warning is not repeated.
TEST_F(PlaySignTest, DeliveryHurriesOnceThenWarnsAtTenSecondsAndAtTheEnd) {
  ASSERT_TRUE(PlayWithItems(kPlayModeDelivery, 3));
  g_Player.SetShippingTotal(0);
  FrameAt(60 * 60 * 1000);
  EXPECT_EQ(SignFrames(), std::vector<int32_t>{});
  FrameAt(12000);
  // Checks the premise of the step: 12000 must be under a quarter of the level's time, yet above
  // ten seconds, so that only the hurry sign is due.
  ASSERT_LT(CGoalMgr::GetLevelTimeLeftPercent(), 25);
  EXPECT_EQ(SignFrames(), std::vector<int32_t>{12});
  // The first two values are 23 and 122 more than the shipping item's position of (300, 20).
  const std::vector<std::vector<int32_t>> arrow = {{323, 142, 8, 0, 7000, 0, 4520}};
  EXPECT_EQ(m_pSim->Links().arrows, arrow);
  FrameAt(9000);
  FrameAt(8000);
  EXPECT_EQ(SignFrames(), (std::vector<int32_t>{11, 12}));
  FrameAt(50);
  FrameAt(40);
  EXPECT_EQ(SignFrames(), (std::vector<int32_t>{11, 12, 13}));
  EXPECT_EQ(m_pSim->Links().arrows, arrow) << "one arrow for the level";
}

// With the goal met, the ten-second warning uses frame 10 instead of 11, and neither the hurry
// sign 12 nor its arrow appears, although the time drops just as low.
TEST_F(PlaySignTest, TheGoalMetLeavesOutTheTimeUpSign) {
  ASSERT_TRUE(PlayWithItems(kPlayModeDelivery, 3));
  g_Player.SetShippingTotal(kGoal);
  FrameAt(60 * 60 * 1000);
  FrameAt(10000);
  FrameAt(50);
  EXPECT_EQ(SignFrames(), (std::vector<int32_t>{9, 10})) << "the goal-met sign and ten seconds";
  EXPECT_TRUE(m_pSim->Links().arrows.empty());
}

TEST_F(PlaySignTest, LevelTwoWithTipsOnHurriesSilently) {
  ASSERT_TRUE(PlayWithItems(kPlayModeDelivery, 2));
  g_CurrentUser.DisableTips = 0;
  g_Player.SetShippingTotal(0);
  FrameAt(12000);
  // The flag is set even though nothing is shown, which proves the hurry check was reached and
  // chose to stay silent.
  EXPECT_EQ(Play().Fields().hurrySignShown, 1);
  EXPECT_EQ(SignFrames(), std::vector<int32_t>{});
  EXPECT_TRUE(m_pSim->Links().arrows.empty());
}

TEST_F(PlaySignTest, RelaxWarnsOnTheLastShipPastThreeQuartersWithTwoArrowsAnEntry) {
  ASSERT_TRUE(PlayWithItems(kPlayModeRelax, 3));
  g_Player.SetShippingTotal(0);
  g_RelaxShipsLeft = 0;
  // Past three quarters with two neighbouring cells still open, so not full. The fixture's
  // holds are small: cells outside the hold count as filled until the fill is past 75.
  CargoGrid& hold = Ship().m_LiveHold;
  // -1 means no pair found yet and also keeps both loops going; the first pair in row order ends
  // them.
  int32_t keepX = -1;
  int32_t keepY = -1;
  for (int32_t y = 0; y < hold.Height() && keepX < 0; ++y) {
    for (int32_t x = 0; x + 1 < hold.Width() && keepX < 0; ++x) {
      if (hold.GetCell(x, y) == kCargoEmpty && hold.GetCell(x + 1, y) == kCargoEmpty) {
        keepX = x;
        keepY = y;
      }
    }
  }
  ASSERT_GE(keepX, 0);
  for (int32_t y = 0; y < hold.Height(); ++y) {
    for (int32_t x = 0; x < hold.Width(); ++x) {
      const uint8_t cell = hold.GetCell(x, y);
      const bool kept = y == keepY && (x == keepX || x == keepX + 1);
      // Open cells outside the kept pair are always filled. Cells above kCargoBlocked are
      // converted only while the fill is at most 75; the percentage is read afresh for each such
      // cell, so conversion stops once the threshold is passed.
      if ((cell == kCargoEmpty && !kept) ||
          (cell > kCargoBlocked && Ship().GetFillPercent() <= 75)) {
        hold.SetCell(x, y, kCargoFilled);
      }
    }
  }
  ASSERT_GT(Ship().GetFillPercent(), 75);
  m_pSim->RunFrames(2);
  EXPECT_EQ(SignFrames(), std::vector<int32_t>{14});
  // The first two values are 150 more and 150 less than the points item's position of (700, 400).
  const std::vector<int32_t> arrow = {850, 250, 4, 0, 7000, 0, 4520};
  ASSERT_EQ(m_pSim->Links().arrows.size(), 1u);
  EXPECT_EQ(m_pSim->Links().arrows[0], arrow);
  for (int i = 0; i < 2; ++i) {
    // Clearing the flag makes the warning due again. The first pass adds a second arrow and the
    // next adds none, so three warnings leave two arrows.
    Play().Fields().hurrySignShown = 0;
    m_pSim->RunFrames(1);
  }
  EXPECT_EQ(m_pSim->Links().arrows.size(), 2u) << "two arrows an entry, however many signs";
}

TEST_F(PlaySignTest, TheGoalMetSplashAndSignComeOncePerLevel) {
  ASSERT_TRUE(PlayWithItems(kPlayModeDelivery, 3));
  g_LevelTimeLeft = 60000;
  g_Player.SetShippingTotal(kGoal);
  // Sounds from starting the level are discarded, so the count below covers only these three
  // frames, in each of which the goal is met.
  m_pSim->Cues().Clear();
  m_pSim->RunFrames(3);
  EXPECT_EQ(Play().Fields().goalMetShown, 1);
  const auto& cues = m_pSim->Cues().Names();
  EXPECT_EQ(std::count(cues.begin(), cues.end(), "GAME_FANFARE_SHIPPINGGOALMETSPLASH"), 1);
}

// The update's trace: one cycle in the file at a time, every step's text in its order.
TEST_F(PlayUpdateTest, TheUpdateLogHoldsOneCycleWithItsStepsInOrder) {
  ASSERT_TRUE(PlayLevel(kPlayModeDelivery, 2));
  LogCapture log;
  {
    const ScopedGlobal logOpen(g_bLogOpen, true);
    const ScopedGlobal logUpdates(g_bLogUpdates, true);
    // Two frames run but only one cycle may remain, so each cycle has to replace the previous one
    // in the file.
    m_pSim->RunFrames(2);
  }
  const std::string text = log.Text();
  const std::string start = "\nSTART - Logging Update Cycle g_dwGameTime = ";
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // "begins with" test.
  EXPECT_EQ(text.rfind(start, 0), 0u) << "the file starts with the cycle";
  EXPECT_EQ(text.find(start, 1), std::string::npos) << "one cycle only";
  size_t at = 0;
  // The Relax steps are expected although the level is a Delivery one: the trace names each check
  // whether or not its mode applies.
  for (const char* step :
       {"Updating timers...\n", "g_ShipMgr.Update()\n", "g_TipMgr.Update()\n",
        "g_AmbientMgr.Update()\n", "g_Player.Update()\n", "g_Talker.Update()\n",
        "g_ActionMgr.Update()\n", "g_PieceMgr.Update()\n", "g_PieceBeltMgr.Update()\n",
        "g_PieceGrabber.Update()\n", "g_GoalMgr.Update()\n", "g_MonitorMgr.Update()\n",
        "g_LayoutMgr.Update()\n", "g_PowerupMgr.Update()\n", "g_DoorMgr.Update()\n",
        "g_DederMgr.Update()\n", "Updating s_ZanGui...\n", "Updating KEL...\n",
        "Checking for passing the level...\n", "Checking for failing the level...\n",
        "Checking for ship being full in Delivery mode...\n",
        "Checking for ship being full in Relax mode...\n",
        "Checking for doing a Delivery-Mode zoom-fade sign...\n",
        "Checking for doing a Relaxation-Mode zoom-fade sign...\n",
        "Checking for being done with the perfect sub state...\n",
        "Checking for doing a transition...\n",
        "\nEND - Logging Update Cycle g_dwGameTime = "}) {
    const size_t found = text.find(step, at);
    ASSERT_NE(found, std::string::npos) << step;
    // The next search starts beyond this match, so a step logged too early is not found and the
    // test fails. Other text between the steps is allowed.
    at = found + 1;
  }
  EXPECT_NE(text.find("\n\n***************************************************\n\n", at),
            std::string::npos);
}

struct OverlayCase {
  const char* name;
  int32_t mode;
  // The shift key held down: the left one brings up the level line, the right one the display
  // resolutions.
  int shiftKey;
  bool play;  // a docked ship in play, else the tween
  bool editor;
  const char* pattern;  // the strip's whole line
};

class PlayOverlayTest : public PlayUpdateTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(PlayOverlayTest, TheDeveloperStripShowsTheLevelOrTheDisplay) {
  const OverlayCase& c = GetParam();
  ASSERT_TRUE(c.play ? PlayLevel(c.mode, 2) : StartGame(c.mode, 2));
  g_LevelMgr.m_nShippingGoal = 1234;
  g_Player.SetShippingTotal(56);
  // Spending whatever the player holds first makes the balance exactly 78, whatever the game
  // started with.
  g_Player.SpendTokens(g_Player.GetTokens());
  g_Player.AddTokens(78);
  HeldKeys keys{c.shiftKey, VK_SHIFT};
  // The backend is given the address of a local, so it must be cleared again before the test
  // returns.
  SetKeyStateBackend(&keys);
  {
    const ScopedGlobal devMode(g_bDevMode, true);
    const ScopedGlobal editMode(g_bShipEditMode, c.editor ? 1 : 0);
    // Past the strip's redraw pause, so this frame prints it.
    m_pSim->RunFrames(15);
  }
  SetKeyStateBackend(nullptr);
  // The pattern must match the whole line, so an unexpected edit mark at the end fails the row.
  EXPECT_TRUE(std::regex_match(std::string(GetFpsOverlayText()), std::regex(c.pattern)))
      << GetFpsOverlayText();
}

// RelaxEditor and ResolutionsWithoutTheEditMark both have the editor on, but only the level line
// may end in "Edit:ON". The ship part of the DeliveryTweenTokens pattern is optional, so the line
// passes with or without it.
INSTANTIATE_TEST_SUITE_P(
    Overlay, PlayOverlayTest,
    ::testing::Values(
        OverlayCase{"Relax", kPlayModeRelax, VK_LSHIFT, false, false,
                    "Fps=\\d+  Relax Mode: Level = 2,  Shipping Goal = 1234, Current = 56"},
        OverlayCase{"RelaxEditor", kPlayModeRelax, VK_LSHIFT, false, true,
                    "Fps=\\d+  Relax Mode: Level = 2,  Shipping Goal = 1234, Current = 56 Edit:ON"},
        OverlayCase{"DeliveryTweenTokens", kPlayModeDelivery, VK_LSHIFT, false, false,
                    "Fps=\\d+(.* Mode:Delivery Ship:.*)?  Player Tokens = 78"},
        OverlayCase{"DeliveryShip", kPlayModeDelivery, VK_LSHIFT, true, false,
                    "Fps=\\d+.* Mode:Delivery Ship:.*, Fill:\\d+ \\(\\d+%, \\d+%\\)"},
        OverlayCase{"Resolutions", kPlayModeDelivery, VK_RSHIFT, false, false,
                    "Fps=\\d+  Resolutions: Display=\\d+x\\d+, Game=\\d+x\\d+, Layout is( not)? "
                    "Wide"},
        OverlayCase{"ResolutionsWithoutTheEditMark", kPlayModeRelax, VK_RSHIFT, false, true,
                    "Fps=\\d+  Resolutions: Display=\\d+x\\d+, Game=\\d+x\\d+, Layout is( not)? "
                    "Wide"}),
    [](const ::testing::TestParamInfo<OverlayCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
