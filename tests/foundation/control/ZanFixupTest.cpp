/*
 * Loads small rule texts and applies their passes to grids of numbers stored row by row. A PASS
 * line names the command sections to run in order, and those sections hold CHECK, RAND and
 * SETOUTSIDE commands that rewrite cells in place, so later cells and later commands see earlier
 * changes. The outside flag lives in the fixup object and survives between runs; it decides
 * whether patterns can match neighbours beyond the grid. Load has to succeed before Apply can
 * work.
 */
#include "foundation/control/ZanFixup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/util/ZanRandom.h"
#include "support/TestNames.h"

namespace {

using Grid = std::vector<int32_t>;

bool Load(CZanFixup& fixup, const std::string& text) {
  return fixup.Load(text.data(), text.size());
}

// Nine patterns for a CHECK line: the centre and eight times "*".
std::string Centre(const std::string& pattern) { return pattern + " * * * * * * * *"; }

// The fourth pattern after the centre is the east neighbour, so a WALL cell becomes 7 when the
// cell to its east is not a WALL. The 3 in row 1 has a 0 to its east and changes. The 2 before it
// stays, because its column is visited while the 3 is still there; 7 is not in the group, so going
// from right to left would change the 2 as well.
TEST(ZanFixup, WallEdgesInsideTheBorderThenWithOutside) {
  CZanFixup fixup;
  ASSERT_TRUE(Load(fixup,
                   "[FIXUP]\nGROUP WALL 1 2 3\nPASS EDGE E\nPASS OUTSIDE ON\n"
                   "[E]\nCHECK 7 WALL * * * ~WALL * * * *\n[ON]\nSETOUTSIDE TRUE\n"));
  const Grid start = {
      1, 1, 1, 1, 1,  //
      1, 2, 3, 0, 1,  //
      1, 1, 0, 2, 1,  //
      1, 1, 1, 1, 1,  //
  };

  // While the flag is off, a border cell has neighbours that fail even "*", so only interior cells
  // can change here.
  Grid cells = start;
  ASSERT_TRUE(fixup.Apply(5, 4, "edge", cells));
  EXPECT_EQ(cells, (Grid{
                       1, 1, 1, 1, 1,  //
                       1, 2, 7, 0, 1,  //
                       1, 7, 0, 2, 1,  //
                       1, 1, 1, 1, 1,  //
                   }));

  // The flag set by one run stays for the next runs.
  Grid untouched = start;
  ASSERT_TRUE(fixup.Apply(5, 4, "OUTSIDE", untouched));
  EXPECT_EQ(untouched, start);
  EXPECT_TRUE(fixup.GetOutside());

  // With the flag on, the missing east neighbour of the last column counts as not WALL, so that
  // whole column turns to 7.
  cells = start;
  ASSERT_TRUE(fixup.Apply(5, 4, "EDGE", cells));
  EXPECT_EQ(cells, (Grid{
                       1, 1, 1, 1, 7,  //
                       1, 2, 7, 0, 7,  //
                       1, 7, 0, 2, 7,  //
                       1, 1, 1, 1, 7,  //
                   }));
}

TEST(ZanFixup, ColumnsOuterRowsInner) {
  // A cell becomes 1 when its south-west neighbour is 1. Visiting whole columns from the left,
  // every interior cell has its SW neighbour done before it, so the 1s of the left column and
  // the bottom row fill the whole interior; row by row, only column 1 and row 3 would change.
  CZanFixup fixup;
  ASSERT_TRUE(Load(fixup, "[FIXUP]\nPASS P S\n[S]\nCHECK 1 0 * * * * * * 1 *\n"));
  Grid cells = {
      1, 0, 0, 0, 0,  //
      1, 0, 0, 0, 0,  //
      1, 0, 0, 0, 0,  //
      1, 0, 0, 0, 0,  //
      1, 1, 1, 1, 1,  //
  };
  ASSERT_TRUE(fixup.Apply(5, 5, "P", cells));
  EXPECT_EQ(cells, (Grid{
                       1, 0, 0, 0, 0,  //
                       1, 1, 1, 1, 0,  //
                       1, 1, 1, 1, 0,  //
                       1, 1, 1, 1, 0,  //
                       1, 1, 1, 1, 1,  //
                   }));
}

// Runs passes on a grid of three cells in one row. All of these cells touch the border, so both
// sections set the outside flag themselves; without it none of their CHECK lines could match.
class ZanFixupPasses : public ::testing::Test {
protected:
  void SetUp() override {
    // UP chains: its second command sees what the first wrote. INC counts up by one.
    ASSERT_TRUE(Load(m_Fixup, "[FIXUP]\n"
                              "PASS CHAIN UP\nPASS ONCE INC\nPASS TWICE INC INC\n"
                              "PASS SKIPPING NOSUCH INC\nPASS TWICE UP\nPASS\n"
                              "[UP]\nSETOUTSIDE TRUE\nCHECK 1 " + Centre("0") +
                                  "\nCHECK 2 " + Centre("1") +
                                  "\n[INC]\nSETOUTSIDE TRUE\nCHECK 3 " + Centre("2") +
                                  "\nCHECK 2 " + Centre("1") + "\nCHECK 1 " + Centre("0") +
                                  "\n"));
  }

