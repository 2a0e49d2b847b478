/*
 * Tests how pieces of one colour group together in a ship's hold: closed compartments, touching
 * neighbours, and the lists behind the glow effect. The tests build a small hold from strings with
 * MakeShip and put pieces in with Place, then look at the bonus, the group counts or the sprites.
 * The group lists and the compartment colour are global state, so a result has to be read before
 * another placement or reset changes it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/kel/DynamicMgr.h"
#include "gameplay/colour/ColourGroups.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/ship/HoldFixture.h"
#include "support/TestNames.h"

namespace {

struct Placement {
  int32_t nColour;
  int32_t nShape;
  int32_t nColumn;
  int32_t nRow;
};

// The pieces in before are placed in order and must all fit; only the bonus of last is looked at.
// nColour is 0 where no compartment closes.
struct CompartmentCase {
  const char* name;
  std::vector<const char*> hold;
  std::vector<Placement> before;
  Placement last;
  bool bCloses;
  int32_t nColour;
};

// HoldTest is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second testing::Test base.
class Compartments : public HoldTest, public testing::WithParamInterface<CompartmentCase> {};

// A compartment closes when its region has no empty cell, one colour and at least three pieces. In
// the hold "0002", "4000" six cells are free: a double, a single and a triple fill them all and
// close it, while a single and two doubles cover five and leave column 3 of row 1 empty. Two
// doubles that fill a four-cell hold are still one piece short. A kColourSingle piece counts with
// its neighbours, and the colour reported is theirs.
TEST_P(Compartments, ClosedSingleColourRegionsOfThreePieces) {
  const CompartmentCase& c = GetParam();
  MakeShip(c.hold);
  for (const Placement& p : c.before) {
    ASSERT_NE(Place(p.nColour, p.nShape, p.nColumn, p.nRow), nullptr);
  }
  // Given a value first, so the comparison below is defined even if Place writes no bonus.
  int32_t bonus = -1;
  ASSERT_NE(Place(c.last.nColour, c.last.nShape, c.last.nColumn, c.last.nRow, 0, &bonus), nullptr);
  EXPECT_EQ(bonus == CShipInst::kBonusCompartment, c.bCloses);
  EXPECT_EQ(g_ColourGroups.nCompartmentColour, c.nColour);
}

// Holds walled by blockers (2), the hull edge (4) and the grid's border.
INSTANTIATE_TEST_SUITE_P(
    Holds, Compartments,
    testing::Values(
        CompartmentCase{"three blue beside an empty cell", {"0002", "4000"},
                        {{kColourBlue, kShapeSingle, 0, 0}, {kColourBlue, kShapeDouble, 1, 1}},
                        {kColourBlue, kShapeDouble, 1, 0}, false, 0},
        CompartmentCase{"three blue enclosed", {"0002", "4000"},
                        {{kColourBlue, kShapeDouble, 0, 0}, {kColourBlue, kShapeSingle, 2, 0}},
                        {kColourBlue, kShapeTriple, 1, 1}, true, kColourBlue},
        CompartmentCase{"two blue", {"002", "400"},
                        {{kColourBlue, kShapeDouble, 0, 0}},
                        {kColourBlue, kShapeDouble, 1, 1}, false, 0},
        CompartmentCase{"blue with one red", {"0002", "4000"},
                        {{kColourBlue, kShapeDouble, 0, 0}, {kColourRed, kShapeSingle, 2, 0}},
                        {kColourBlue, kShapeTriple, 1, 1}, false, 0},
        CompartmentCase{"closed by a single", {"00000"},
                        {{kColourBlue, kShapeSingle, 0, 0}, {kColourBlue, kShapeSingle, 1, 0},
                         {kColourBlue, kShapeSingle, 3, 0}, {kColourBlue, kShapeSingle, 4, 0}},
                        {kColourSingle, kShapeSingle, 2, 0}, true, kColourBlue},
        CompartmentCase{"one empty cell left", {"0000", "0000"},
                        {{kColourBlue, kShapeQuad, 0, 0}, {kColourBlue, kShapeSingle, 0, 1},
                         {kColourBlue, kShapeSingle, 1, 1}},
                        {kColourBlue, kShapeSingle, 2, 1}, false, 0}),
    ZanNameFromLabel());

TEST_F(HoldTest, TouchesNeedASideNotACorner) {
  MakeShip({"000", "000"});
  // The probe is never placed; TouchesSameColour takes its colour and shape and tests them at the
  // position passed in.
  const CPieceInst probe = [] {
    CPieceInst p;
    p.m_nColour = kColourBlue;
    p.m_nShape = kShapeSingle;
    return p;
  }();
  Place(kColourBlue, kShapeSingle, 0, 0);
  EXPECT_FALSE(Ship().TouchesSameColour(probe, 1, 1)) << "diagonal";
  EXPECT_TRUE(Ship().TouchesSameColour(probe, 1, 0));
  EXPECT_TRUE(Ship().TouchesSameColour(probe, 0, 1));
  Place(kColourRed, kShapeSingle, 2, 1);
  EXPECT_FALSE(Ship().TouchesSameColour(probe, 2, 0)) << "another colour";
  CPieceInst wild = probe;
  wild.m_nColour = kColourSingle;
  EXPECT_FALSE(Ship().TouchesSameColour(wild, 1, 0)) << "wild pieces never touch";
}

TEST_F(HoldTest, TouchGroupTakesOnlyDirectNeighbours) {
  MakeShip({"0000", "0000"});
  Place(kColourBlue, kShapeDouble, 0, 0);
  Place(kColourBlue, kShapeSingle, 3, 0);
  // The single at column 0 of row 1 lies under the left half of the double. The group takes the
  // whole double, not just the touching cell, so it counts 1 + 2 = 3; the blue single at column 3
  // is cut off by the empty column 2.
  const CPieceInst* last = Place(kColourBlue, kShapeSingle, 0, 1);
  EXPECT_EQ(Ship().CollectTouchGroup(*last, 0, 1), 3) << "its cell and the double's two";
  EXPECT_FALSE(IsColourGroupCellListed(3, 0));
}

TEST_F(HoldTest, GlowsEveryListedCellAfterTheDelay) {
  MakeShip({"000"});
  // The lists outlive a test, so they are emptied before cells are counted.
  ResetColourGroupLists();
  AddColourGroupCell(0, 0, kColourGreen);
  AddColourGroupCell(2, 0, kColourGreen);
  EXPECT_FALSE(AddColourGroupCell(2, 0, kColourRed)) << "listed once";
  EXPECT_EQ(ShowColourGroupGlow(Ship(), true, 150), 2);
  CSprite* glow = g_ZanKel.m_pDynamicMgr->FindSpriteById(1701);
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(g_ZanKel.m_pDynamicMgr->GetCount(), 4) << "a glow and a burst for each";
  EXPECT_TRUE(AddColourGroupPiece(7));
  EXPECT_FALSE(AddColourGroupPiece(7));
}

}  // namespace
