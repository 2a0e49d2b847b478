/*
 * Runs a tile editor on one static grid. Init resets the grid and shows the first picture; after
 * that each Update paints the cell under the mouse from the held buttons and keys, then renders.
 * An edit changes s_Grid first and then queues its tiles, so the picture follows the data. F3 and
 * F4 write and read the grid through static functions that share s_Grid. Drawing steps do nothing
 * while IsKelUp is false.
 */
#include "shell/cargo/CargoState.h"

#include <string>

#include "app/kel/DynamicMgr.h"
#include "app/kel/FixedMgr.h"
#include "app/kel/ZanKel.h"
#include "foundation/file/ZanPathCase.h"
#include "foundation/log/ZanLogFile.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/grid/BlockerGrid.h"
#include "gameplay/ship/Ship.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/frame/ZanDisplayTransitions.h"
#include "platform/file/FileSystem.h"
#include "platform/win32/KeyState.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinCursor.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinSystem.h"
#include "shell/kel/KelRoot.h"
#include "shell/kel/ViewFrameSetup.h"
#include "shell/common/GameCommands.h"
#include "shell/title/WidescreenTitleFrame.h"

CZanGui g_CargoGui;
CargoGrid CCargoState::s_Grid;

namespace {
// The cell size for both drawing and mouse hits; QueueTiles and CellAt must use the same one.
constexpr int32_t kCellPixels = 26;
// The codes match the digit keys: OnKeyDown stores key - '0', so '4' gives the ring's code and '3'
// the painted one.
constexpr uint8_t kCodeRing = 4;
constexpr uint8_t kCodePainted = 3;
constexpr const char* kCargoLayoutFile = "win/config/CargoLayout.qcd";
constexpr const char* kBlockerLayoutFile = "Win/Config/BlockerLayout00.qbd";
constexpr const char* kUnitSet = "CARGO_UNITS";
constexpr const char* kScreenSet = "CARGO_SCREENS";

// An empty result stands for having no developer folder; the callers test for it before they touch
// a file.
std::string DevPath(const char* relative) {
  return g_sDevDataPath.empty() ? std::string() : ZanResolvePathNoCase(g_sDevDataPath, relative);
}

// The background and one tile a cell, queued for the next paint of the pages.
void QueueTiles(const CargoGrid& grid) {
  CFixedMgr* fixed = g_ZanKel.m_pFixedMgr;
  fixed->AddTileByName(512, 384, kScreenSet, 1, 0);
  for (int32_t row = 0; row < grid.Height(); ++row) {
    for (int32_t column = 0; column < grid.Width(); ++column) {
      // The offsets are kLeft + 13 and kTop + 13, the middle of a 26 pixel cell. Cell (2, 1) goes
      // to 237, 127, and CellAt turns that point back into (2, 1). Moving kLeft or kTop means
      // moving these numbers too.
      fixed->AddTileByName(185 + kCellPixels * column, 101 + kCellPixels * row, kUnitSet,
                           grid.GetCell(column, row), 0);
    }
  }
}

}  // namespace

std::string CCargoState::CargoLayoutPath() { return DevPath(kCargoLayoutFile); }

std::string CCargoState::DefaultBlockerLayoutPath() { return DevPath(kBlockerLayoutFile); }

bool CCargoState::Init(int32_t id, int32_t a, int32_t b, int32_t c) {
  if (!CBaseState::Init(id, a, b, c)) {
    return false;
  }
  m_nTime = 0;
  WriteDefaultBlockerLayout();
  SetUpGrid();
  EnterScreen();
  // ShowCursor returns a counter, and the cursor shows once it is zero or more. From -3 this takes
  // three calls. The limit of 64 ends the loop if the counter never gets there.
  for (int i = 0; i < 64 && ShowCursor(TRUE) < 0; ++i) {
  }
  return true;
}

// The developer's own default layout is kept: only a missing one is made.
void CCargoState::WriteDefaultBlockerLayout() {
  const std::string path = DefaultBlockerLayoutPath();
  if (path.empty() || ZanPathEntryExists(path)) {
    return;
  }
  BlockerGrid blank;
  blank.Create(kColumns, kRows);
  blank.WriteFile(path.c_str());
}

// Gives the border cells code 4 and the 18 x 12 cells inside it code 0. It runs on each successful
// Init, so edits not written with F3 are lost on the next entry.
void CCargoState::SetUpGrid() {
  s_Grid.Create(kColumns, kRows);
  for (int32_t row = 0; row < kRows; ++row) {
    for (int32_t column = 0; column < kColumns; ++column) {
      const bool ring = row == 0 || column == 0 || row == kRows - 1 || column == kColumns - 1;
      s_Grid.SetCell(column, row, ring ? kCodeRing : 0);
    }
  }
}

// Shows the first picture in one of three ways: a single draw when the title frame does not start,
// a fade from black when no transition is running, or repeated paints until the running transition
// ends. The last two loop here, so Init does not return before they finish.
void CCargoState::EnterScreen() {
  if (!IsKelUp()) {
    return;
  }
  if (!StartWidescreenTitleFrame()) {
    SetWidescreenFrame("WIDESCREEN_FRAMES_TITLE");
    DrawScreen();
    return;
  }
  if (!IsTitleTransitionRunning()) {
    // The frame is drawing after the fade to black: each step shows the screen less dark.
    do {
      g_ZanKel.DrawBackgroundPage();
      QueueTiles(s_Grid);
      DrawKelPages();
    } while (ZanDisplayFadeFromBlackStep());
    return;
  }
  DrawScreen();
  CZanDisplayRenderViewFrame* frame = KelViewFrame();
  // A missing frame ends the wait at once. EndTransitionIfDue is called after each paint to give
  // the transition its chance to finish.
  while (frame != nullptr && frame->m_bTransitionActive) {
    PaintKelFrame();
    frame->EndTransitionIfDue();
  }
}

