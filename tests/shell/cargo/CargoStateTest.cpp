/*
 * Drives the developer's cargo grid editor with a scripted cursor, held keys and key events, and
 * compares its grid and its files with expected cells and bytes. A test enters the state, moves
 * the cursor over a cell, runs a frame or sends a key, then reads the static grid the editor works
 * on. The files lie under g_sDevDataPath; with that path empty the editor reads and writes none.
 * The last tests cover the state factory, the closing command, the repository's folders and the
 * command-line switches that set the path and the start state.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/kel/FixedMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/Tile.h"
#include "app/kel/ZanKel.h"
#include "foundation/rez/ZanRezMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/ship/Ship.h"
#include "platform/win32/KeyState.h"
#include "platform/win32/WinQueue.h"
#include "shell/KelShellTest.h"
#include "shell/cargo/CargoState.h"
#include "shell/state/StateTable.h"
#include "contentwriters/GridFiles.h"
#include "support/TestNames.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string AsText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The keys and buttons a test holds down.
class HeldKeys : public CKeyState {
public:
  // The high bit is how GetAsyncKeyState reports a key that is down.
  int16_t GetAsyncKeyState(int vk) override { return held.count(vk) != 0 ? int16_t(0x8000) : 0; }
  std::set<int> held;
};

// The fresh editor's cells: the ring coded 4, the inside 0.
std::vector<int32_t> FreshCells() {
  std::vector<int32_t> cells(20 * 14, 0);
  for (int32_t row = 0; row < 14; ++row) {
    for (int32_t column = 0; column < 20; ++column) {
      if (row == 0 || column == 0 || row == 13 || column == 19) {
        // Cells are stored row by row: column 19 of row 13 is 13 * 20 + 19 = 279, the last of the
        // 280.
        cells[static_cast<size_t>(row * 20 + column)] = 4;
      }
    }
  }
  return cells;
}

// Goes by the grid's own size, in the same row order as FreshCells, so it also fits a grid whose
// size came from a file.
std::vector<int32_t> CellsOf(const CargoGrid& grid) {
  std::vector<int32_t> cells;
  for (int32_t row = 0; row < grid.Height(); ++row) {
    for (int32_t column = 0; column < grid.Width(); ++column) {
      cells.push_back(grid.GetCell(column, row));
    }
  }
  return cells;
}

// The editor on the null backends with the fake clock: an archive with the CARGO sets (unit
// frames 0 to 4, screen frame 1) and a developer folder holding win/config.
class CargoStateTest : public KelShellTest {
protected:
  void SetUp() override {
    KelShellTest::SetUp();
    const fs::path root = m_Dir / "archive";
    for (int code = 0; code <= 4; ++code) {
      fs::create_directories(root / "CARGO/IMAGES/UNITS");
      WriteFile((root / "CARGO/IMAGES/UNITS" / (std::to_string(code) + ".png")).string(),
                PngFile(26, 26));
    }
    fs::create_directories(root / "CARGO/IMAGES/SCREENS");
    WriteFile((root / "CARGO/IMAGES/SCREENS/1.png").string(), PngFile(16, 16));
    ASSERT_TRUE(g_RezMgr.Open(root.string().c_str()));
    SizeWindow(640, 480);
    ASSERT_TRUE(StartKel(true));
    m_Dev = m_Dir / "dev";
    fs::create_directories(m_Dev / "win/config");
    // A non-empty path is what turns the editor's file access on; it must be set before Enter,
    // because Init already writes the default blocker layout.
    g_sDevDataPath = m_Dev.string();
    // The key layer now points at a member of the fixture, so TearDown has to take it back before
    // the fixture is gone.
    SetKeyStateBackend(&m_Keys);
  }

  // Undoes SetUp backwards: the state goes while the engine is still up, and the archive closes
  // after the engine is freed.
  void TearDown() override {
    SetKeyStateBackend(nullptr);
    m_pState.reset();
    g_sDevDataPath.clear();
    FreeKel();
    g_RezMgr.Term();
    KelShellTest::TearDown();
  }

  // Uses EXPECT because gtest's ASSERT macros only work in functions that return void, and this
  // one hands back the state.
  CCargoState& Enter() {
    m_pState = std::make_unique<CCargoState>();
    EXPECT_TRUE(m_pState->Init(kStateCargo, 0, 0, 0));
    return *m_pState;
  }

  // The cursor over cell (column, row), then one frame.
  void FrameOver(int32_t column, int32_t row) {
    // The grid starts at pixel (172, 88) and a cell is 26 pixels wide and high. The point is
    // off-centre on purpose: cell (5, 3) gives (307, 186), while its centre is (315, 179).
    g_nMouseX = 172 + 26 * column + 5;
    g_nMouseY = 88 + 26 * row + 20;
    g_dwFrameTime = 16;
    m_pState->Update();
  }

  // Goes straight to the key event and leaves m_Keys alone, so painting by event and painting by
  // held key can be tested apart. The result tells whether the state used the key.
  bool Key(int key) { return m_pState->OnKeyDown(static_cast<WPARAM>(key), 0); }

  fs::path Layout() const { return m_Dev / "win/config/CargoLayout.qcd"; }
  fs::path Blockers() const { return m_Dev / "win/config/BlockerLayout00.qbd"; }

  HeldKeys m_Keys;
  fs::path m_Dev;
  std::unique_ptr<CCargoState> m_pState;
};

TEST_F(CargoStateTest, EntersWithTheRingAndTheDefaultBlockerLayout) {
  CCargoState& state = Enter();
  EXPECT_EQ(CellsOf(CCargoState::Grid()), FreshCells());
  EXPECT_EQ(state.GetTime(), 0u);
  // The expected bytes are those of a blank 20 by 14 blocker grid, written out by the grid class
  // itself.
  BlockerGrid blank;
  blank.Create(20, 14);
  std::vector<uint8_t> expected(blank.SerialisedSize());
  blank.Write(expected.data(), expected.data() + expected.size());
  EXPECT_EQ(ReadAll(Blockers()), AsText(expected));
  FrameOver(0, 0);
  EXPECT_EQ(state.GetTime(), 16u);
}

TEST_F(CargoStateTest, ADevelopersBlockerLayoutIsKept) {
  // The file is in place before Enter and its content differs from the default, so an overwrite by
  // Init would be seen.
  const std::string mine = AsText(MakeGridFile(GridFileSpec(20, 14, 4, {1, 2, 3})));
  std::ofstream(Blockers(), std::ios::binary) << mine;
  Enter();
  EXPECT_EQ(ReadAll(Blockers()), mine);
}

TEST_F(CargoStateTest, AScriptedEditIsWrittenByteForByte) {
  Enter();
  std::vector<int32_t> expected = FreshCells();
  // Returns a reference, so each edit made through the editor can be repeated on the expected
  // cells in the next line.
  const auto at = [&expected](int32_t column, int32_t row) -> int32_t& {
    return expected[static_cast<size_t>(row * 20 + column)];
  };
  // The left button paints 3 over the whole row, the ring cells at both ends included.
  m_Keys.held = {VK_LBUTTON};
  for (int32_t column = 0; column < 20; ++column) {
    FrameOver(column, 3);
    at(column, 3) = 3;
  }
  m_Keys.held = {VK_RBUTTON};
  FrameOver(5, 3);
  at(5, 3) = 0;
  // With both buttons down the right one wins: the cell held 3 from the row above and must become
  // 0.
  m_Keys.held = {VK_LBUTTON, VK_RBUTTON};
  FrameOver(6, 3);
  at(6, 3) = 0;
  // A digit that is merely held paints during the frame, without a key event.
  m_Keys.held = {'4'};
  FrameOver(7, 5);
  at(7, 5) = 4;
  m_Keys.held = {VK_LBUTTON};
  // Three points just outside the grid with the left button still down: one pixel left of 172, one
  // above 88, and x = 692, the first pixel past column 19. In each the other coordinate is within
  // the grid, so one bound is tested at a time.
  g_nMouseX = 171;
  m_pState->Update();
  g_nMouseX = 300;
  g_nMouseY = 87;
  m_pState->Update();
  g_nMouseX = 172 + 26 * 20;
  g_nMouseY = 200;
  m_pState->Update();
  // With nothing held, the frame only places the cursor and the change must come from the key
  // event.
  m_Keys.held.clear();
  FrameOver(8, 6);
  EXPECT_TRUE(Key('3'));
  at(8, 6) = 3;
  FrameOver(1, 0);
  EXPECT_TRUE(Key('0'));
  at(1, 0) = 0;
  EXPECT_FALSE(Key('5'));
  g_nMouseX = 100;
  EXPECT_FALSE(Key('3')) << "no cell under the cursor";
  EXPECT_EQ(CellsOf(CCargoState::Grid()), expected);

  // The redraw after a change queues the background and every cell at its centre.
  FrameOver(9, 6);
  ASSERT_TRUE(Key('4'));
  at(9, 6) = 4;
  CFixedMgr* fixed = g_ZanKel.m_pFixedMgr;
  ASSERT_EQ(fixed->GetCount(), 1 + 20 * 14);
  // Starts at -1 because the background is queued first; the cells then count from 0 in row order.
  // Index 129 is column 9, row 6, the cell just painted.
  int32_t index = -1;
  for (auto* elem = fixed->m_List.GetHeadElem(); elem != nullptr; elem = elem->GetNext(), ++index) {
    const auto* tile = static_cast<const CTile*>(elem->GetObject());
    if (index < 0) {
      EXPECT_EQ(tile->m_pImage, g_ZanKel.m_pImageMgr->GetImage("CARGO_SCREENS", 1));
      continue;
    }
    const int32_t column = index % 20;
    const int32_t row = index / 20;
    EXPECT_EQ(tile->m_pImage, g_ZanKel.m_pImageMgr->GetImage("CARGO_UNITS", at(column, row)))
        << index;
    // 185 and 101 are the grid's corner plus half a cell, 172 + 13 and 88 + 13. Cell (9, 6) is
    // drawn at (419, 257).
    EXPECT_EQ(tile->m_nX, 185 + 26 * column) << index;
    EXPECT_EQ(tile->m_nY, 101 + 26 * row) << index;
  }

  EXPECT_TRUE(Key(VK_F3));
  std::vector<int32_t> written = expected;
  EXPECT_EQ(ReadAll(Layout()), AsText(MakeGridFile(GridFileSpec(20, 14, 1, written))));
  // One byte for each of the 280 cells and 12 bytes besides.
  EXPECT_EQ(fs::file_size(Layout()), 292u);
}

TEST_F(CargoStateTest, F4ReadsAWrittenLayout) {
  // Index 4 of a grid 3 wide is column 1, row 1. The one odd cell would show up elsewhere if rows
  // and columns were mixed up.
  std::vector<int32_t> cells(6, 3);
  cells[4] = 4;
  std::ofstream(Layout(), std::ios::binary) << AsText(MakeGridFile(GridFileSpec(3, 2, 1, cells)));
  Enter();
  g_nMouseX = 0;
  EXPECT_TRUE(Key(VK_F4)) << "anywhere";
  EXPECT_EQ(CCargoState::Grid().Width(), 3);
  EXPECT_EQ(CellsOf(CCargoState::Grid()), cells);
}

// The bounds for painting must come from the grid that was read. Column 22 is outside the fresh 20
// by 14 grid but inside this 24 by 2 one, and for row 3 it is the other way round.
TEST_F(CargoStateTest, AReadLayoutsSizeDecidesWhichCellsPaint) {
  std::ofstream(Layout(), std::ios::binary)
      << AsText(MakeGridFile(GridFileSpec(24, 2, 1, std::vector<int32_t>(48, 0))));
  Enter();
  ASSERT_TRUE(Key(VK_F4));
  FrameOver(22, 1);
  EXPECT_TRUE(Key('3')) << "a column past the fresh grid's twenty";
  m_Keys.held = {VK_LBUTTON};
  FrameOver(23, 0);
  m_Keys.held.clear();
  FrameOver(5, 3);
  EXPECT_FALSE(Key('3')) << "a row past the read grid's two";
  std::vector<int32_t> expected(48, 0);
  // Row 1, column 22, painted by the key event; the line after is row 0, column 23, painted by the
  // held button.
  expected[24 + 22] = 3;
  expected[23] = 3;
  EXPECT_EQ(CellsOf(CCargoState::Grid()), expected);
}

struct DamageCase {
  const char* name;
  std::vector<uint8_t> bytes;
};

class CargoStateDamage : public CargoStateTest, public testing::WithParamInterface<DamageCase> {};

// The key counts as used even when the file is refused, and a refused file must not leave a
// half-read grid behind.
TEST_P(CargoStateDamage, F4LeavesTheGrid) {
  std::ofstream(Layout(), std::ios::binary) << AsText(GetParam().bytes);
  Enter();
  EXPECT_TRUE(Key(VK_F4));
  EXPECT_EQ(CellsOf(CCargoState::Grid()), FreshCells());
}

// The third file claims 5 cells where 3 x 2 makes 6; the fourth has the right count but ends after
// 15 bytes, before all its cells.
INSTANTIATE_TEST_SUITE_P(
    Files, CargoStateDamage,
    testing::Values(DamageCase{"eight bytes", std::vector<uint8_t>(8, 1)},
                    DamageCase{"a side of 49", MakeGridFile(GridFileSpec(49, 1, 1))},
                    DamageCase{"a count other than w x h",
                               MakeGridFile(GridFileSpec(3, 2, 1).WithCount(5))},
                    DamageCase{"cells cut short", MakeGridFile(GridFileSpec(3, 2, 1).CutTo(15))}),
    ZanNameFromLabel());

TEST_F(CargoStateTest, AFolderInTheFilesPlaceIsRefusedBothWays) {
  fs::create_directories(Layout());
  Enter();
  EXPECT_TRUE(Key(VK_F4));
  EXPECT_EQ(CellsOf(CCargoState::Grid()), FreshCells());
  EXPECT_FALSE(CCargoState::WriteEditorCargoLayout());
  EXPECT_TRUE(fs::is_directory(Layout()));
  // A temporary file left by the refused write would be a third entry.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_Dev / "win/config"), fs::directory_iterator()),
            2)
      << "the folder and the default blocker layout: no temporary file";
  EXPECT_NE(Log().find("CargoLayout.qcd"), std::string::npos);
}

TEST_F(CargoStateTest, WritesThatFailKeepTheOldFile) {
  Enter();
  // Enter has just created the default blocker layout here; it goes with the folder, which is why
  // the last check of this test expects a single file.
  fs::remove_all(m_Dev / "win");
  EXPECT_FALSE(CCargoState::WriteEditorCargoLayout()) << "a missing folder";
  fs::create_directories(m_Dev / "win/config");
  const std::string old = AsText(MakeGridFile(GridFileSpec(2, 2, 1)));
  std::ofstream(Layout(), std::ios::binary) << old;
  // The size limit holds for the whole process, so it is set in a child and the test program keeps
  // its own.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error that the editor can report.
    signal(SIGXFSZ, SIG_IGN);
    // 200 bytes are fewer than the 292 a fresh layout needs, so the write fails part of the way.
    const rlimit limit{200, 200};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The child leaves through _exit so that it runs none of the parent's exit handlers. Exit code
    // 0 means the write was refused, as wanted.
    _exit(CCargoState::WriteEditorCargoLayout() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadAll(Layout()), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(m_Dev / "win/config"), fs::directory_iterator()),
            1);
}

TEST_F(CargoStateTest, OutsideDeveloperModeNoFileIsTouched) {
  // Cleared before Enter, so that Init too runs without a developer folder.
  g_sDevDataPath.clear();
  Enter();
  EXPECT_FALSE(fs::exists(Blockers()));
  EXPECT_FALSE(CCargoState::WriteEditorCargoLayout());
  EXPECT_FALSE(CCargoState::ReadEditorCargoLayout());
  EXPECT_TRUE(CCargoState::CargoLayoutPath().empty());
}

TEST_F(CargoStateTest, TheFactoryBuildsItAndCommand40240ClosesTheWindow) {
  std::unique_ptr<CZanGameState> built(g_StateMgr.CreateState(kStateCargo));
  EXPECT_NE(dynamic_cast<CCargoState*>(built.get()), nullptr);
  EXPECT_STREQ(GetStateNameOf(kStateCargo), "CARGO");
  CCargoState& state = Enter();
  // A command the state does not know is reported as unused.
  EXPECT_FALSE(state.OnCommand(0, 40012, 0));
  EXPECT_TRUE(state.OnCommand(0, 40240, 0));
  // The close request is posted, not sent, so it waits in the queue; the filter picks out WM_CLOSE
  // alone.
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, g_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
}

// Started from the repository as the run script does, the editor's files have their folder,
// and the ships' developer folders are the content the build packs.
TEST(CargoStateRepository, HoldsTheDeveloperFolders) {
  const fs::path source(ZAN_SOURCE_DIR);
  g_sDevDataPath = source.string();
  EXPECT_TRUE(fs::is_directory(fs::path(CCargoState::CargoLayoutPath()).parent_path()));
  EXPECT_TRUE(fs::is_directory(fs::path(CCargoState::DefaultBlockerLayoutPath()).parent_path()));
  // True only when both paths lead to the same folder; a copy with equal content would fail.
  EXPECT_TRUE(fs::equivalent(source / "win/org/rez", source / "content/main"));
  g_sDevDataPath.clear();
}

struct SwitchCase {
  const char* name;
  const char* sCmdLine;
  bool bDevFolder;
  int32_t nState;
};

class DeveloperSwitches : public testing::TestWithParam<SwitchCase> {};

TEST_P(DeveloperSwitches, SetTheFolderAndTheStartStateOnlyInDeveloperMode) {
  const SwitchCase& c = GetParam();
  ReadDeveloperSwitches(c.sCmdLine);
  EXPECT_EQ(g_sDevDataPath, c.bDevFolder ? fs::current_path().string() : std::string());
  EXPECT_EQ(g_nDevStartState, c.nState);
  // The switches write to globals, so they are reset before the next command line is tried.
  ResetGameGlobalsForTests();
  EXPECT_TRUE(g_sDevDataPath.empty());
}

// The state is taken with a dash and colon or a slash and equals sign, before or after the mode
// switch. Without the right mode code, 84 is ignored and both globals keep their empty values.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, DeveloperSwitches,
    testing::Values(SwitchCase{"developer mode", "game.exe -DEVMODE:629", true, 0},
                    SwitchCase{"the cargo editor", "game.exe -DEVMODE:629 -STATE:84", true, 84},
                    SwitchCase{"slash and equals", "game.exe /state=3 -DEVMODE:629", true, 3},
                    SwitchCase{"not a number", "game.exe -DEVMODE:629 -STATE:x", true, 0},
                    SwitchCase{"no developer mode", "game.exe -STATE:84", false, 0},
                    SwitchCase{"a wrong code", "game.exe -DEVMODE:628 -STATE:84", false, 0}),
    ZanNameFromLabel());

}  // namespace
