/*
 * Tests how a ship's hold takes pieces: the conversions between screen, picture and cell,
 * snapping, stamping, the counts of holes and fill, readiness, and the bonus and touch streak a
 * placement brings. Most cases build a hold with MakeShip and go through Place, which creates the
 * piece in g_PieceMgr and passes it to PlacePiece. The results are read from the live hold, the
 * ship's pieces, g_Player and the numbers recorded by m_Links. Mind the argument order:
 * CellToScreen takes the row first, while Place and GetPieceAt take the column first.
 */
#include <gtest/gtest.h>

#include "foundation/util/ZanRandom.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/player/Player.h"
#include "gameplay/ship/HoldFixture.h"
#include "support/PowerupsInPlay.h"
#include "support/TestNames.h"
#include "support/WaitingActions.h"

namespace {

using Action = WaitingAction;

TEST_F(HoldTest, ConversionsTieTheHoldToTheScreen) {
  MakeShip({"0000", "0000"});
  int32_t x = 0;
  int32_t y = 0;
  // Row 1, column 2: the centre is at x = 520 + 52 + 13 = 585 and y = 430 + 26 + 13 = 469.
  ASSERT_TRUE(Ship().CellToScreen(1, 2, &x, &y));
  EXPECT_EQ(x, kOriginX + 52 + 13);
  EXPECT_EQ(y, kOriginY + 26 + 13);
  const RECT rect = Ship().GetCargoRect();
  EXPECT_EQ(rect.left, kOriginX);
  // The right and bottom edges are exclusive: four columns end at 520 + 104 = 624, one past the
  // last pixel.
  EXPECT_EQ(rect.right, kOriginX + 104);
  EXPECT_EQ(rect.bottom, kOriginY + 52);
  int32_t column = 0;
  int32_t row = 0;
  // The division must round down. Plain integer division would turn -1 / 26 into 0 and report the
  // first column for a point outside the hold.
  ASSERT_TRUE(Ship().ScreenToCell(kOriginX - 1, kOriginY, &column, &row));
  EXPECT_EQ(column, -1) << "a negative offset is no cell";
  EXPECT_EQ(row, 0);
  int32_t px = 0;
  int32_t py = 0;
  ASSERT_TRUE(Ship().ScreenToPicture(600, 450, &px, &py));
  ASSERT_TRUE(Ship().PictureToScreen(px, py, &x, &y));
  EXPECT_EQ(x, 600);
  EXPECT_EQ(y, 450);
}

// One held position and its outcome. A column of -1 means that no placement is tried; a column
// with bFits false means that the piece still snaps there when placed.
struct SnapCase {
  const char* name;
  int32_t nShape;
  int32_t nCentreX;
  bool bFits;
  int32_t nColumn;
};

class HoldSnapping : public HoldTest, public testing::WithParamInterface<SnapCase> {};

TEST_P(HoldSnapping, HeldPiecesSnapToTheNearestCell) {
  const SnapCase& c = GetParam();
  MakeShip({"000", "000"});
  CPieceInst* piece = g_PieceMgr.CreatePieceInst(kColourBlue, c.nShape, 0, 0);
  const int32_t centreY = kOriginY + 13;
  // This check is stricter than PlaceAtScreen, as it refuses a piece that sticks out by one pixel.
  // A double centred at 573 spans 547 to 599 while the hold ends at 598, yet placing it gives
  // column 1.
  EXPECT_EQ(Ship().CanPlaceAtScreen(*piece, c.nCentreX, centreY), c.bFits);
  int32_t bonus = -1;
  if (c.nColumn >= 0) {
    ASSERT_TRUE(Ship().PlaceAtScreen(piece, c.nCentreX, centreY, &bonus));
    EXPECT_EQ(piece->m_nCargoColumn, c.nColumn);
    EXPECT_EQ(piece->m_nCargoRow, 0);
  }
}

// The piece's left edge is rounded to the nearest cell, halves upwards. A single 12 pixels right
// of the first centre stays in column 0, and at 13, half a cell, it goes to column 1. Left of the
// hold, the edge is at 506 - 13 = 493, which is 27 pixels out and rounds to column -1. On the
// right it is at 598, which is column 3 of a hold that ends with column 2.
INSTANTIATE_TEST_SUITE_P(
    Points, HoldSnapping,
    testing::Values(SnapCase{"12 px right stays", kShapeSingle, kOriginX + 13 + 12, true, 0},
                    SnapCase{"13 px right moves on", kShapeSingle, kOriginX + 13 + 13, true, 1},
                    SnapCase{"double on a boundary", kShapeDouble, kOriginX + 26, true, 0},
                    SnapCase{"double on the next boundary", kShapeDouble, kOriginX + 52, true, 1},
                    SnapCase{"one pixel out right", kShapeDouble, kOriginX + 53, false, 1},
                    SnapCase{"one pixel out left", kShapeSingle, kOriginX + 12, false, 0},
                    SnapCase{"left of the hold", kShapeSingle, kOriginX - 14, false, -1},
                    SnapCase{"right of the hold", kShapeSingle, kOriginX + 78 + 13, false, -1}),
    ZanNameFromLabel());

TEST_F(HoldTest, PlacedPiecesStampAndAreHeld) {
  MakeShip({"000", "000"});
  CPieceInst* piece = Place(kColourRed, kShapeCorner, 1, 0);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->GetRefCount(), 2) << "the list's and the ship's";
  EXPECT_TRUE(Ship().m_LiveHold.Equals(CargoGridFromRows({"010", "011"})));
  EXPECT_EQ(Place(kColourRed, kShapeDouble, 3, 0), nullptr) << "a stamp outside sets nothing";
  // The corner's three cells; the refused double adds none.
  EXPECT_EQ(Ship().CountColourCells(kColourRed), 3);
  EXPECT_EQ(Ship().GetPieceAt(2, 1), piece);
  // Clearing drops the ship's reference but not the list's, so the piece may still be read below.
  Ship().ClearPieces();
  EXPECT_TRUE(Ship().m_LiveHold.Equals(Ship().m_InitialHold));
  EXPECT_EQ(piece->GetRefCount(), 1);
  EXPECT_TRUE(Ship().m_bPiecesDirty);
}

