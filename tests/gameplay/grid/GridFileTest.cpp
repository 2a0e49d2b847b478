/*
 * Checks the binary form of both grid types through files, memory buffers and resource archives.
 * The data is a 12-byte header with width, height and cell count, followed by cells of one byte
 * for cargo or four for blockers. Loading either takes the whole grid or refuses it and leaves the
 * old one unchanged. Expected bytes come from MakeGridFile(), so reading and writing are each
 * compared with an independent writer rather than only with each other.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/rez/ZanRezMgr.h"
#include "gameplay/grid/BlockerGrid.h"
#include "gameplay/grid/CargoGrid.h"
#include "contentwriters/GridFiles.h"
#include "support/LogCapture.h"
#include "support/RezFixtures.h"
#include "support/TestNames.h"

namespace {

struct FileCase {
  std::string name;
  GridFileSpec spec;
  bool bLoads;
};

// Runs the same 15 layouts for both cell sizes, which makes 30 cases.
std::vector<FileCase> FileCases() {
  std::vector<FileCase> cases;
  for (const int32_t bytes : {1, 4}) {
    const bool cargo = bytes == 1;
    const auto add = [&](const char* what, GridFileSpec spec, bool loads) {
      // Overrides the size given in the spec, so each layout is listed once for both grid types.
      spec.nCellBytes = bytes;
      cases.push_back({std::string(cargo ? "cargo " : "blocker ") + what, spec, loads});
    };
    add("20 by 14", GridFileSpec(20, 14, 1, {1, 2, 3}), true);
    add("48 by 48", GridFileSpec(48, 48, 1, {4}), true);
    add("49 wide", GridFileSpec(49, 2, 1), false);
    add("49 high", GridFileSpec(2, 49, 1), false);
    add("negative width", GridFileSpec(-1, 2, 1).WithCount(0), false);
    // A count of 0 is accepted with any valid sides and gives a grid that has a size but no cells.
    add("no cells", GridFileSpec(5, 4, 1).WithCount(0), true);
    add("extra bytes", GridFileSpec(3, 3, 1, {1}).WithExtraBytes(40), true);
    add("8 bytes", GridFileSpec(3, 3, 1).CutTo(8), false);
    add("11 bytes", GridFileSpec(3, 3, 1).CutTo(11), false);
    add("header only", GridFileSpec(3, 3, 1).CutTo(12), false);
    // Eight of the nine cells are there: 20 bytes for cargo, 44 for blockers.
    add("one cell short", GridFileSpec(3, 3, 1).CutTo(12 + 8 * static_cast<size_t>(bytes)),
        false);
    add("count below cells", GridFileSpec(3, 3, 1).WithCount(8), false);
    add("count above cells", GridFileSpec(3, 3, 1).WithCount(10), false);
    // The right amount with the wrong sign, which a check on magnitude alone would let through.
    add("negative count", GridFileSpec(3, 3, 1).WithCount(-9), false);
    // One more than 48 * 48 = 2304.
    add("count past 48 by 48", GridFileSpec(48, 48, 1).WithCount(2305), false);
  }
  return cases;
}

class GridFileTest : public testing::TestWithParam<FileCase> {
protected:
  rezfix::TempFolder m_Folder;
};

// Loads over a grid that already holds a 7, so a refusal that cleared or resized it would show. A
// refusal must also name the path in the log.
template <class Grid>
void CheckLoad(const FileCase& c, const std::string& path) {
  Grid grid;
  grid.Create(2, 1);
  grid.At(1, 0) = 7;
  const Grid before = grid;
  LogCapture log;
  ASSERT_EQ(grid.LoadFromFile(path.c_str()), c.bLoads);
  if (!c.bLoads) {
    EXPECT_TRUE(grid.Equals(before)) << "a refused file leaves the grid as it was";
    EXPECT_NE(log.Text().find(path), std::string::npos);
    return;
  }
  EXPECT_EQ(grid.Width(), c.spec.nWidth);
  EXPECT_EQ(grid.Height(), c.spec.nHeight);
  // An explicit count wins over width times height; in the case without cells it is 0 although the
  // sides are 5 and 4.
  const int32_t count = c.spec.count.value_or(c.spec.nWidth * c.spec.nHeight);
  ASSERT_EQ(grid.Cells().size(), static_cast<size_t>(count));
  for (size_t i = 0; i < c.spec.cells.size() && i < grid.Cells().size(); ++i) {
    // Widened to int32_t so that one comparison serves both cell types.
    EXPECT_EQ(static_cast<int32_t>(grid.Cells()[i]), c.spec.cells[i]) << "cell " << i;
  }
}

TEST_P(GridFileTest, LoadsOrRefusesUnchanged) {
  const FileCase& c = GetParam();
  const std::string path = m_Folder.Write("layout.bin", MakeGridFile(c.spec));
  if (c.spec.nCellBytes == 1) {
    CheckLoad<CargoGrid>(c, path);
  } else {
    CheckLoad<BlockerGrid>(c, path);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, GridFileTest, testing::ValuesIn(FileCases()), ZanNameFromLabel());

// A file that cannot be opened gives an empty vector, which then fails the comparison with the
// expected bytes.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    // An int, because EOF must stay distinct from a byte of 0xFF.
    int c = 0;
    while ((c = std::fgetc(file)) != EOF) {
      bytes.push_back(static_cast<uint8_t>(c));
    }
    std::fclose(file);
  }
  return bytes;
}

TEST(GridFileWrite, WritesHeaderAndCellsOnly) {
  rezfix::TempFolder folder;
  CargoGrid cargo;
  ASSERT_TRUE(cargo.Create(20, 14));
  // The last cell: 13 * 20 + 19 = 279, the back of the 280 expected cells.
  cargo.At(19, 13) = kCargoHullEdge;
  BlockerGrid blocker;
  ASSERT_TRUE(blocker.Create(20, 14));
  // Starts the second row, index 20. The negative value shows that the sign survives in the four
  // bytes.
  blocker.At(0, 1) = -5;
  const std::string qcd = folder.Path() + "/a.qcd";
  const std::string qbd = folder.Path() + "/a.qbd";
  ASSERT_TRUE(cargo.WriteFile(qcd.c_str()));
  ASSERT_TRUE(blocker.WriteFile(qbd.c_str()));
  std::vector<int32_t> cargoCells(280, 0);
  cargoCells.back() = kCargoHullEdge;
  std::vector<int32_t> blockerCells(280, 0);
  blockerCells[20] = -5;
  EXPECT_EQ(ReadBytes(qcd), MakeGridFile(GridFileSpec(20, 14, 1, cargoCells)));
  // 12 header bytes and 280 cells of one byte.
  EXPECT_EQ(ReadBytes(qcd).size(), 292u);
  EXPECT_EQ(ReadBytes(qbd), MakeGridFile(GridFileSpec(20, 14, 4, blockerCells)));
  // 12 header bytes and 280 cells of four bytes, 12 + 1120.
  EXPECT_EQ(ReadBytes(qbd).size(), 1132u);
}

TEST(GridFileWrite, GridWithoutCellsOpensNoFile) {
  rezfix::TempFolder folder;
  const std::string path = folder.Path() + "/none.qcd";
  CargoGrid grid;
  EXPECT_FALSE(grid.WriteFile(path.c_str()));
  // Opening for reading must fail, which proves that the refused write did not leave an empty file
  // behind.
  EXPECT_EQ(std::fopen(path.c_str(), "rb"), nullptr);
}

TEST(GridFileWrite, UnopenableFileFails) {
  rezfix::TempFolder folder;
  CargoGrid grid;
  grid.Create(1, 1);
  // The parent folders do not exist, so the file cannot be created.
  EXPECT_FALSE(grid.WriteFile((folder.Path() + "/no/such/dir.qcd").c_str()));
  EXPECT_FALSE(grid.LoadFromFile((folder.Path() + "/absent.qcd").c_str()));
}

TEST(GridSerialise, WriteStopsAtItsEnd) {
  BlockerGrid grid;
  grid.Create(3, 2);
  grid.At(2, 1) = 9;
  std::vector<uint8_t> buffer(grid.SerialisedSize());
  // One byte short gives nullptr; with the full buffer, the write returns the position just past
  // its last byte.
  EXPECT_EQ(grid.Write(buffer.data(), buffer.data() + buffer.size() - 1), nullptr);
  ASSERT_EQ(grid.Write(buffer.data(), buffer.data() + buffer.size()),
            buffer.data() + buffer.size());
  BlockerGrid copy;
  ASSERT_EQ(copy.Read(buffer.data(), buffer.data() + buffer.size()),
            buffer.data() + buffer.size());
  EXPECT_TRUE(copy.Equals(grid));
}

TEST(GridSerialise, GridWithoutCellsKeepsItsSize) {
  CargoGrid grid;
  const std::vector<uint8_t> bytes = MakeGridFile(GridFileSpec(6, 5, 1).WithCount(0));
  // Only the 12 header bytes are consumed, as the count is 0 and no cells follow.
  ASSERT_EQ(grid.Read(bytes.data(), bytes.data() + bytes.size()), bytes.data() + 12);
  EXPECT_EQ(grid.Width(), 6);
  EXPECT_FALSE(grid.HasCells());
  EXPECT_EQ(grid.GetCell(0, 0), kCargoEmpty);
  std::vector<uint8_t> out(12);
  EXPECT_NE(grid.Write(out.data(), out.data() + out.size()), nullptr);
  // Writing it back gives the same bytes, so the 6 by 5 size is kept beside the count of 0 and not
  // reset.
  EXPECT_EQ(out, bytes);
}

}  // namespace

namespace {

// Built from the range and not as a C string, since the data contains zero bytes that would end it
// early.
std::string AsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(GridRez, ReadsItemsOfTheirOwnType) {
  const std::vector<int32_t> cells = GridCellsFromRows({"034", "100"});
  const std::vector<uint8_t> archive = rezfix::Archive({
      {"SHIPS/A/CARGOLAYOUT.QCD", AsText(MakeGridFile(GridFileSpec(3, 2, 1, cells)))},
      {"SHIPS/A/BLOCKERLAYOUTS/BLOCKERLAYOUT00.QBD",
       AsText(MakeGridFile(GridFileSpec(3, 2, 4, cells)))},
      {"SHIPS/A/BAD.QCD", AsText(MakeGridFile(GridFileSpec(3, 2, 1, cells).WithCount(5)))},
  });
  CargoGrid cargo;
  BlockerGrid blocker;
  EXPECT_FALSE(cargo.LoadFromRez("SHIPS_A_CARGOLAYOUT")) << "no archive open";
  ASSERT_TRUE(g_RezMgr.OpenFromMemory(archive.data(), archive.size()));
  // The name is the archive path without its extension, with underscores for the slashes.
  EXPECT_TRUE(cargo.LoadFromRez("SHIPS_A_CARGOLAYOUT"));
  EXPECT_TRUE(cargo.Equals(CargoGridFromRows({"034", "100"})));
  EXPECT_TRUE(blocker.LoadFromRez("SHIPS_A_BLOCKERLAYOUTS_BLOCKERLAYOUT00"));
  EXPECT_EQ(blocker.GetCell(2, 0), 4);
  // Both items hold the same cells, so the refusal rests on the item's type and not on its values.
  EXPECT_FALSE(blocker.LoadFromRez("SHIPS_A_CARGOLAYOUT")) << "a cargo item is no blocker item";
  LogCapture log;
  // The header claims 5 cells for a 3 by 2 grid, so the item is found but refused.
  EXPECT_FALSE(cargo.LoadFromRez("SHIPS_A_BAD"));
  EXPECT_NE(log.Text().find("SHIPS_A_BAD"), std::string::npos);
  // Cell (1, 0) is the 3 of the row 034 loaded earlier.
  EXPECT_EQ(cargo.GetCell(1, 0), kCargoOutside) << "the grid read before is kept";
  // The manager is global: an archive left open would carry over into later tests, and the
  // expectation above that none is open would depend on test order.
  g_RezMgr.Term();
}

}  // namespace
