/*
 * Compares the hint arrows and the status text with values worked out from a known hold. The
 * HoldTest cases use the hand-made ship, which is not the active ship of g_ShipMgr. The last case
 * docks a real ship through PlaySim, since hole arrows need one.
 */
#include <gtest/gtest.h>

#include <string>

#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/ship/HoldFixture.h"
#include "gameplay/ship/ShipHints.h"
#include "gameplay/ship/ShipInst.h"
#include "support/PlaySim.h"

namespace {

TEST_F(HoldTest, SpecialPiecesAreMarkedAboveTheirFootprints) {
  MakeShip({"0000", "0000"});
  Place(kColourSpecial, kShapeDouble, 1, 1);
  Place(kColourBlue, kShapeSingle, 0, 0);
  HintArrowList list;
  EXPECT_EQ(ListSpecialPieceMarkers(Ship(), &list), 1);
  // The double starts at column 1 (26 pixels) and its middle is 26 further. The arrow is 26 / 4 =
  // 6 pixels above the top of row 1.
  EXPECT_EQ(list.arrows[0].nX, kOriginX + 26 + 26);
  EXPECT_EQ(list.arrows[0].nY, kOriginY + 26 - 26 / 4);
  EXPECT_EQ(list.arrows[0].nDirection, 2);
}

TEST_F(HoldTest, HoleArrowsNeedAnActiveShip) {
  MakeShip({"010"});
  HintArrowList list;
  EXPECT_EQ(ListIsolatedHoles(Ship().m_LiveHold, &list), 0);
  EXPECT_EQ(list.nCount, 0);
}

TEST_F(HoldTest, TheDeveloperStatusLine) {
  MakeShip({"0000"}, {"0001"});
  Place(kColourBlue, kShapeSingle, 0, 0);
  char text[160];
  // Four cells less one blocker leave 3 units; one filled unit is 33%.
  GetDebugStatusText(Ship(), text, sizeof(text));
  EXPECT_STREQ(text, "Name:Grey Color:128 128 128 Mode:Delivery Ship:SHUTTLE, Grey, Layout:0 "
                     "Units:3, Fill:1 (33%, 33%)");
  char small[8];
  GetDebugStatusText(Ship(), small, sizeof(small));
  EXPECT_STREQ(small, "Name:Gr");
}

}  // namespace

namespace {

// A 3 x 3 grid whose centre is the one open cell, walled in on all four sides.
CargoGrid OneWalledInCell() {
  CargoGrid grid;
  grid.Create(3, 3);
  for (int32_t y = 0; y < 3; ++y) {
    for (int32_t x = 0; x < 3; ++x) {
      grid.SetCell(x, y, x == 1 && y == 1 ? kCargoEmpty : 1);
    }
  }
  return grid;
}

TEST(ShipHintsDocked, AnIsolatedHoleOfTheActiveShipGetsItsArrowAboveItsCentre) {
  PlaySim sim;
  sim.StartLevel(0, 1, 7);
  const CShipInst* ship = sim.DockShip();
  ASSERT_NE(ship, nullptr);
  HintArrowList list;
  // The call gets just a grid, so the arrow's screen position comes from the active ship.
  EXPECT_EQ(ListIsolatedHoles(OneWalledInCell(), &list), 1);
  ASSERT_EQ(list.nCount, 1);
  int32_t x = 0;
  int32_t y = 0;
  ASSERT_TRUE(ship->CellToScreen(1, 1, &x, &y));
  EXPECT_EQ(list.arrows[0].nX, x);
  EXPECT_EQ(list.arrows[0].nY, y - 42);
  EXPECT_EQ(list.arrows[0].nDirection, 2);
}

}  // namespace