void CCargoState::DrawScreen() {
  if (!IsKelUp()) {
    return;
  }
  BeginKelFrame();
  QueueTiles(s_Grid);
  DrawKelPages();
  EndKelFrame();
}

// Only queues the tiles, unlike DrawScreen, which also draws the pages within a frame of its own.
void CCargoState::RedrawGrid() {
  if (IsKelUp()) {
    QueueTiles(s_Grid);
  }
}

// The managers are emptied only while they are up, but the controls and the time are cleared in
// either case. s_Grid is left alone, so Grid() still gives the last layout.
void CCargoState::Term() {
  CBaseState::Term();
  if (IsKelUp()) {
    g_ZanKel.m_pDynamicMgr->DeleteAll();
    g_ZanKel.m_pFixedMgr->RemoveAll();
  }
  g_CargoGui.Clear();
  Reset();
}

void CCargoState::Reset() {
  if (IsKelUp()) {
    g_ZanKel.m_pDynamicMgr->DeleteAll();
  }
  m_nTime = 0;
}

bool CCargoState::CellAt(int32_t x, int32_t y, int32_t* column, int32_t* row) {
  // Must come before the division, which rounds toward zero: x = 160 would give -12 / 26 = 0 and
  // pass for column 0. The right and bottom edges are left to Inside; x = 692 gives column 20,
  // outside a grid 20 wide.
  if (x < kLeft || y < kTop) {
    return false;
  }
  *column = (x - kLeft) / kCellPixels;
  *row = (y - kTop) / kCellPixels;
  // A layout read with F4 brings its own size.
  return s_Grid.Inside(*column, *row);
}

void CCargoState::SetCell(int32_t column, int32_t row, uint8_t code) {
  s_Grid.SetCell(column, row, code);
  RedrawGrid();
}

// Acts on what is held, so dragging paints a trail. The tests run in order and the last one wins:
// with both buttons and '4' down, the cell ends as 4. When the system swaps the buttons, the two
// key codes trade places, so the primary button still paints and the secondary one clears.
void CCargoState::Paint() {
  int32_t column = 0;
  int32_t row = 0;
  if (!CellAt(g_nMouseX, g_nMouseY, &column, &row)) {
    return;
  }
  const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
  if (IsKeyHeld(swapped ? VK_RBUTTON : VK_LBUTTON)) {
    SetCell(column, row, kCodePainted);
  }
  if (IsKeyHeld(swapped ? VK_LBUTTON : VK_RBUTTON)) {
    SetCell(column, row, 0);
  }
  if (IsKeyHeld('4')) {
    SetCell(column, row, kCodeRing);
  }
}

bool CCargoState::Update() {
  // Comes before Render so that a cell changed in this frame is already queued when the frame is
  // drawn.
  Paint();
  m_nTime += g_dwFrameTime;
  g_CargoGui.Update();
  Render();
  return true;
}

bool CCargoState::OnCommand(int32_t code, int32_t id, LPARAM lParam) {
  if (id != kCmdExit) {
    return false;
  }
  // Posted and not sent, so the window handles the close after this call has returned.
  PostMessageA(g_hWnd, WM_CLOSE, 0, 0);
  return true;
}

// F3 and F4 count as handled even when the file step fails. A digit typed outside the grid returns
// false and is left to others.
bool CCargoState::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  const int key = static_cast<int>(wParam);
  if (key == VK_F3) {
    WriteEditorCargoLayout();
    return true;
  }
  if (key == VK_F4) {
    if (ReadEditorCargoLayout()) {
      RedrawGrid();
    }
    return true;
  }
  if (key != '0' && key != '3' && key != '4') {
    return false;
  }
  int32_t column = 0;
  int32_t row = 0;
  if (!CellAt(g_nMouseX, g_nMouseY, &column, &row)) {
    return false;
  }
  SetCell(column, row, static_cast<uint8_t>(key - '0'));
  return true;
}

bool CCargoState::OnMouseMove(WPARAM wParam, int32_t x, int32_t y) {
  return g_CargoGui.OnMouseMove(wParam, x, y);
}

bool CCargoState::OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) {
  return g_CargoGui.OnLButtonDown(wParam, x, y);
}

bool CCargoState::OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) {
  return g_CargoGui.OnLButtonUp(wParam, x, y);
}

bool CCargoState::OnRePaint(int) {
  DrawScreen();
  return true;
}

bool CCargoState::WriteEditorCargoLayout() {
  const std::string path = CargoLayoutPath();
  return !path.empty() && s_Grid.WriteFile(path.c_str());
}

bool CCargoState::ReadEditorCargoLayout() {
  const std::string path = CargoLayoutPath();
  if (path.empty()) {
    return false;
  }
  const std::optional<uint64_t> size = RegularFileSize(path);
  // A missing file counts as 0 bytes and is refused with the same message as one that is too
  // short. The size is checked before LoadFromFile, so a refused file never reaches the grid.
  const auto bytes = static_cast<int64_t>(size.value_or(0));
  if (!size || bytes < kMinFileSize || bytes > kMaxFileSize) {
    g_Log.PrintfAndKeep("Cargo editor: \"%s\" is no cargo layout of 9 to 2336 bytes\n",
                        path.c_str());
    return false;
  }
  return s_Grid.LoadFromFile(path.c_str());
}