  Grid Run(const char* pass, Grid cells) {
    EXPECT_TRUE(m_Fixup.Apply(3, 1, pass, cells));
    return cells;
  }

  CZanFixup m_Fixup;
};

// UP tests 0 before 1, so a 0 becomes 1 and then 2. INC tests the highest value first, so a cell
// moves one step per run: 0, 1, 2 gives 1, 2, 3, and a second run gives 2, 3, 3 because no rule
// matches a 3. A pass that names a missing section skips it and still runs the others.
TEST_F(ZanFixupPasses, ChainsCommandsAndSectionsInOrder) {
  EXPECT_EQ(Run("CHAIN", {0, 1, 2}), (Grid{2, 2, 2}));
  EXPECT_EQ(Run("ONCE", {0, 1, 2}), (Grid{1, 2, 3}));
  // A pass naming a section twice runs it twice; the second line of a name is ignored.
  EXPECT_EQ(Run("TWICE", {0, 1, 2}), (Grid{2, 3, 3}));
  EXPECT_EQ(Run("SKIPPING", {0, 1, 2}), (Grid{1, 2, 3}));
}

TEST_F(ZanFixupPasses, SectionsAreParsedOnceAndShared) {
  // Only UP and INC count, although INC is named by several passes; NOSUCH adds nothing.
  EXPECT_EQ(m_Fixup.GetCommandSectionCount(), 2u);
  Grid cells = {0, 0, 0};
  // UP is the name of a section and not of a pass, so Apply refuses it.
  EXPECT_FALSE(m_Fixup.Apply(3, 1, "UP", cells));
}

// One centre pattern tried on one cell value. A match is seen by the cell turning to 9, so no row
// may start from 9.
struct MatchCase {
  const char* name;
  const char* pattern;
  int32_t cell;
  bool matches;
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class ZanFixupMatch : public ::testing::TestWithParam<MatchCase> {};

// A one-cell grid: every neighbour is outside, so only the centre pattern decides.
TEST_P(ZanFixupMatch, CentrePattern) {
  const MatchCase& c = GetParam();
  CZanFixup fixup;
  // The second GROUP G line is ignored because the name is taken. That is why 5 is not a member in
  // the cases below.
  ASSERT_TRUE(Load(fixup, "[FIXUP]\nGROUP G 1 2\nGROUP G 5\nPASS P S\n[S]\nCHECK 9 " +
                              Centre(c.pattern) + "\n"));
  fixup.SetOutside(true);
  Grid cells = {c.cell};
  ASSERT_TRUE(fixup.Apply(1, 1, "P", cells));
  EXPECT_EQ(cells[0] == 9, c.matches) << c.pattern << " on " << c.cell;

  // With the flag off every neighbour fails, and nothing ever changes.
  fixup.SetOutside(false);
  cells = {c.cell};
  ASSERT_TRUE(fixup.Apply(1, 1, "P", cells));
  EXPECT_EQ(cells[0], c.cell);
}

// The tilde does not simply invert the result: "~*" still matches, and an unknown group fails with
// or without it. A number is read up to the first character that is not a digit, so "5x" acts as
// 5.
INSTANTIATE_TEST_SUITE_P(Patterns, ZanFixupMatch,
                         ::testing::Values(MatchCase{"any", "*", 5, true},
                                           MatchCase{"not any still matches", "~*", 5, true},
                                           MatchCase{"same number", "5", 5, true},
                                           MatchCase{"leading zero", "05", 5, true},
                                           MatchCase{"trailing letters", "5x", 5, true},
                                           MatchCase{"other number", "6", 5, false},
                                           MatchCase{"not same number", "~5", 5, false},
                                           MatchCase{"not other number", "~6", 5, true},
                                           MatchCase{"group member", "G", 1, true},
                                           MatchCase{"group name case blind", "g", 2, true},
                                           MatchCase{"not a group member", "G", 5, false},
                                           MatchCase{"not group on member", "~G", 1, false},
                                           MatchCase{"not group on other", "~G", 5, true},
                                           MatchCase{"unknown group", "NOPE", 5, false},
                                           MatchCase{"not unknown group", "~NOPE", 5, false},
                                           MatchCase{"lone tilde", "~", 5, false},
                                           MatchCase{"negative number", "-1", 5, false},
                                           MatchCase{"zero on negative cell", "0", -1, true}),
                         ZanNameFromLabel());

// The first CHECK gives only the centre pattern and leaves the other eight out. In the single cell
// grid all neighbours are outside and accept that. With two cells, each has the other as a real
// neighbour, which a missing pattern does not match, so nothing changes.
TEST(ZanFixup, MissingPatternsMatchOnlyOutside) {
  CZanFixup fixup;
  ASSERT_TRUE(Load(fixup, "[FIXUP]\nPASS P S\n[S]\nSETOUTSIDE TRUE\nCHECK 9 *\nCHECK\n"));
  Grid one = {0};
  ASSERT_TRUE(fixup.Apply(1, 1, "P", one));
  EXPECT_EQ(one, Grid{9});
  Grid two = {0, 0};
  ASSERT_TRUE(fixup.Apply(2, 1, "P", two));
  EXPECT_EQ(two, (Grid{0, 0}));
}

// RAND takes the pattern to replace and then pairs of percentage and new number. Both shares are
// parts of the whole: 25 percent of the 9999 matching cells is about 2500 each. Drawing the second
// share only from what the first left over would give about 1875, outside the tolerance. The
// tolerances are more than five standard deviations wide.
TEST(ZanFixup, RandProportionsWithAFixedSeed) {
  CZanFixup fixup;
  ASSERT_TRUE(Load(fixup, "[FIXUP]\nPASS P S\n[S]\nRAND 0 25 5 25 6\n"));
  ZanSeedRand(20260101);
  Grid cells(100 * 100, 0);
  // This cell does not match the pattern 0, so it must keep its 8 and is missing from the total
  // below.
  cells[0] = 8;
  ASSERT_TRUE(fixup.Apply(100, 100, "P", cells));
  const auto count = [&](int32_t id) { return std::count(cells.begin(), cells.end(), id); };
  EXPECT_EQ(count(8), 1);
  EXPECT_NEAR(count(5), 2500, 250);
  EXPECT_NEAR(count(6), 2500, 250);
  EXPECT_NEAR(count(0), 5000, 300);
  EXPECT_EQ(count(0) + count(5) + count(6), 100 * 100 - 1);
}

TEST(ZanFixup, RandPercentWithoutIdGivesZero) {
  CZanFixup fixup;
  ASSERT_TRUE(Load(fixup, "[FIXUP]\nPASS P S\n[S]\nRAND 1 100\n"));
  Grid cells = {1, 2, 1};
  ASSERT_TRUE(fixup.Apply(3, 1, "P", cells));
  EXPECT_EQ(cells, (Grid{0, 2, 0}));
}

TEST(ZanFixup, SetOutsideValues) {
  CZanFixup fixup;
  ASSERT_TRUE(Load(fixup, "[FIXUP]\nPASS T A\nPASS F B\nPASS N C\n"
                          "[A]\nSETOUTSIDE true\n[B]\nSETOUTSIDE yes\n[C]\nSETOUTSIDE\n"));
  Grid cells = {0};
  ASSERT_TRUE(fixup.Apply(1, 1, "T", cells));
  EXPECT_TRUE(fixup.GetOutside());
  ASSERT_TRUE(fixup.Apply(1, 1, "F", cells));
  EXPECT_FALSE(fixup.GetOutside());
  // The flag is turned on first, so the check after the run shows that SETOUTSIDE without a value
  // clears it.
  fixup.SetOutside(true);
  ASSERT_TRUE(fixup.Apply(1, 1, "N", cells));
  EXPECT_FALSE(fixup.GetOutside());
}

TEST(ZanFixup, LoadFailures) {
  CZanFixup fixup;
  EXPECT_FALSE(fixup.Load(nullptr, 10));
  EXPECT_FALSE(fixup.Load("", 0));
  EXPECT_FALSE(Load(fixup, "[OTHER]\nPASS P S\n"));
  EXPECT_FALSE(fixup.IsLoaded());
  // The FIXUP section is found whatever its case, and it may be empty; a text without it fails to
  // load.
  EXPECT_TRUE(Load(fixup, "[fixup]\n"));
  EXPECT_TRUE(fixup.IsLoaded());
  fixup.Free();
  EXPECT_FALSE(fixup.IsLoaded());
}

TEST(ZanFixup, ApplyRefusesMissingCellsAndUnknownPasses) {
  CZanFixup fixup;
  // This rule would turn each cell into 4, so a refused call that still ran would be seen in the
  // cells.
  ASSERT_TRUE(Load(fixup, "[FIXUP]\nPASS P S\n[S]\nRAND * 100 4\n"));
  Grid cells(6, 0);
  EXPECT_FALSE(fixup.Apply(3, 2, "P", std::span<int32_t>()));
  EXPECT_FALSE(fixup.Apply(3, 3, "P", cells));
  // The cell count must equal width times height exactly: 4 is refused for 6 cells just as 9 is.
  EXPECT_FALSE(fixup.Apply(2, 2, "P", cells));
  EXPECT_FALSE(fixup.Apply(0, 6, "P", cells));
  // The product of these two is 6 and fits the grid, so the signs have to be checked separately.
  EXPECT_FALSE(fixup.Apply(-3, -2, "P", cells));
  EXPECT_FALSE(fixup.Apply(3, 2, "Q", cells));
  EXPECT_FALSE(fixup.Apply(3, 2, nullptr, cells));
  EXPECT_EQ(cells, Grid(6, 0));
  EXPECT_TRUE(fixup.Apply(3, 2, "p", cells));
  EXPECT_EQ(cells, Grid(6, 4));
  fixup.Free();
  EXPECT_FALSE(fixup.Apply(3, 2, "P", cells));
}

// The group numbers are held at INT32_MAX and INT32_MIN, so the first two cells are members. In
// the first RAND a running sum of the percentages ends below zero and picks nothing; wrapped to 32
// bits it would end at INT32_MAX and pick 4. A cell set to 4 would leave the group, so the 3 from
// the second RAND proves that the first changed nothing.
TEST(ZanFixup, NumbersSaturate) {
  CZanFixup fixup;
  ASSERT_TRUE(Load(fixup, "[FIXUP]\nGROUP BIG 99999999999 -99999999999\nPASS P S\n"
                          "[S]\nRAND BIG -2147483648 1 -2147483648 2 99999999999 4\n"
                          "RAND BIG 100 3\n"));
  Grid cells = {INT32_MAX, INT32_MIN, 0};
  ASSERT_TRUE(fixup.Apply(3, 1, "P", cells));
  EXPECT_EQ(cells, (Grid{3, 3, 0}));
}

}  // namespace
