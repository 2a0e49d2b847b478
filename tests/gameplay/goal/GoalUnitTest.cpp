/*
 * Takes a unit goal for three green cells from no docked ship to completion. The count is read
 * from the active ship, so it is 0 before one is set and falls back to 0 once it is released.
 */
#include <gtest/gtest.h>

#include "gameplay/goal/GoalBase.h"
#include "gameplay/manager/ShipMgrFixture.h"
#include "gameplay/piece/PieceCatalogue.h"

namespace {

// A unit goal counts the cells of its colour in the docked ship's hold.
TEST_F(ShipMgrTest, UnitGoalCountsCellsOfTheDockedShip) {
  CGoalUnit goal;
  ASSERT_TRUE(goal.Setup(3, kColourGreen));
  EXPECT_EQ(goal.GetCurrentCount(), 0);
  Open(StandardShipTypes(2));
  ASSERT_EQ(g_ShipMgr.FillCache(false, 0, 1), 1);
  CShipInst* active = g_ShipMgr.TakeShipInst(-712, 364);
  g_ShipMgr.SetActiveShipInst(active);
  int32_t bonus = 0;
  const auto place = [&](int32_t colour, int32_t shape, int32_t column) {
    return active->PlacePiece(g_PieceMgr.CreatePieceInst(colour, shape, 0, 0), column, 1, &bonus);
  };
  ASSERT_TRUE(place(kColourGreen, kShapeDouble, 1));
  // The red single must not count: only the green double does, giving 2 of 3, one away.
  ASSERT_TRUE(place(kColourRed, kShapeSingle, 3));
  EXPECT_EQ(goal.GetCurrentCount(), 2);
  EXPECT_TRUE(goal.IsOneAway());
  EXPECT_FALSE(goal.Update(true));
  ASSERT_TRUE(place(kColourGreen, kShapeSingle, 0));
  EXPECT_TRUE(goal.Update(true));
  EXPECT_TRUE(goal.IsComplete());
  EXPECT_EQ(goal.GetLastCount(), 3);
  g_ShipMgr.ReleaseActiveShipInst();
  EXPECT_EQ(goal.GetCurrentCount(), 0);
}

}  // namespace