TEST_F(HoldTest, BlockersCloseTheirCells) {
  MakeShip({"0003", "4000"}, {"0101", "1000"});
  // A blocker sets code 2 whatever the cell held before: the 3 at the end of the first row and the
  // 4 at the start of the second are replaced too.
  EXPECT_TRUE(Ship().m_LiveHold.Equals(CargoGridFromRows({"0202", "2000"})));
  EXPECT_TRUE(Ship().m_InitialHold.Equals(Ship().m_LiveHold));
}

TEST_F(HoldTest, HolesAndFits) {
  MakeShip({"000"});
  // A double in three cells leaves one single cell, which is a new hole. In four cells it can lie
  // at an end and leave two together.
  EXPECT_FALSE(Ship().ShapeFitsWithoutNewHole(kShapeDouble)) << "either end is left alone";
  EXPECT_TRUE(Ship().ShapeFitsWithoutNewHole(kShapeTriple));
  EXPECT_TRUE(Ship().ShapeFitsSomewhere(kShapeDouble));
  EXPECT_FALSE(Ship().ShapeFitsSomewhere(kShapeQuad));
  MakeShip({"0000"});
  EXPECT_TRUE(Ship().ShapeFitsWithoutNewHole(kShapeDouble));
  MakeShip({"010", "000"});
  // Standing in column 2, the double leaves three cells that still touch each other. The square
  // has no place at all, as the filled cell is in both possible positions.
  EXPECT_TRUE(Ship().ShapeFitsWithoutNewHole(kShapeDouble)) << "turned, at the right";
  EXPECT_FALSE(Ship().ShapeFitsWithoutNewHole(kShapeSquare));
}

TEST_F(HoldTest, FillPercentagesWithAndWithoutHoles) {
  MakeShip({"00000000", "00000000", "00000000", "00000000", "00000000"});
  // The live hold is replaced directly: 30 of 40 cells are filled, which is 75%. Without the two
  // isolated holes it is 30 of 38, or 78.9%, cut to 78.
  Ship().m_LiveHold = CargoGridFromRows(
      {"01011111", "11111111", "11111111", "11110000", "11110000"});
  EXPECT_EQ(Ship().m_LiveHold.CountIsolatedHoles(), 2);
  EXPECT_EQ(Ship().GetFillPercent(), 75);
  EXPECT_FLOAT_EQ(Ship().GetFillPercentF(), 75.0f);
  EXPECT_EQ(Ship().GetFillPercentIgnoringHoles(), 78);
  MakeShip({"3"});
  EXPECT_EQ(Ship().GetFillPercent(), 0) << "no loadable cells";
  EXPECT_EQ(Ship().GetFillPercentIgnoringHoles(), 0);
}

