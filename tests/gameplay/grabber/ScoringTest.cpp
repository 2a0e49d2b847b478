/*
 * Checks what a placement pays and which message and waiting action it causes, by calling
 * ScorePlacement() directly on a held piece. That skips the fit test and lets each case choose the
 * placement kind itself. The parameterised test sets streak, powerup, bonus table and goals before
 * the call, then recomputes the expected points independently. The single tests cover goal
 * priority, the score cap and a multiplier below one.
 */
#include <string>
#include <vector>

#include "gameplay/goal/GoalBase.h"
#include "gameplay/grabber/GrabberFixture.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/player/Player.h"
#include "support/LevelState.h"
#include "support/PowerupsInPlay.h"
#include "support/TestNames.h"
#include "support/WaitingActions.h"

namespace {

enum class Goal { None, Colour, Shape };

struct ScoreCase {
  std::string name;
  int32_t kind;
  int32_t multiplier;
  Goal goal;
  bool goalsEarned;
};

// Crosses three kinds, two multipliers and three goals into 18 cases, then adds two where a goal
// is met but its bonus is worth 0.
std::vector<ScoreCase> ScoreCases() {
  std::vector<ScoreCase> cases;
  for (const int32_t kind : {0, 1, 2}) {
    for (const int32_t multiplier : {1, 3}) {
      for (const Goal goal : {Goal::None, Goal::Colour, Goal::Shape}) {
        const char* goalName =
            goal == Goal::None ? "NoGoal" : (goal == Goal::Colour ? "ColourStep" : "ShapeStep");
        cases.push_back(
            {"Kind" + std::to_string(kind) + "Profit" + std::to_string(multiplier) + goalName, kind,
             multiplier, goal, true});
      }
    }
  }
  // Goal bonuses not yet earned are worth 0: the monitor still shows the goal's kind and amount.
  cases.push_back({"Kind1Profit1ColourStepWorthNothing", 1, 1, Goal::Colour, false});
  cases.push_back({"Kind2Profit3ShapeStepWorthNothing", 2, 3, Goal::Shape, false});
  return cases;
}

class ScoringTest : public GrabberTest, public ::testing::WithParamInterface<ScoreCase> {};

// A DOUBLE (10 points) with a touch streak of 2 at progress level 3. Delivery's table pays a
// touch bonus of 25 + 5 for the streak's step, 250 for a compartment and goal bonuses of 100
// (cargo) and 250 (shape); Relax's pays the same but no goal bonuses.
TEST_P(ScoringTest, PointsBonusesAndMessagesFollowTheKindTheProfitAndTheGoal) {
  const ScoreCase& c = GetParam();
  Start();
  g_Player.SetTouchStreak(2);
  PowerupsInPlay powerups;
  // With a multiplier of 1 no powerup runs at all, so the plain score is covered too.
  if (c.multiplier > 1) {
    powerups.RunProfit(5000, c.multiplier - 1);
  }
  if (c.goalsEarned) {
    g_FeatureMgr.SetDeliveryDefaults();
  } else {
    g_FeatureMgr.SetRelaxDefaults();
  }
  if (c.goal == Goal::Colour) {
    ASSERT_TRUE(LevelState::SetGoals({{kGoalUnit, 5, kColourGreen}}));
  } else if (c.goal == Goal::Shape) {
    ASSERT_TRUE(LevelState::SetGoals({{kGoalShape, 1, kShapeDouble}}));
  }
  CPieceInst* piece = Hold(kColourGreen, kShapeDouble);
  g_PieceGrabber.ScorePlacement(m_pShip, piece, c.kind);
  const int64_t b = c.kind == 0 ? 0 : (c.kind == 1 ? 30 : 250);
  const int64_t earned = c.goal == Goal::Colour ? 100 : 250;
  const int64_t g = c.goal == Goal::None || !c.goalsEarned ? 0 : earned;
  // Kind 1 with multiplier 3 and a colour goal gives 3 * (10 + 30) + 3 * 100 = 420.
  const int64_t points = c.multiplier * (10 + b) + c.multiplier * g;
  EXPECT_EQ(g_Player.GetScore(), points);
  EXPECT_EQ(g_Player.GetShippingTotal(), points);
  // A goal takes over the message though both bonuses are paid: the 420 case shows 300. If the
  // shown bonus is 0 the message carries all points instead, such as 40 for kind 1 with a
  // worthless colour goal.
  const int64_t shown = c.goal != Goal::None ? c.multiplier * g : c.multiplier * b;
  const int32_t kind = c.goal == Goal::Colour ? 4 : (c.goal == Goal::Shape ? 5 : c.kind);
  ASSERT_EQ(Links().posts.size(), 1u);
  EXPECT_EQ(Links().posts[0],
            (RecordingLinks::Post{kind, kColourGreen,
                                  static_cast<int32_t>(shown != 0 ? shown : points)}));
  const std::vector<WaitingAction> sounds = WaitingActions(2);
  if (c.goal == Goal::None) {
    EXPECT_TRUE(sounds.empty());
  } else {
    // The goal's action is queued even when its bonus is worth 0.
    EXPECT_EQ(sounds, (std::vector<WaitingAction>{{2, c.goal == Goal::Colour ? 7 : 8, 0, 250}}));
  }
  EXPECT_FALSE(g_PieceGrabber.IsHolding());
  EXPECT_TRUE(m_pShip->m_bPiecesDirty);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScoringTest, ::testing::ValuesIn(ScoreCases()), ZanNameFromLabel());

TEST_F(GrabberTest, TheColourGoalWinsOverTheShapeGoal) {
  Start();
  // The shape goal is listed first, so the colour goal cannot win by order.
  ASSERT_TRUE(LevelState::SetGoals({{kGoalShape, 1, kShapeDouble}, {kGoalUnit, 5, kColourBlue}}));
  g_PieceGrabber.ScorePlacement(m_pShip, Hold(kColourBlue, kShapeDouble), 0);
  ASSERT_EQ(Links().posts.size(), 1u);
  EXPECT_EQ(Links().posts[0].nKind, 4);
}

TEST_F(GrabberTest, TheScoreStopsAtItsCapWhileTheTotalGrows) {
  Start();
  // Only 5 of the 10 points fit under the cap, while the shipping total takes all 10.
  LevelState::SetScore(CPieceGrabber::kMaxScore - 5);
  g_PieceGrabber.ScorePlacement(m_pShip, Hold(kColourBlue, kShapeDouble), 0);
  EXPECT_EQ(g_Player.GetScore(), CPieceGrabber::kMaxScore);
  EXPECT_EQ(g_Player.GetShippingTotal(), 10);
}

TEST_F(GrabberTest, AMultiplierBelowOneCountsAsOne) {
  Start();
  PowerupsInPlay powerups;
  powerups.RunProfit(5000);
  // Used as it stands, an amount of 0 would wipe out the triple's 25 points.
  powerups[CPowerup::kProfit].m_nAmount = 0;
  g_PieceGrabber.ScorePlacement(m_pShip, Hold(kColourBlue, kShapeTriple), 0);
  EXPECT_EQ(g_Player.GetScore(), 25);
}

}  // namespace
