/*
 * Works out where hint arrows go over a ship's hold and writes a line of debug text about the
 * ship. The two listing functions turn cargo cells into screen points and put them in a caller's
 * HintArrowList, which refuses more once full.
 */
#include "gameplay/ship/ShipHints.h"

#include <cstdio>

#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/grid/CargoGrid.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/piece/PieceInst.h"
#include "gameplay/ship/ShipInst.h"

namespace {

constexpr int32_t kArrowLift = 42;

const char* ModeName(int32_t mode) {
  return mode == 0 ? "Delivery" : mode == 1 ? "Casual" : "Unknown";
}

}  // namespace

bool HintArrowList::Add(int32_t x, int32_t y) {
  if (nCount >= kMaxArrows) {
    return false;
  }
  arrows[nCount++] = {x, y, 2};
  return true;
}

// The cells come from the grid given but the screen points from the active ship, so without one
// the result is 0 whatever the grid holds.
int32_t ListIsolatedHoles(const CargoGrid& grid, HintArrowList* list) {
  const CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  if (ship == nullptr || list == nullptr) {
    return 0;
  }
  int32_t holes = 0;
  for (int32_t row = 0; row < grid.Height(); ++row) {
    for (int32_t column = 0; column < grid.Width(); ++column) {
      int32_t x = 0;
      int32_t y = 0;
      if (grid.IsIsolatedHole(column, row)) {
        // Counted before the arrow is tried, so the result can exceed the arrows listed.
        ++holes;
        if (ship->CellToScreen(row, column, &x, &y)) {
          list->Add(x, y - kArrowLift);
        }
      }
    }
  }
  return holes;
}

int32_t ListSpecialPieceMarkers(const CShipInst& ship, HintArrowList* list) {
  int32_t added = 0;
  for (const CPieceInst* piece : ship.m_Pieces) {
    int32_t left = 0;
    int32_t top = 0;
    if (list == nullptr || piece->m_nColour != kColourSpecial ||
        !ship.CellToScreen(piece->m_nCargoRow, piece->m_nCargoColumn, &left, &top)) {
      continue;
    }
    // Steps back half a cell, then centres the arrow across the piece and lifts it a quarter of
    // its height: from a corner at 100, 200 an 80 by 40 piece gets 140, 190.
    left -= kCargoCellPixels / 2;
    top -= kCargoCellPixels / 2;
    if (list->Add(left + piece->GetPixelWidth() / 2, top - piece->GetPixelHeight() / 4)) {
      ++added;
    }
  }
  return added;
}

void GetDebugStatusText(const CShipInst& ship, char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) {
    return;
  }
  int written = 0;
  buffer[0] = '\0';
  if (ship.m_Look.m_bValid) {
    written = std::snprintf(buffer, size, "Name:%s Color:%i %i %i", ship.m_Look.m_szName,
                            ship.m_Look.Red(), ship.m_Look.Green(), ship.m_Look.Blue());
  }
  // snprintf returns the length it wanted, so a text needing 40 in a buffer of 32 gives 40.
  // Stopping here keeps the remaining size below from wrapping round.
  if (written < 0 || static_cast<size_t>(written) >= size) {
    return;
  }
  std::snprintf(buffer + written, size - static_cast<size_t>(written),
                " Mode:%s Ship:%s, %s, Layout:%i Units:%i, Fill:%i (%i%%, %i%%)",
                ModeName(g_PlayMode), ship.m_szTypeName, ship.m_Look.m_szName,
                ship.m_BlockerLayout.m_nNumber, ship.m_InitialHold.CountCells(kCargoEmpty),
                ship.m_LiveHold.CountCells(kCargoFilled), ship.GetFillPercent(),
                ship.GetFillPercentIgnoringHoles());
}
