/*
 * Runs the goal manager on global level state and checks its goals, its queued actions and its
 * saved section. Tests set the placed counts, time left or play state, then call an update or step
 * a clock of 16 ms frames. The action queue is not executed: waiting actions are moved to a list
 * with a due time, and the fixture fires the two types it knows. Recording doubles count the
 * reminders, thank-yous and splashes, including those the monitors refuse. All the state is
 * global, so it is reset before and after each test of the fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/util/ZanByteOrder.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/goal/GoalMgr.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/player/GameStats.h"
#include "support/GameplayLinkDoubles.h"
#include "support/LevelState.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"
#include "support/WaitingActions.h"

namespace {

// An action taken from the queue, with the game time at which its delay will have passed.
struct Pending {
  WaitingAction action;
  uint32_t nDue;
};

class GoalTest : public ::testing::Test {
protected:
  // Items shown by the actions that ran: id and game time.
  static inline std::vector<std::pair<int32_t, uint32_t>> s_Shown;

  void SetUp() override {
    Reset();
    s_Shown.clear();
  }
  void TearDown() override { Reset(); }

  // Puts back every global the goals read or the tests change, so that no count, time or flag
  // passes from one test to the next.
  static void Reset() {
    g_GoalMgr.Clear();
    g_LevelStats.Clear();
    g_LevelMgr = CLevelMgr{};
    g_PlaySubState = 0;
    g_bLevelDecided = 0;
    g_bRetry = 0;
    g_LevelTimeLeft = 0;
    g_dwGameTime = 0;
  }

  // Frames of 16 ms on the game clock for ms: the goals update every frame and the actions they
  // queued run once their delay has passed (17 the thank-you; 5, showing an item, is noted).
  void RunFor(uint32_t ms) {
    // Whole frames are run, so the clock may end past the requested time: from 0, RunFor(8990)
    // stops at 8992, after 562 frames.
    const uint32_t until = g_dwGameTime + ms;
    while (g_dwGameTime < until) {
      g_dwGameTime += 16;
      // Actions a test queued between runs are taken before the update, and those the update
      // queues are taken after it, so both can fire in this frame once due.
      TakeQueued();
      g_GoalMgr.Update();
      TakeQueued();
      // The predicate acts as well as answers. That works because firing an action doesn't change
      // m_Pending: anything it queues goes to the manager's queue and is taken on the next frame.
      std::erase_if(m_Pending, [](const Pending& pending) { return Fire(pending); });
    }
  }

  // The queue itself is not run here: what waits in it moves to m_Pending, which RunFor fires.
  void TakeQueued() {
    for (const WaitingAction& action : WaitingActions()) {
      // The delay counts from the moment of taking, not of queueing, so an action taken a frame
      // late also becomes due a frame late.
      m_Pending.push_back({action, g_dwGameTime + action.nDelay});
    }
    g_ActionMgr.Clear();
  }

  // Answers whether the entry is finished with. Due actions of other types also return true, so
  // they leave the list without any effect.
  static bool Fire(const Pending& pending) {
    if (g_dwGameTime < pending.nDue) {
      return false;
    }
    if (pending.action.nType == 17) {
      g_GoalMgr.PostThankYou();
    } else if (pending.action.nType == 5) {
      s_Shown.push_back({pending.action.nParam1, g_dwGameTime});
    }
    return true;
  }

  static void LoadGoals(const std::vector<SavedGoal>& goals, SavedHeader header = {}) {
    const std::vector<uint8_t> bytes = GoalSection(goals, header);
    // A successful load returns the position behind the last byte it read, so this also proves the
    // section was consumed whole.
    ASSERT_EQ(g_GoalMgr.Load(bytes.data(), bytes.data() + bytes.size()),
              bytes.data() + bytes.size());
  }

  std::vector<uint8_t> Saved() const {
    // The buffer is larger than a full list needs, and the result is cut to the bytes written. A
    // failed save gives an empty vector.
    std::vector<uint8_t> bytes(1024);
    uint8_t* end = g_GoalMgr.Save(bytes.data(), bytes.data() + bytes.size());
    bytes.resize(end != nullptr ? static_cast<size_t>(end - bytes.data()) : 0);
    return bytes;
  }

  // A Delivery level of 200 s with a special order for shape 15, five pieces.
  void StartSpecialLevel() {
    g_LevelMgr.m_bSpecialOrderFlag = true;
    g_LevelMgr.m_nSpecialShape = 15;
    g_LevelMgr.m_nSpecialTarget = 5;
    g_LevelMgr.m_nTimeLimit = 200;
    // The limit above is in seconds and the time left in milliseconds, so the level starts with
    // all of its time.
    g_LevelTimeLeft = 200000;
    g_GoalMgr.SetupLevel();
    // Taken while the game time is still 0, so that the due times equal the delays.
    TakeQueued();
    g_PlaySubState = kPlaySubStatePlay;
  }

  RecordingLinks m_Links;
  std::vector<Pending> m_Pending;
};

// Arguments for a goal's setup, whether they are accepted, and the target and parameter it must
// hold afterwards.
struct SetupCase {
  const char* name;
  int32_t nType;
  int32_t nTarget;
  int32_t nParam;
  bool bAccepted;
  int32_t nWantTarget;
  int32_t nWantParam;
};

class GoalSetup : public ::testing::TestWithParam<SetupCase> {};

TEST_P(GoalSetup, RefusesOrAdjusts) {
  const SetupCase& c = GetParam();
  std::unique_ptr<CGoalBase> goal = CGoalMgr::CreateGoal(c.nType);
  auto* param = dynamic_cast<CGoalParam*>(goal.get());
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(param->Setup(c.nTarget, c.nParam), c.bAccepted);
  EXPECT_EQ(param->GetTarget(), c.nWantTarget);
  EXPECT_EQ(param->GetParam(), c.nWantParam);
  // The last count stays at -1 whether or not the setup is accepted, which tells a goal never
  // updated from one that counted 0.
  EXPECT_EQ(param->GetLastCount(), -1);
}

// A target of 0 and a shape of 0 are raised to 1, while negative values are refused. The highest
// shape is 19 and the highest colour 8, and a refused goal keeps 0 in both fields.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoalSetup,
    ::testing::Values(SetupCase{"shape target 0", kGoalShape, 0, 15, true, 1, 15},
                      SetupCase{"shape 0", kGoalShape, 4, 0, true, 4, 1},
                      SetupCase{"shape 19", kGoalShape, 4, 19, true, 4, 19},
                      SetupCase{"shape 20", kGoalShape, 4, 20, false, 0, 0},
                      SetupCase{"negative target", kGoalCargo, -1, 2, false, 0, 0},
                      SetupCase{"negative colour", kGoalUnit, 3, -2, false, 0, 0},
                      SetupCase{"cargo colour 8", kGoalCargo, 3, 8, true, 3, 8},
                      SetupCase{"cargo colour 9", kGoalCargo, 3, 9, false, 0, 0},
                      SetupCase{"unit colour 9", kGoalUnit, 3, 9, false, 0, 0}),
    ZanNameFromLabel{});

TEST(GoalTypes, CreateGoalKnowsFourTypes) {
  for (int32_t type = 0; type <= 3; ++type) {
    ASSERT_NE(CGoalMgr::CreateGoal(type), nullptr);
    EXPECT_EQ(CGoalMgr::CreateGoal(type)->GetType(), type);
  }
  EXPECT_EQ(CGoalMgr::CreateGoal(4), nullptr);
  EXPECT_EQ(CGoalMgr::CreateGoal(-1), nullptr);
}

// An update returns true only when the goal turns complete or open again, not when its count
// merely moves.
TEST_F(GoalTest, UpdateAnswersOnlyChanges) {
  CGoalShape goal;
  ASSERT_TRUE(goal.Setup(2, 15));
  EXPECT_FALSE(goal.Update(true));
  EXPECT_EQ(goal.GetLastCount(), 0);
  g_LevelStats.m_ShapePlaced[15] = 1;
  // No update has run since the count became 1, so this answer comes from the level stats and not
  // from the last count.
  EXPECT_TRUE(goal.IsOneAway());
  EXPECT_FALSE(goal.Update(true));
  g_LevelStats.m_ShapePlaced[15] = 2;
  EXPECT_TRUE(goal.Update(true));
  EXPECT_TRUE(goal.IsComplete());
  EXPECT_FALSE(goal.Update(false));
  // A count can fall again, and a completed goal then has to reopen and report the change.
  g_LevelStats.m_ShapePlaced[15] = 0;
  EXPECT_TRUE(goal.Update(false));
  EXPECT_FALSE(goal.IsComplete());
}

// Cargo 2 (one away), shape 15 (open), cargo 2 again, shape 17 (met), unit 4: the first goal of
// a colour decides the colour step; the first open shape goal the shape step.
TEST_F(GoalTest, QueriesOverAMixedList) {
  // The counts are set before loading because the load itself updates the goals and sets their
  // complete flags.
  g_LevelStats.m_ColourPlaced[2] = 2;
  g_LevelStats.m_ShapePlaced[17] = 3;
  g_LevelStats.m_ShapePlaced[15] = 3;
  LoadGoals({{kGoalCargo, 3, 2}, {kGoalShape, 4, 15}, {kGoalCargo, 9, 2}, {kGoalShape, 2, 17},
             {kGoalUnit, 10, 4}});
  EXPECT_EQ(g_GoalMgr.GetCount(), 5);
  EXPECT_TRUE(g_GoalMgr.GetGoal(3)->IsComplete());
  EXPECT_TRUE(g_GoalMgr.IsColourGoalStep(2));
  EXPECT_TRUE(g_GoalMgr.IsColourGoalStep(4));
  EXPECT_FALSE(g_GoalMgr.IsColourGoalStep(3));
  EXPECT_TRUE(g_GoalMgr.IsColourWanted(2));
  EXPECT_TRUE(g_GoalMgr.IsColourWanted(4));
  EXPECT_FALSE(g_GoalMgr.IsColourWanted(1));
  EXPECT_TRUE(g_GoalMgr.IsShapeGoalStep(15));
  EXPECT_FALSE(g_GoalMgr.IsShapeGoalStep(17));
  EXPECT_EQ(g_GoalMgr.FindShapeGoal(), g_GoalMgr.GetGoal(1));
  EXPECT_TRUE(g_GoalMgr.HasOpenShapeGoal());
  EXPECT_FALSE(g_GoalMgr.AreAllComplete());
  // The list ends with a unit goal, and the answer is 0 although it holds shape goals; the second
  // list ends with shape 17 and answers 17.
  EXPECT_EQ(g_GoalMgr.GetNewestShapeGoalShape(), 0);

  g_LevelStats.m_ColourPlaced[2] = 3;
  g_LevelStats.m_ShapePlaced[15] = 4;
  // Loading replaces the earlier list. Cargo 2 now has its 3 and shape 15 its 4, so nothing is
  // left open.
  LoadGoals({{kGoalCargo, 3, 2}, {kGoalShape, 4, 15}, {kGoalShape, 2, 17}});
  EXPECT_FALSE(g_GoalMgr.IsColourGoalStep(2));
  EXPECT_FALSE(g_GoalMgr.IsColourWanted(2));
  EXPECT_FALSE(g_GoalMgr.HasOpenShapeGoal());
  EXPECT_TRUE(g_GoalMgr.HasShapeGoal());
  EXPECT_TRUE(g_GoalMgr.AreAllComplete());
  EXPECT_EQ(g_GoalMgr.GetNewestShapeGoalShape(), 17);
}

TEST_F(GoalTest, NoGoalsAreNeverAllComplete) {
  EXPECT_FALSE(g_GoalMgr.AreAllComplete());
  EXPECT_FALSE(g_GoalMgr.HasShapeGoal());
  EXPECT_EQ(g_GoalMgr.GetNewestShapeGoalShape(), 0);
}

TEST_F(GoalTest, SpecialItemShowsNineSecondsAfterTheIntro) {
  StartSpecialLevel();
  ASSERT_EQ(g_GoalMgr.GetCount(), 1);
  EXPECT_EQ(g_GoalMgr.GetNewestShapeGoalShape(), 15);
  EXPECT_EQ(g_GoalMgr.GetGoal(0)->GetTarget(), 5);
  ASSERT_EQ(m_Pending.size(), 1u);
  EXPECT_EQ(m_Pending[0].action, (WaitingAction{5, 3, 0, 9000}));
  RunFor(8990);
  EXPECT_TRUE(s_Shown.empty());
  // The frames at 9008 and 9024 are run here, and the action due at 9000 fires on the first of
  // them, less than one frame late.
  RunFor(20);
  ASSERT_EQ(s_Shown.size(), 1u);
  EXPECT_EQ(s_Shown[0].first, 3);
  EXPECT_GE(s_Shown[0].second, 9000u);
  EXPECT_LT(s_Shown[0].second, 9016u);
  ASSERT_TRUE(g_GoalMgr.CreateSpecialGoal());
  // The queue was emptied by the frames above, so it holds just the new goal's action, with a
  // delay 2000 longer than the first.
  EXPECT_EQ(WaitingActions(), (std::vector<WaitingAction>{{5, 3, 0, 11000}}));
}

TEST_F(GoalTest, ASixthGoalIsRefused) {
  // Every goal is for the same shape, so repeated shapes are allowed and only the number of goals
  // ends the loop.
  g_LevelMgr.m_nSpecialShape = 13;
  for (int32_t i = 0; i < CGoalMgr::kMaxGoals; ++i) {
    ASSERT_TRUE(g_GoalMgr.CreateSpecialGoal());
  }
  EXPECT_FALSE(g_GoalMgr.CreateSpecialGoal());
  EXPECT_EQ(g_GoalMgr.GetCount(), CGoalMgr::kMaxGoals);
}

TEST_F(GoalTest, AnUnchosenShapeIsDrawnAndARetryKeepsTheGoal) {
  g_LevelMgr.m_bSpecialOrderFlag = true;
  g_LevelMgr.m_nSpecialTarget = 6;
  ZanSeedRand(9);
  // The expected draw lies between 13 and 19. Seeding again with the same number makes the level
  // set-up draw the same value.
  const int32_t shape = ZanRand() % 7 + 13;
  ZanSeedRand(9);
  g_GoalMgr.SetupLevel();
  ASSERT_EQ(g_GoalMgr.GetNewestShapeGoalShape(), shape);
  g_GoalMgr.KeepForRetry();
  g_LevelMgr.m_nSpecialTarget = 2;
  // Picks the next shape in the range, wrapping at its end: 13 gives 14, and 19 gives 13 + 7 % 7 =
  // 13. It always differs from the drawn shape, so a retry that read the level again would be
  // noticed.
  g_LevelMgr.m_nSpecialShape = 13 + (shape - 12) % 7;
  g_bRetry = 1;
  g_GoalMgr.SetupLevel();
  EXPECT_EQ(g_GoalMgr.GetNewestShapeGoalShape(), shape);
  EXPECT_EQ(g_GoalMgr.GetGoal(0)->GetTarget(), 6);
}

TEST_F(GoalTest, ALevelWithoutAnOrderHasNoGoal) {
  g_LevelMgr.m_bSpecialOrderFlag = false;
  g_GoalMgr.SetupLevel();
  EXPECT_EQ(g_GoalMgr.GetCount(), 0);
  EXPECT_TRUE(WaitingActions().empty());
}

// The reminder waits for less than 60 % of the time and more than two pieces to go, and is
// tried again each frame while the monitors refuse it.
TEST_F(GoalTest, ReminderBelowSixtyPercentRetriedWhileRefused) {
  StartSpecialLevel();
  // Exactly 60 percent of 200 seconds, which is not yet below the limit; one millisecond less is.
  g_LevelTimeLeft = 120000;
  g_GoalMgr.Update();
  EXPECT_TRUE(m_Links.reminders.empty());
  g_LevelTimeLeft = 119999;
  m_Links.bMonitorsAccept = false;
  g_GoalMgr.Update();
  g_GoalMgr.Update();
  // The double also records refused attempts, so two refusals count as two. The accepted third is
  // the last, although another update follows it.
  EXPECT_EQ(m_Links.reminders.size(), 2u);
  m_Links.bMonitorsAccept = true;
  g_GoalMgr.Update();
  g_GoalMgr.Update();
  EXPECT_EQ(m_Links.reminders.size(), 3u);
}

TEST_F(GoalTest, NoReminderWithTwoPiecesToGo) {
  StartSpecialLevel();
  g_LevelTimeLeft = 1000;
  // Three of five pieces are placed, which leaves two, while the time is far below 60 percent.
  // Only the piece rule can hold the reminder back.
  g_LevelStats.m_ShapePlaced[15] = 3;
  g_GoalMgr.Update();
  EXPECT_TRUE(m_Links.reminders.empty());
}

// The completing frame queues three thank-you actions and one splash. The monitors refuse the
// first, take the second, and the third posts nothing.
TEST_F(GoalTest, OneThankYouForThreeActions) {
  StartSpecialLevel();
  RunFor(1000);
  g_LevelStats.m_ShapePlaced[15] = 5;
  m_Links.bMonitorsAccept = false;
  // One frame is enough for the update to see the fifth piece and complete the goal.
  RunFor(16);
  EXPECT_TRUE(g_GoalMgr.GetGoal(0)->IsComplete());
  EXPECT_TRUE(g_GoalMgr.IsSpecialDone());
  EXPECT_EQ(m_Links.nSplashes, 1);
  RunFor(5000);
  EXPECT_EQ(m_Links.thankYous.size(), 1u);
  m_Links.bMonitorsAccept = true;
  // Long enough for the other two thank-you actions and for the item action due at 9000, so the
  // pending list must end up empty.
  RunFor(12000);
  EXPECT_EQ(m_Links.thankYous.size(), 2u);
  EXPECT_TRUE(m_Pending.empty());
  EXPECT_EQ(m_Links.nSplashes, 1);
}

TEST_F(GoalTest, NoThankYouAfterPlay) {
  StartSpecialLevel();
  g_LevelStats.m_ShapePlaced[15] = 5;
  RunFor(1000);
  // The actions were queued during play but are not yet due. They still fire and leave the list,
  // but the changed play state keeps them from posting.
  g_PlaySubState = 5;
  RunFor(20000);
  EXPECT_TRUE(m_Links.thankYous.empty());
  EXPECT_TRUE(m_Pending.empty());
}

// Once the level is decided an update changes nothing, so the goal stays open even with its count
// reached.
TEST_F(GoalTest, GoalsStandStillOnceTheLevelIsDecided) {
  StartSpecialLevel();
  g_bLevelDecided = 1;
  g_LevelStats.m_ShapePlaced[15] = 5;
  g_GoalMgr.Update();
  EXPECT_FALSE(g_GoalMgr.GetGoal(0)->IsComplete());
  EXPECT_EQ(m_Links.nSplashes, 0);
}

TEST_F(GoalTest, ALoadedCompleteListShowsNoSplash) {
  g_PlaySubState = kPlaySubStatePlay;
  g_LevelStats.m_ShapePlaced[15] = 5;
  // The special order is loaded as already done, so neither the load nor the next update may
  // celebrate it again.
  LoadGoals({{kGoalShape, 5, 15}}, {.bSpecialDone = true});
  EXPECT_TRUE(g_GoalMgr.GetGoal(0)->IsComplete());
  EXPECT_EQ(g_GoalMgr.GetGoal(0)->GetLastCount(), 5);
  g_GoalMgr.Update();
  EXPECT_EQ(m_Links.nSplashes, 0);
  EXPECT_TRUE(WaitingActions().empty());
}

TEST_F(GoalTest, SectionSavesWhatItLoaded) {
  g_LevelStats.m_ColourPlaced[2] = 1;
  const std::vector<uint8_t> bytes =
      GoalSection({{kGoalNone, 0, 0}, {kGoalCargo, 3, 2}, {kGoalShape, 4, 15, true}},
                  {.bReminderPosted = true});
  ASSERT_NE(g_GoalMgr.Load(bytes.data(), bytes.data() + bytes.size()), nullptr);
  // The load's update refreshes the last counts and the complete flags: a goal of nothing is
  // met at once, the shape goal is not.
  std::vector<uint8_t> expected = bytes;
  // Each saved goal is a 4-byte type and a body whose first field is the complete flag and whose
  // last count lies 20 bytes in. The body of a goal of nothing takes 24 bytes, the cargo goal's
  // 28.
  expected[CGoalMgr::kHeaderSize + 4] = 1;
  constexpr size_t kCargoAt = CGoalMgr::kHeaderSize + 4 + 24 + 4;
  constexpr size_t kShapeAt = kCargoAt + 28 + 4;
  ZanStoreLe32(&expected[CGoalMgr::kHeaderSize + 4 + 20], 0);
  ZanStoreLe32(&expected[kCargoAt + 20], 1);
  // The shape goal was stored as complete but no piece is placed, so the load must clear the flag.
  ZanStoreLe32(&expected[kShapeAt], 0);
  ZanStoreLe32(&expected[kShapeAt + 20], 0);
  EXPECT_EQ(Saved(), expected);
  // Saving twice has to give the same bytes, so a save may not change the goals.
  EXPECT_EQ(Saved(), Saved());
}

struct RefusalCase {
  const char* name;
  int32_t nCount;
  int32_t nType;
};

class GoalRefusals : public GoalTest, public ::testing::WithParamInterface<RefusalCase> {};

// Refused sections leave the goals as they were, with a line naming the section.
TEST_P(GoalRefusals, RefusedSectionsLeaveTheGoals) {
  const RefusalCase& c = GetParam();
  StartSpecialLevel();
  const std::vector<uint8_t> before = Saved();
  std::vector<SavedGoal> goals(5, SavedGoal{kGoalShape, 3, 14});
  // The fifth goal carries the type under test, so four good goals are read before an unknown type
  // is met. The list must still be unchanged afterwards.
  goals[4].nType = c.nType;
  // A sixth goal is really present in the bytes, so a count of six is refused for its size and not
  // for missing data.
  goals.push_back({kGoalShape, 3, 14});
  const std::vector<uint8_t> bytes = GoalSection(goals, {.nCount = c.nCount});
  // The capture has to exist before the load, or the refusal's line would be missed.
  LogCapture log;
  EXPECT_EQ(g_GoalMgr.Load(bytes.data(), bytes.data() + bytes.size()), nullptr);
  EXPECT_NE(log.Text().find("g_GoalMgr"), std::string::npos);
  EXPECT_EQ(Saved(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoalRefusals,
                         ::testing::Values(RefusalCase{"six goals", 6, kGoalShape},
                                           RefusalCase{"negative count", -1, kGoalShape},
                                           RefusalCase{"unknown type", 5, 4}),
                         ZanNameFromLabel{});

TEST_F(GoalTest, EveryShorterEndFailsAndLeavesTheGoals) {
  StartSpecialLevel();
  const std::vector<uint8_t> before = Saved();
  const std::vector<uint8_t> bytes = GoalSection({{kGoalCargo, 3, 2}, {kGoalShape, 4, 15}});
  // Every cut from no bytes to one short of the whole must fail, including cuts between two goals
  // that leave the earlier ones intact.
  for (size_t length = 0; length < bytes.size(); ++length) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length));
    ASSERT_EQ(g_GoalMgr.Load(cut.data(), cut.data() + cut.size()), nullptr) << length;
  }
  EXPECT_EQ(Saved(), before);
  // Saving is held to the same rule: a buffer even one byte too small returns null.
  for (size_t length = 0; length < before.size(); ++length) {
    std::vector<uint8_t> out(length);
    ASSERT_EQ(g_GoalMgr.Save(out.data(), out.data() + out.size()), nullptr) << length;
  }
}

TEST_F(GoalTest, TimeLeftPercentOfExtremeValues) {
  // A limit of 0 would make a zero divisor; the answer is then the time left itself, 50.
  g_LevelMgr.m_nTimeLimit = 0;
  g_LevelTimeLeft = 50;
  EXPECT_EQ(CGoalMgr::GetLevelTimeLeftPercent(), 50);
  g_LevelMgr.m_nTimeLimit = INT32_MAX;
  g_LevelTimeLeft = UINT32_MAX;
  EXPECT_EQ(CGoalMgr::GetLevelTimeLeftPercent(), 0);
  // With a limit of one second, 4294967295 ms is 429496729.5 percent, truncated. Multiplying by
  // 100 in 32 bits would overflow before reaching it.
  g_LevelMgr.m_nTimeLimit = 1;
  EXPECT_EQ(CGoalMgr::GetLevelTimeLeftPercent(), 429496729);
}

}  // namespace
