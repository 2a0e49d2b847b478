/*
 * Exercises the cell grids in memory: bounds, size limits, copying, rotation, fitting and stamping
 * masks, and finding isolated holes. Grids are written as rows of digits, top row first, each
 * digit being a cell code. Cells are addressed as x, y in most calls, but fitting and hole picking
 * use row before column, so the argument order matters throughout. Fit tests ask CanPlace() before
 * Stamp(), which changes the hold.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/util/ZanRandom.h"
#include "gameplay/grid/BlockerGrid.h"
#include "gameplay/grid/CargoGrid.h"
#include "contentwriters/GridFiles.h"
#include "support/TestNames.h"

namespace {

TEST(CargoGrid, CellsOutsideAreOutsideAndEmptyGridsEmpty) {
  const CargoGrid grid = CargoGridFromRows({"01", "24"});
  EXPECT_EQ(grid.GetCell(1, 1), kCargoHullEdge);
  // One point just past each side: left, right, bottom and top.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {2, 0}, {0, 2}, {0, -1}}) {
    EXPECT_EQ(grid.GetCell(x, y), kCargoOutside) << x << "," << y;
  }
  CargoGrid none;
  // A grid without cells answers empty here, not outside, though no position lies in it.
  EXPECT_EQ(none.GetCell(0, 0), kCargoEmpty);
  EXPECT_FALSE(none.SetCell(0, 0, 1));
  BlockerGrid blocker;
  blocker.Create(2, 2);
  blocker.At(1, 1) = 5;
  EXPECT_EQ(blocker.GetCell(1, 1), 5);
  // Outside a blocker grid the answer is plain 0; there is no separate outside code as in the
  // cargo grid.
  EXPECT_EQ(blocker.GetCell(-1, 0), 0);
  EXPECT_EQ(blocker.GetCell(2, 0), 0);
}

TEST(CargoGrid, SidesUpTo48) {
  CargoGrid grid;
  EXPECT_TRUE(grid.Create(48, 48));
  EXPECT_EQ(grid.Cells().size(), 2304u);
  CargoGrid copy;
  EXPECT_TRUE(copy.Assign(grid));
  // A refused Create() also drops the cells the grid had, which makes it the source without cells
  // used below.
  EXPECT_FALSE(grid.Create(49, 1));
  EXPECT_FALSE(grid.HasCells());
  EXPECT_FALSE(grid.Create(-1, 3));
  EXPECT_FALSE(copy.Assign(grid)) << "a source without cells";
  EXPECT_TRUE(copy.HasCells()) << "left unchanged";
  // Row 2 of width 10 starts at 20, and column 3 makes 23. A negative column gives index 0 rather
  // than a negative one.
  EXPECT_EQ(GridCellIndex(3, 2, 10), 23);
  EXPECT_EQ(GridCellIndex(-1, 2, 10), 0);
}

TEST(CargoGrid, CopyAndCompareNeedTheSameSize) {
  CargoGrid a = CargoGridFromRows({"010", "000"});
  CargoGrid b = CargoGridFromRows({"000", "001"});
  EXPECT_FALSE(a.Equals(b));
  EXPECT_TRUE(b.CopyCells(a));
  EXPECT_TRUE(b.Equals(a));
  // Two by three against three by two: both have 6 cells, so comparing cell counts alone would
  // wrongly accept the copy.
  CargoGrid c = CargoGridFromRows({"00", "00", "00"});
  EXPECT_FALSE(c.CopyCells(a));
  EXPECT_FALSE(c.Equals(CargoGrid{}));
  c.Clear();
  EXPECT_EQ(c.CountCells(0), 6);
}

struct RotationCase {
  const char* name;
  std::vector<const char*> before;
  std::vector<const char*> after;
};

class CargoGridRotation : public testing::TestWithParam<RotationCase> {};

// A clockwise turn makes each new row from an old column read bottom to top. The l shape's left
// column 1, 1, 1 becomes the top row, and its right column, read upwards as 1, 0, 0, becomes the
// second.
TEST_P(CargoGridRotation, TurnsClockwiseAndBackInFour) {
  CargoGrid grid = CargoGridFromRows(GetParam().before);
  const CargoGrid start = grid;
  grid.Rotate90();
  EXPECT_TRUE(grid.Equals(CargoGridFromRows(GetParam().after)));
  for (int i = 0; i < 3; ++i) {
    grid.Rotate90();
  }
  EXPECT_TRUE(grid.Equals(start));
}

INSTANTIATE_TEST_SUITE_P(
    Masks, CargoGridRotation,
    testing::Values(RotationCase{"t shape", {"111", "010"}, {"01", "11", "01"}},
                    RotationCase{"bar", {"11"}, {"1", "1"}},
                    RotationCase{"l shape", {"10", "10", "11"}, {"111", "100"}},
                    RotationCase{"codes", {"0123"}, {"0", "1", "2", "3"}}),
    ZanNameFromLabel());

struct FitCase {
  const char* name;
  std::vector<const char*> hold;
  std::vector<const char*> mask;
  int32_t nRow;
  int32_t nColumn;
  bool bFits;
  // Counts the mask's ones that lie inside the hold, whether or not the cells were already taken.
  int32_t nStamped;
};

class CargoGridFit : public testing::TestWithParam<FitCase> {};

TEST_P(CargoGridFit, FitsAndStampsWhatLiesInside) {
  const FitCase& c = GetParam();
  CargoGrid hold = CargoGridFromRows(c.hold);
  const CargoGrid mask = CargoGridFromRows(c.mask);
  EXPECT_EQ(hold.CanPlace(mask, c.nRow, c.nColumn), c.bFits);
  // CanPlace() takes row then column, Stamp() column then row. Stamping does not depend on the
  // fit: at column -1 the mask 11 does not fit, yet its second cell lands in column 0 and counts
  // as 1.
  EXPECT_EQ(hold.Stamp(mask, c.nColumn, c.nRow), c.nStamped);
  // A mask without ones takes no cell and would still fit afterwards, so it is left out.
  if (c.bFits && c.nStamped > 0) {
    EXPECT_FALSE(hold.CanPlace(mask, c.nRow, c.nColumn)) << "the stamped cells are taken";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Holds, CargoGridFit,
    testing::Values(FitCase{"fits", {"000", "000"}, {"11", "01"}, 0, 1, true, 3},
                    FitCase{"past right edge", {"000", "000"}, {"11"}, 0, 2, false, 1},
                    FitCase{"past bottom edge", {"000", "000"}, {"1", "1"}, 1, 0, false, 1},
                    FitCase{"on a piece", {"010", "000"}, {"11"}, 0, 0, false, 2},
                    FitCase{"on a blocker", {"000", "200"}, {"1", "1"}, 0, 0, false, 2},
                    FitCase{"empty mask cells may overlap", {"020", "000"}, {"01", "11"}, 0, 1,
                            true, 3},
                    FitCase{"negative column", {"000"}, {"11"}, 0, -1, false, 1},
                    FitCase{"mask without ones", {"111"}, {"00"}, 0, 0, true, 0}),
    ZanNameFromLabel());

TEST(CargoGrid, FitsAnywhereScansEveryPosition) {
  // The free cells are (1, 1), (2, 1) and (2, 2): a pair fits lying in row 1 or standing in column
  // 2, but three in a row fit nowhere.
  const CargoGrid hold = CargoGridFromRows({"1111", "1001", "1101"});
  EXPECT_TRUE(hold.FitsAnywhere(CargoGridFromRows({"11"})));
  EXPECT_TRUE(hold.FitsAnywhere(CargoGridFromRows({"1", "1"})));
  EXPECT_FALSE(hold.FitsAnywhere(CargoGridFromRows({"111"})));
  EXPECT_FALSE(hold.FitsAnywhere(CargoGrid{}));
  EXPECT_FALSE(CargoGrid{}.FitsAnywhere(CargoGridFromRows({"1"})));
}

TEST(CargoGrid, IsolatedHolesAreClosedOnAllFourSides) {
  // The empty cell at (1, 1) has a piece, a blocker, the hull edge and an empty cell around it;
  // with the empty cell filled it is a hole, like (0, 0) between the grid's border and walls.
  const CargoGrid hold = CargoGridFromRows({"013", "204", "100", "000"});
  EXPECT_FALSE(hold.IsIsolatedHole(1, 1)) << "the empty cell below it is open";
  const CargoGrid closed = CargoGridFromRows({"013", "204", "010"});
  EXPECT_TRUE(closed.IsIsolatedHole(1, 1));
  EXPECT_TRUE(closed.IsIsolatedHole(0, 0));
  // The holes are (0, 0), (1, 1), (0, 2) and (2, 2); the 3 at (2, 0) is not an empty cell.
  EXPECT_EQ(closed.CountIsolatedHoles(), 4);
  EXPECT_FALSE(closed.IsIsolatedHole(1, 0)) << "a filled cell is no hole";
  EXPECT_EQ(hold.CountIsolatedHoles(), 1);
}

TEST(CargoGrid, PicksEachHoleByTheGenerator) {
  const CargoGrid hold = CargoGridFromRows({"0101", "1110"});
  int32_t row = -1;
  int32_t column = -1;
  for (uint32_t seed = 1; seed < 12; ++seed) {
    ZanSeedRand(seed);
    const int32_t index = ZanRand() % 3;
    // Seeding again makes the pick draw the same number as the line above, so it must take its
    // index from the first draw modulo the 3 holes, listed row by row.
    ZanSeedRand(seed);
    ASSERT_TRUE(hold.PickIsolatedHole(&row, &column));
    const std::pair<int32_t, int32_t> expected[] = {{0, 0}, {0, 2}, {1, 3}};
    EXPECT_EQ(std::make_pair(row, column), expected[index]);
  }
  // The two empty cells touch each other, so neither is isolated.
  EXPECT_FALSE(CargoGridFromRows({"00"}).PickIsolatedHole(&row, &column));
}

}  // namespace