TEST_F(HoldTest, ReadyWithin300PixelsOfTheCentre) {
  MakeShip({"00"});
  // The distance counts in whole pixels from x = 512: 812.9 is 300.9 away and passes as 300, while
  // 813 is 301 away.
  Ship().m_fX = 812.9f;
  Ship().m_fY = 384.0f;
  EXPECT_TRUE(Ship().IsReady());
  Ship().m_fX = 813.0f;
  EXPECT_FALSE(Ship().IsReady());
  // Back at the centre, so that the pending switch, and after it the play state, is the one reason
  // for a refusal.
  Ship().m_fX = 512.0f;
  m_Links.bSwitchPending = true;
  EXPECT_FALSE(Ship().IsReady());
  m_Links.bSwitchPending = false;
  g_PlaySubState = 3;
  EXPECT_FALSE(Ship().IsReady());
}

// Delivery's first touch tier pays 25 and 5 more for each step of the streak.
TEST_F(HoldTest, TwoTouchesRaiseTheStreakToFour) {
  g_FeatureMgr.SetDeliveryDefaults();
  MakeShip({"00000", "00000", "00000", "00000"});
  ASSERT_NE(Place(kColourBlue, kShapeDouble, 0, 0), nullptr);
  EXPECT_EQ(g_Player.GetTouchStreak(), 0);
  int32_t bonus = -1;
  ASSERT_NE(Place(kColourBlue, kShapeDouble, 0, 1, 0, &bonus), nullptr);
  EXPECT_EQ(bonus, CShipInst::kBonusTouch);
  // Both cells of the second double touch the first one, which adds 2 to the streak; the third
  // double adds 2 more.
  EXPECT_EQ(g_Player.GetTouchStreak(), 2);
  ASSERT_NE(Place(kColourBlue, kShapeDouble, 0, 2, 0, &bonus), nullptr);
  EXPECT_EQ(g_Player.GetTouchStreak(), 4);
  // In table order: each new end of the streak takes the record the one it replaced had.
  const std::vector<Action> expected = {{18, 0, 0, 3000}, {19, 2, 0, 150}, {19, 4, 0, 150}};
  EXPECT_EQ(WaitingActions(), expected);
  // The first piece shows its cargo amount alone, the next two a cargo amount and a touch bonus
  // each: 1 + 2 + 2. The bonus is 25 + 5 x 1 = 30 at a streak of 2 and 25 + 5 x 3 = 40 at 4.
  ASSERT_EQ(m_Links.numbers.size(), 5u);
  EXPECT_EQ(m_Links.numbers[2].nAmount, 30) << "the touch bonus of a streak of 2";
  EXPECT_EQ(m_Links.numbers[4].nAmount, 40);
  EXPECT_TRUE(m_Links.numbers[4].bBonus);
  EXPECT_EQ(m_Links.numbers[3].sImageSet, "GAME_NUMBERS_CARGO_BLUE");
}

// A streak read back from a damaged save may be at its top already: it stays there, and the bonus
// it pays under a running profit stops at the largest amount.
TEST_F(HoldTest, AStreakAtItsTopStaysThereAndPaysTheLargestBonus) {
  g_FeatureMgr.SetDeliveryDefaults();
  MakeShip({"00000", "00000", "00000"});
  PowerupsInPlay powerups;
  powerups.RunProfit(5000);
  ASSERT_NE(Place(kColourBlue, kShapeDouble, 0, 0), nullptr);
  for (const int32_t row : {1, 2}) {
    // Row 1 starts one below the top, where two touches would overflow; row 2 starts at the top
    // itself.
    g_Player.SetTouchStreak(row == 1 ? INT32_MAX - 1 : INT32_MAX);
    int32_t bonus = -1;
    ASSERT_NE(Place(kColourBlue, kShapeDouble, 0, row, 0, &bonus), nullptr);
    EXPECT_EQ(bonus, CShipInst::kBonusTouch);
    EXPECT_EQ(g_Player.GetTouchStreak(), INT32_MAX) << row;
    EXPECT_EQ(m_Links.numbers.back().nAmount, INT32_MAX) << row;
  }
}

