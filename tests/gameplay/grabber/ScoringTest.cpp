#include <string>
#include <vector>

#include "gameplay/grabber/GrabberFixture.h"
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
  int32_t goalBonus;
};

std::vector<ScoreCase> ScoreCases() {
  std::vector<ScoreCase> cases;
  for (const int32_t kind : {0, 1, 2}) {
    for (const int32_t multiplier : {1, 3}) {
      for (const Goal goal : {Goal::None, Goal::Colour, Goal::Shape}) {
        const char* goalName =
            goal == Goal::None ? "NoGoal" : (goal == Goal::Colour ? "ColourStep" : "ShapeStep");
        cases.push_back(
            {"Kind" + std::to_string(kind) + "Profit" + std::to_string(multiplier) + goalName, kind,
             multiplier, goal, 500});
      }
    }
  }
  // Goal bonuses not yet earned are worth 0: the monitor still shows the goal's kind and amount.
  cases.push_back({"Kind1Profit1ColourStepWorthNothing", 1, 1, Goal::Colour, 0});
  cases.push_back({"Kind2Profit3ShapeStepWorthNothing", 2, 3, Goal::Shape, 0});
  return cases;
}

class ScoringTest : public GrabberTest, public ::testing::WithParamInterface<ScoreCase> {};

// A DOUBLE (10 points) with a touch streak of 2 (touch bonus 20), a compartment bonus of 200
// and goal bonuses of 500 unless the case says otherwise.
TEST_P(ScoringTest, PointsBonusesAndMessagesFollowTheKindTheProfitAndTheGoal) {
  const ScoreCase& c = GetParam();
  Start();
  Links().nStreak = 2;
  PowerupsInPlay powerups;
  if (c.multiplier > 1) {
    powerups.RunProfit(5000, c.multiplier - 1);
  }
  Links().nBonusValue = c.goalBonus;
  Links().nColourGoalStep = c.goal == Goal::Colour ? kColourGreen : -1;
  Links().nShapeGoalStep = c.goal == Goal::Shape ? kShapeDouble : -1;
  CPieceInst* piece = Hold(kColourGreen, kShapeDouble);
  g_PieceGrabber.ScorePlacement(m_pShip, piece, c.kind);
  const int64_t b = c.kind == 0 ? 0 : (c.kind == 1 ? 20 : 200);
  const int64_t g = c.goal == Goal::None ? 0 : c.goalBonus;
  const int64_t points = c.multiplier * (10 + b) + c.multiplier * g;
  EXPECT_EQ(Links().nScore, points);
  EXPECT_EQ(Links().nShippingTotal, points);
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
    EXPECT_EQ(sounds, (std::vector<WaitingAction>{{2, c.goal == Goal::Colour ? 7 : 8, 0, 250}}));
  }
  EXPECT_FALSE(g_PieceGrabber.IsHolding());
  EXPECT_TRUE(m_pShip->m_bPiecesDirty);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScoringTest, ::testing::ValuesIn(ScoreCases()), ZanNameFromLabel());

TEST_F(GrabberTest, TheColourGoalWinsOverTheShapeGoal) {
  Start();
  Links().nColourGoalStep = kColourBlue;
  Links().nShapeGoalStep = kShapeDouble;
  g_PieceGrabber.ScorePlacement(m_pShip, Hold(kColourBlue, kShapeDouble), 0);
  ASSERT_EQ(Links().posts.size(), 1u);
  EXPECT_EQ(Links().posts[0].nKind, 4);
}

TEST_F(GrabberTest, TheScoreStopsAtItsCapWhileTheTotalGrows) {
  Start();
  Links().nScore = CPieceGrabber::kMaxScore - 5;
  g_PieceGrabber.ScorePlacement(m_pShip, Hold(kColourBlue, kShapeDouble), 0);
  EXPECT_EQ(Links().nScore, CPieceGrabber::kMaxScore);
  EXPECT_EQ(Links().nShippingTotal, 10);
}

TEST_F(GrabberTest, AMultiplierBelowOneCountsAsOne) {
  Start();
  PowerupsInPlay powerups;
  powerups.RunProfit(5000);
  powerups[CPowerup::kProfit].m_nAmount = 0;
  g_PieceGrabber.ScorePlacement(m_pShip, Hold(kColourBlue, kShapeTriple), 0);
  EXPECT_EQ(Links().nScore, 25);
}

}  // namespace
