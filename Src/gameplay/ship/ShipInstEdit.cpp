/*
 * Lets a developer redraw the blocker cells of an initialised ship and save them as a numbered
 * layout of its type. SetBlockerCells rewrites the whole grid from a rule and rebuilds the holds
 * when a cell changed; clearing then runs the fix-up passes over a padded copy of the grid. The
 * edits mark the composite dirty and do not render. Saving writes the file first, then has the
 * type load it and copies the type's entry back into the instance.
 */
#include <array>
#include <cstdio>
#include <span>
#include <string>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/file/ZanPathCase.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/ship/Ship.h"
#include "gameplay/ship/ShipInst.h"

namespace {

// The fix-up runs over a padded layout copied into this many cells (a 50 x 50 grid fits).
constexpr size_t kFixupCells = 4000;
constexpr int32_t kFixupPasses = 9;
constexpr int32_t kMaxLayoutNumber = 999;
constexpr int32_t kSavedSignId = 8203;
constexpr int32_t kSavedSignShow = 15;

bool OnRing(const BlockerGrid& grid, int32_t x, int32_t y) {
  return x == 0 || y == 0 || x == grid.Width() - 1 || y == grid.Height() - 1;
}

}  // namespace

bool CShipInst::SetBlockerCells(bool (*blocked)(const BlockerGrid&, int32_t, int32_t)) {
  if (!m_bInitialised) {
    return false;
  }
  BlockerGrid& grid = m_BlockerLayout.m_Cells;
  bool changed = false;
  for (int32_t y = 0; y < grid.Height(); ++y) {
    for (int32_t x = 0; x < grid.Width(); ++x) {
      const int32_t cell = blocked(grid, x, y) ? 1 : 0;
      // The old value has to be compared before the next line overwrites it.
      changed = changed || grid.At(x, y) != cell;
      grid.At(x, y) = cell;
    }
  }
  if (changed) {
    BuildCargoGrid();
    m_bCompositeDirty = true;
  }
  return true;
}

bool CShipInst::EditClearBlockers() {
  if (!SetBlockerCells(&OnRing)) {
    return false;
  }
  // The result is ignored: without loaded rules the plain ring stands and the edit still counts as
  // done.
  ApplyBlockerFixup();
  return true;
}

bool CShipInst::EditFillBlockers() {
  return SetBlockerCells([](const BlockerGrid&, int32_t, int32_t) { return true; });
}

bool CShipInst::ApplyBlockerFixup() {
  CZanFixup& fixup = g_ShipMgr.GetFixup();
  BlockerGrid& grid = m_BlockerLayout.m_Cells;
  const CargoGrid& cargo = m_CargoLayout.m_Cells;
  if (!m_bInitialised || !fixup.IsLoaded() || !grid.HasCells()) {
    return false;
  }
  // Hull cells and cells beyond the hold are always blocked; the rules then see a closed ring.
  const int32_t width = grid.Width() + 2;
  const int32_t height = grid.Height() + 2;
  std::array<int32_t, kFixupCells> cells;
  // Starting from all 1 gives the padding its blocked cells, as the copy below fills only the
  // inside. With a grid 48 wide the padded width is 50 and cell (0, 0) lands at index 51. The
  // padded width times height must stay within kFixupCells.
  cells.fill(1);
  for (int32_t y = 0; y < grid.Height(); ++y) {
    for (int32_t x = 0; x < grid.Width(); ++x) {
      const uint8_t code =
          cargo.Inside(x, y) ? cargo.GetCell(x, y) : static_cast<uint8_t>(kCargoOutside);
      if (code == kCargoOutside || code == kCargoHullEdge) {
        grid.At(x, y) = 1;
      }
      cells[static_cast<size_t>((y + 1) * width + x + 1)] = grid.At(x, y);
    }
  }
  const std::span<int32_t> padded(cells.data(), static_cast<size_t>(width * height));
  // FIXUP1 to FIXUP9 run in order on the same cells, each on what the one before left.
  for (int32_t pass = 1; pass <= kFixupPasses; ++pass) {
    char name[16];
    std::snprintf(name, sizeof(name), "FIXUP%d", pass);
    fixup.Apply(width, height, name, padded);
  }
  for (int32_t y = 0; y < grid.Height(); ++y) {
    for (int32_t x = 0; x < grid.Width(); ++x) {
      grid.At(x, y) = cells[static_cast<size_t>((y + 1) * width + x + 1)];
    }
  }
  m_bCompositeDirty = true;
  return true;
}

bool CShipInst::EditSaveBlockerLayout() {
  CShip* type = GetShip();
  if (!m_bInitialised || type == nullptr) {
    return false;
  }
  if (type->HasBlockerLayout(m_BlockerLayout.m_Cells)) {
    PlayCue("GAME_EDIT_BLOCKERSEXIST");
    return false;
  }
  if (type->DevBlockerLayoutFolder().empty()) {
    return false;
  }
  // A number is free only when no entry of its name exists, readable or not.
  int32_t number = 0;
  // Numbers are tried from 0 up: with 0 to 2 taken the layout becomes 3. With 0 to 999 all taken,
  // number ends at 1000 and the save is refused below.
  while (number <= kMaxLayoutNumber && ZanPathEntryExists(type->DevBlockerLayoutPath(number))) {
    ++number;
  }
  if (number > kMaxLayoutNumber || !m_BlockerLayout.m_bLoaded ||
      !m_BlockerLayout.m_Cells.HasCells() ||
      !m_BlockerLayout.m_Cells.WriteFile(type->DevBlockerLayoutPath(number).c_str())) {
    return false;
  }
  CSprite* sign = g_ZanKel.m_pDynamicMgr != nullptr
                      ? g_ZanKel.m_pDynamicMgr->FindSpriteById(kSavedSignId)
                      : nullptr;
  // The number display and the cue need the sign's sprite; without it the layout is still saved
  // and loaded.
  if (sign != nullptr && sign->m_pLogic != nullptr) {
    sign->m_pLogic->m_nState = kSavedSignShow;
    sign->m_pLogic->m_nUser = static_cast<uint32_t>(number);
    PlayCue("GAME_EDIT_BLOCKERSSAVED");
  }
  type->LoadDevBlockerLayout(number);
  for (const auto& layout : type->m_BlockerLayouts) {
    if (layout->m_nNumber == number) {
      layout->CopyTo(m_BlockerLayout);
      break;
    }
  }
  return true;
}