// At progress level 11 Delivery's compartment bonus is 500, a value no other bonus has there.
TEST_F(HoldTest, ATouchThatClosesACompartmentEndsTheStreak) {
  g_FeatureMgr.SetDeliveryDefaults();
  g_FeatureMgr.SetProgressLevel(11);
  MakeShip({"0004"});
  PowerupsInPlay powerups;
  powerups.RunProfit(5000);
  g_nMouseY = 300;
  Place(kColourBlue, kShapeSingle, 0, 0);
  Place(kColourBlue, kShapeSingle, 1, 0);
  int32_t bonus = -1;
  // This single touches a blue neighbour as well, but it fills the last open cell. The compartment
  // bonus is then the one reported, and the streak returns to 0 instead of growing.
  ASSERT_NE(Place(kColourBlue, kShapeSingle, 2, 0, 0, &bonus), nullptr);
  EXPECT_EQ(bonus, CShipInst::kBonusCompartment);
  EXPECT_EQ(g_Player.GetTouchStreak(), 0);
  EXPECT_EQ(g_ColourGroups.nCompartmentColour, kColourBlue);
  EXPECT_EQ(WaitingActions(2), (std::vector<Action>{{2, 6, 0, 150}}));
  const RecordingLinks::Number& shown = m_Links.numbers.back();
  EXPECT_EQ(shown.nAmount, 1000) << "the compartment bonus at a profit of 2";
  // The number appears 20 pixels above the mouse, which is at 300.
  EXPECT_EQ(shown.nY, 280);
  EXPECT_TRUE(shown.bBonus);
}

TEST_F(HoldTest, AFailedStampStillSetsTheStreak) {
  MakeShip({"11"});
  g_Player.SetTouchStreak(3);
  // Cell (5, 5) lies outside the 2 x 1 hold, so there are no touches to count and the streak of 3
  // drops to 0 although the piece is refused.
  EXPECT_EQ(Place(kColourBlue, kShapeSingle, 5, 5), nullptr);
  EXPECT_EQ(g_Player.GetTouchStreak(), 0);
  EXPECT_TRUE(Ship().m_Pieces.empty());
}

TEST_F(HoldTest, ACoveringPieceWinsOverAnEmptyCorner) {
  MakeShip({"000", "000"});
  CPieceInst* middle = Place(kColourRed, kShapeMiddle, 0, 0);
  CPieceInst* single = Place(kColourBlue, kShapeSingle, 0, 0);
  ASSERT_NE(middle, nullptr);
  ASSERT_NE(single, nullptr);
  // The top-left corner of the middle piece's mask is empty, so the single fits there. A piece
  // that covers the cell is preferred; the piece whose empty corner lies there is returned when
  // nothing covers it, as with the lone piece below.
  EXPECT_EQ(Ship().GetPieceAt(0, 0), single);
  EXPECT_EQ(Ship().GetPieceAt(1, 0), middle);
  EXPECT_EQ(Ship().GetPieceAt(2, 0), nullptr);
  MakeShip({"000", "000"});
  CPieceInst* alone = Place(kColourRed, kShapeMiddle, 0, 0);
  EXPECT_EQ(Ship().GetPieceAt(0, 0), alone) << "nothing covers the corner";
}

TEST_F(HoldTest, GapFillerFillsAHoleAndKeepsItsCentre) {
  MakeShip({"010", "111"});
  // Either of the two holes may be picked. The seed makes the choice repeatable, and the checks
  // hold for both.
  ZanSeedRand(3);
  int32_t bonus = -1;
  ASSERT_TRUE(Ship().FillIsolatedHole(&bonus));
  EXPECT_EQ(bonus, 0) << "two holes: no compartment closed";
  EXPECT_EQ(Ship().m_LiveHold.CountCells(kCargoEmpty), 1);
  const CPieceInst* filler = Ship().m_Pieces.back();
  EXPECT_EQ(filler->m_nColour, kColourSingle);
  int32_t x = 0;
  int32_t y = 0;
  // The row goes first here, as in every CellToScreen call.
  Ship().CellToScreen(filler->m_nCargoRow, filler->m_nCargoColumn, &x, &y);
  EXPECT_EQ(Ship().m_nGapFillX, x);
  EXPECT_EQ(Ship().m_nGapFillY, y);
  EXPECT_TRUE(m_Links.numbers.empty()) << "gap fillers show no amount";
}

TEST_F(HoldTest, GapFillerWithoutTheCatalogueLeavesThePieceToThePurge) {
  MakeShip({"010"});
  // With the manager cleared a piece can still be created but not placed. It stays in the
  // manager's list without a ship holding it, until PurgeUnused removes it.
  g_PieceMgr.Clear();
  int32_t bonus = -1;
  EXPECT_FALSE(Ship().FillIsolatedHole(&bonus));
  EXPECT_EQ(g_PieceMgr.GetInstCount(), 1);
  g_PieceMgr.PurgeUnused();
  EXPECT_EQ(g_PieceMgr.GetInstCount(), 0);
  EXPECT_TRUE(Ship().m_Pieces.empty());
  MakeShip({"111"});
  EXPECT_FALSE(Ship().FillIsolatedHole(&bonus)) << "no hole";
}

}  // namespace
