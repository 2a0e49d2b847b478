/*
 * Checks which colour and shape the piece belt deals, both as fixed sequences for one seed and as
 * rules that hold over thousands of spawns. A test builds a PlaySim, starts a level with a seed
 * and usually spawns pieces one at a time through SpawnOne, which reads the newest belt entry.
 * Belt, ships, feature unlocks, mode and level are globals the tests share with the code under
 * test, so the order of set-up, level start and seeding decides what is dealt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/belt/PieceColors.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/ship/ShipInst.h"
#include "foundation/util/ZanRandom.h"
#include "support/PlaySim.h"
#include "support/TestNames.h"

namespace {

struct Dealt {
  int32_t colour;
  int32_t shape;
};

// One more piece spawned; the belt keeps at most the newest `keep`.
Dealt SpawnOne(size_t keep) {
  g_PieceBeltMgr.SpawnPiece();
  const CPieceInst* piece = g_PieceBeltMgr.GetEntries().back().m_pPiece;
  // Copied before the trimming and the purge, so the result does not depend on the piece still
  // existing. With keep at 1 or more the loop takes only older pieces from the front; at 0 it
  // would remove the new one as well.
  const Dealt dealt{piece->m_nColour, piece->m_nShape};
  while (g_PieceBeltMgr.GetEntries().size() > keep) {
    g_PieceBeltMgr.RemovePiece(g_PieceBeltMgr.GetEntries().front().m_pPiece);
  }
  g_PieceMgr.PurgeUnused();
  return dealt;
}

struct TableCase {
  const char* name;
  int32_t mode;
  int32_t level;
  // Unlocking it adds shape 12 to the round: the first eleven pieces of DeliveryRectangle show
  // each shape from 2 to 12 once, where DeliveryLevel1 shows 2 to 11 in its first ten.
  bool rectangle;
  bool colourCheat;
  bool doubleCheat;
  bool shapeGoal;
  int32_t fill;  // percent of the docked ship's hold filled; -1 for no ship
  const char* expected;
};

class SpawnTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(SpawnTableTest, TheFirstTwentyPiecesArePinned) {
  const TableCase& c = GetParam();
  PlaySim sim;
  if (c.rectangle) {
    g_FeatureMgr.SetUnlockLevel(CPieceBeltMgr::kRectangleUnlock, 1);
  }
  sim.Links().bColourCheat = c.colourCheat;
  sim.Links().bDoubleCheat = c.doubleCheat;
  if (c.shapeGoal) {
    ASSERT_TRUE(LevelState::SetGoals({{kGoalShape, 5, kShapeBigZig}}));
  }
  // The rows with mode 0 and state -1 deal no special (colour 8), while the ShapeGoal row, with
  // state 1, deals four. The rows with mode 1 get specials at -1 too.
  sim.Links().nGoalItemState = c.shapeGoal ? 1 : -1;
  sim.StartLevel(c.mode, c.level, 42);
  if (c.fill >= 0) {
    CShipInst* ship = sim.DockShip();
    ASSERT_NE(ship, nullptr);
    CargoGrid& hold = ship->m_LiveHold;
    // The share is taken of the cells empty in the initial hold, and the integer division rounds
    // down: 50 empty cells at 95 percent give 47 to fill.
    const int32_t empty = ship->m_InitialHold.CountCells(kCargoEmpty);
    int32_t toFill = empty * c.fill / 100;
    for (int32_t i = 0; i < hold.Width() * hold.Height() && toFill > 0; ++i) {
      // The index runs row by row: in a hold 8 wide, 10 is column 2 of row 1. Cells that are not
      // empty are passed over without using up toFill, so the filled part grows from row 0
      // onwards.
      if (hold.GetCell(i % hold.Width(), i / hold.Width()) == kCargoEmpty) {
        hold.SetCell(i % hold.Width(), i / hold.Width(), kCargoFilled);
        --toFill;
      }
    }
    // Done after the hold is filled, so the pinned pieces are all chosen with this hold in place,
    // and seeding again makes them independent of random numbers drawn while the ship docked.
    g_PieceBeltMgr.Reset();
    ZanSeedRand(42);
  }
  std::string dealt;
  for (int32_t i = 0; i < 20; ++i) {
    // From the thirteenth piece on, the oldest leaves the belt with each spawn, so the later
    // pieces are chosen with twelve on the belt.
    const Dealt piece = SpawnOne(12);
    dealt += (i != 0 ? " " : "") + std::to_string(piece.colour) + "/" + std::to_string(piece.shape);
  }
  EXPECT_EQ(dealt, c.expected);
}

// Each expected entry is colour/shape. RelaxLevel5 and RelaxLevel30 differ in the level alone and
// agree except at the eleventh piece (8/17 against 8/13) and the twentieth (2/5 against 8/19). In
// ShapeGoal the ten ordinary pieces after the first special still hold each shape from 2 to 11
// once, so a special uses nothing from the round. DoubleCheat favours shape 2 without forcing it:
// fifteen of twenty. A change to the number or order of random draws shifts these strings even
// when the rules still hold.
INSTANTIATE_TEST_SUITE_P(
    Rows, SpawnTableTest,
    ::testing::Values(
        TableCase{
            "DeliveryLevel1", 0, 1, false, false, false, false, -1,
            "5/11 3/10 2/8 5/2 2/9 3/3 5/5 2/4 3/6 5/7 2/3 3/7 2/5 3/2 2/8 5/9 3/4 2/6 5/10 2/11"},
        TableCase{"DeliveryRectangle", 0, 4, true, false, false, false, -1,
                  "5/6 3/4 2/10 5/2 2/8 3/7 5/11 2/9 3/12 5/3 2/5 5/6 3/9 5/3 2/10 3/2 2/5 3/11 "
                  "5/7 3/12"},
        TableCase{
            "RelaxLevel5", 1, 5, false, false, false, false, -1,
            "5/11 3/4 2/9 3/3 5/10 3/5 2/2 3/7 5/8 2/6 8/17 5/9 3/11 2/3 5/8 3/10 2/2 5/4 3/6 2/5"},
        TableCase{"RelaxLevel30", 1, 30, false, false, false, false, -1,
                  "5/11 3/4 2/9 3/3 5/10 3/5 2/2 3/7 5/8 2/6 8/13 5/9 3/11 2/3 5/8 3/10 2/2 5/4 "
                  "3/6 8/19"},
        TableCase{
            "ColourCheat", 0, 2, false, true, false, false, -1,
            "4/8 4/6 4/11 4/2 4/3 4/4 4/5 4/7 4/9 4/10 4/4 4/3 4/8 4/9 4/2 4/10 4/11 4/5 4/6 4/7"},
        TableCase{
            "DoubleCheat", 0, 2, false, false, true, false, -1,
            "5/8 3/2 2/9 5/2 2/2 5/2 3/2 2/2 5/2 3/2 5/7 2/2 5/10 3/6 2/2 5/2 3/2 2/2 5/2 3/2"},
        TableCase{"ShapeGoal", 0, 3, false, false, false, true, -1,
                  "8/15 5/11 3/4 2/9 3/3 5/10 3/5 2/2 3/7 5/8 2/6 8/15 5/7 3/11 8/15 5/6 3/2 2/4 "
                  "8/15 3/5"},
        TableCase{
            "ShipHalfFull", 0, 3, false, false, false, false, 50,
            "2/5 5/11 3/8 2/2 5/7 3/3 5/6 2/2 5/5 3/6 5/7 2/8 3/11 5/3 2/5 3/3 2/6 3/8 2/11 5/2"},
        TableCase{"ShipNearlyFull", 1, 3, false, false, false, false, 95,
                  "5/9 2/10 5/7 3/3 8/17 5/8 3/5 5/7 2/8 5/9 3/6 2/11 5/9 3/2 2/6 3/4 5/10 2/11 "
                  "5/2 8/17"}),
    ZanNameFromLabel());

struct RedrawCase {
  const char* name;
  int32_t mode;
  uint32_t seed;
  // Shapes the bag deals for the one spawn into a full ship: the first and its redraws.
  size_t draws;
};

class SpawnRedrawTest : public ::testing::TestWithParam<RedrawCase> {};

// Every free cell of the docked ship is a lone hole: nothing fits, the fill ignoring holes is
// 100 %, so the spawn redraws as often as the mode allows. The bag deals its shapes in rounds of
// ten, so the pieces dealt afterwards (no ship) tell how many draws the spawn took.
TEST_P(SpawnRedrawTest, AShapeThatFitsNowhereIsDrawnAgainAsOftenAsTheModeAllows) {
  const RedrawCase& c = GetParam();
  PlaySim sim;
  sim.StartLevel(c.mode, 2, c.seed);
  CShipInst* ship = sim.DockShip();
  ASSERT_NE(ship, nullptr);
  CargoGrid& hold = ship->m_LiveHold;
  for (int32_t y = 0; y < hold.Height(); ++y) {
    for (int32_t x = 0; x < hold.Width(); ++x) {
      // Only cells with both coordinates even stay empty. Two such cells are at least two columns
      // or two rows apart, so no free cell has a free neighbour at its side.
      if (hold.GetCell(x, y) == kCargoEmpty && (x % 2 != 0 || y % 2 != 0)) {
        hold.SetCell(x, y, kCargoFilled);
      }
    }
  }
  // Stops here if the pattern leaves any room that counts, since the draw counts below hold only
  // for a ship that is full in this sense.
  ASSERT_EQ(ship->GetFillPercentIgnoringHoles(), 100);
  g_PieceBeltMgr.Reset();
  ZanSeedRand(c.seed);
  std::vector<int32_t> shapes{SpawnOne(1).shape};
  // Without a ship no shape is turned down for lack of room, so each later spawn takes one shape
  // from the bag.
  g_ShipMgr.ReleaseActiveShipInst();
  for (int32_t i = 0; i < 20; ++i) {
    shapes.push_back(SpawnOne(1).shape);
  }
  // The first piece shows the last of its draws, and 10 - draws shapes are left in that round,
  // which makes 11 - draws entries. With 9 draws these are entries 0 and 1 and the second round is
  // 2 to 11; with 6 they are 0 to 4 and the second round is 5 to 14. The sum needs draws between 1
  // and 10, the length of a round.
  const auto roundEnd = shapes.begin() + static_cast<std::ptrdiff_t>(11 - c.draws);
  std::vector<int32_t> firstRoundSeen(shapes.begin(), roundEnd);
  std::sort(firstRoundSeen.begin(), firstRoundSeen.end());
  EXPECT_EQ(std::adjacent_find(firstRoundSeen.begin(), firstRoundSeen.end()), firstRoundSeen.end())
      << "the rest of the first round repeats no shape";
  // A wrong draw count would move this window across two rounds, where it can repeat one shape and
  // lack another.
  std::vector<int32_t> secondRound(roundEnd, roundEnd + 10);
  std::sort(secondRound.begin(), secondRound.end());
  EXPECT_EQ(secondRound, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

INSTANTIATE_TEST_SUITE_P(Modes, SpawnRedrawTest,
                         ::testing::Values(RedrawCase{"RelaxSeed1", kPlayModeRelax, 1, 9},
                                           RedrawCase{"RelaxSeed2", kPlayModeRelax, 2, 9},
                                           RedrawCase{"RelaxSeed3", kPlayModeRelax, 3, 9},
                                           RedrawCase{"DeliverySeed1", kPlayModeDelivery, 1, 6},
                                           RedrawCase{"DeliverySeed2", kPlayModeDelivery, 2, 6},
                                           RedrawCase{"DeliverySeed3", kPlayModeDelivery, 3, 6}),
                         ZanNameFromLabel());

// A colour equal to the last one dealt is drawn again from the colour bag. The bag deals each
// colour once a round, so the first redraw always gives another one: no colour follows itself.
TEST(SpawnRulesTest, NoColourFollowsItself) {
  PlaySim sim;
  sim.StartLevel(kPlayModeDelivery, 3, 7);
  int32_t last = SpawnOne(4).colour;
  for (int32_t i = 0; i < 2000; ++i) {
    const int32_t colour = SpawnOne(4).colour;
    ASSERT_NE(colour, last) << i;
    last = colour;
  }
}

TEST(SpawnRulesTest, TwoThousandDeliverySpawnsKeepTheRules) {
  PlaySim sim;
  // A shape goal met, then one of no kind: no open shape goal, and the newest is none.
  ASSERT_TRUE(LevelState::SetGoals({{kGoalShape, 5, kShapeBigZig, true}, {kGoalNone, 0, 0}}));
  sim.Links().nGoalItemState = 1;
  sim.StartLevel(kPlayModeDelivery, 3, 9);
  // Read after StartLevel, so these are the three colours of the running level.
  const std::set<int32_t> dealtColours = {g_PieceColors.GetColour(0), g_PieceColors.GetColour(1),
                                          g_PieceColors.GetColour(2)};
  std::vector<int32_t> round;
  bool lastSpecial = false;
  int32_t specials = 0;
  for (int32_t i = 0; i < 2000; ++i) {
    const Dealt piece = SpawnOne(4);
    if (piece.colour == kColourSpecial) {
      EXPECT_FALSE(lastSpecial) << i;
      EXPECT_EQ(piece.shape, kShapeBoxTab) << "the newest goal is no shape goal";
      lastSpecial = true;
      ++specials;
      // Specials stay out of the round, because only ordinary pieces use up the shape bag.
      continue;
    }
    lastSpecial = false;
    EXPECT_EQ(dealtColours.count(piece.colour), 1u) << i;
    EXPECT_GE(piece.shape, kShapeDouble) << i;
    EXPECT_LE(piece.shape, kShapeZagZig) << i;
    round.push_back(piece.shape);
    // Rounds are counted from the first ordinary piece after the level start; an unfinished round
    // at the end is not compared.
    if (round.size() == 10) {
      std::sort(round.begin(), round.end());
      EXPECT_EQ(round, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11})) << i;
      round.clear();
    }
  }
  // Keeps the special branch from passing by never running. As no two specials follow each other,
  // 1000 is the most there can be.
  EXPECT_GT(specials, 100);
}

TEST(SpawnRulesTest, RelaxKeepsAtMostTwoSpecialsOnTheBelt) {
  PlaySim sim;
  sim.StartLevel(kPlayModeRelax, 30, 4);
  int32_t specials = 0;
  for (int32_t i = 0; i < 2000; ++i) {
    const Dealt piece = SpawnOne(10);
    specials += piece.colour == kColourSpecial ? 1 : 0;
    // Counted after SpawnOne has cut the belt back to ten, so a special that has just left no
    // longer counts.
    EXPECT_LE(g_PieceBeltMgr.CountSpecials(), 2) << i;
    if (piece.colour == kColourSpecial) {
      EXPECT_EQ(piece.shape, g_PieceBeltMgr.m_nRelaxSpecialShape);
    }
  }
  EXPECT_GT(specials, 20);
}

TEST(SpawnRulesTest, SpecialShapesFollowTheModeAndTheNewestGoal) {
  PlaySim sim;
  sim.StartLevel(kPlayModeDelivery, 3, 1);
  EXPECT_EQ(g_PieceBeltMgr.ChooseShape(kColourSpecial), kShapeBoxTab);
  ASSERT_TRUE(LevelState::SetGoals({{kGoalShape, 5, kShapeCShape}}));
  EXPECT_EQ(g_PieceBeltMgr.ChooseShape(kColourSpecial), kShapeCShape);
  // Only the mode is switched, with the shape goal still set: Relax ignores the goal and takes the
  // shape from m_nRelaxSpecialShape.
  g_PlayMode = kPlayModeRelax;
  EXPECT_EQ(g_PieceBeltMgr.ChooseShape(kColourSpecial), kShapeBigMiddle);
  g_PieceBeltMgr.m_nRelaxSpecialShape = kShapeBigZag;
  EXPECT_EQ(g_PieceBeltMgr.ChooseShape(kColourSpecial), kShapeBigZag);
  g_CurrentLevel = 5;
  for (int32_t i = 0; i < 20; ++i) {
    EXPECT_EQ(g_PieceBeltMgr.DrawRelaxSpecialShape(), kShapeBoxTab)
        << "only the first below level 6";
  }
}

TEST(SpawnRulesTest, TheColourCheatDealsRed) {
  PlaySim sim;
  sim.Links().bColourCheat = true;
  sim.StartLevel(kPlayModeDelivery, 3, 1);
  for (int32_t i = 0; i < 10; ++i) {
    EXPECT_EQ(SpawnOne(4).colour, kColourRed);
  }
}

}  // namespace
