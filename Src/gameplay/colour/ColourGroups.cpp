/*
 * Gathers the cells and pieces of a colour group in g_ColourGroups and shows the glow over them.
 * Cells are added from a piece's mask or by a flood fill through the hold, and ShowColourGroupGlow
 * then walks the list. The listed map mirrors the cell list for quick lookup, so the two must
 * change together. The lists are shared by all callers and keep their content until cleared.
 */
#include "gameplay/colour/ColourGroups.h"

#include <cstdio>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/grid/CargoGrid.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/piece/PieceInst.h"
#include "gameplay/ship/ShipInst.h"

ColourGroupLists g_ColourGroups;

namespace {

constexpr int32_t kGlowSpriteId = 1701;
constexpr int32_t kGlowLayer = 1890;
constexpr int32_t kBurstLayer = 1891;
constexpr int32_t kNeighbours[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

bool OnMap(int32_t column, int32_t row) {
  return column >= 0 && row >= 0 && column < kColourGroupMapSide && row < kColourGroupMapSide;
}

// Valid only after OnMap has agreed, since nothing here checks the index. Cells lie row by row.
bool& MapEntry(int32_t column, int32_t row) {
  return g_ColourGroups.listed[column + row * kColourGroupMapSide];
}

bool MakeGlowSprite(const char* logic, int32_t x, int32_t y, int32_t layer, int32_t colour,
                    uint32_t delayMs) {
  CSprite* sprite = g_ZanKel.m_pDynamicMgr != nullptr
                        ? g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName(logic, kGlowSpriteId, x,
                                                                          y, layer)
                        : nullptr;
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return false;
  }
  // The glow logic gets its colour through m_nUser and its start delay through m_nDelay.
  sprite->m_pLogic->m_nUser = static_cast<uint32_t>(colour);
  sprite->m_pLogic->m_nDelay = delayMs;
  return true;
}

}  // namespace

void ResetColourGroupLists() {
  ClearColourGroupCells();
  g_ColourGroups.nPieceCount = 0;
}

// Clears only the map entries of listed cells, so the work grows with the group and not with the
// map. It needs the old count, which is why that goes to 0 last.
void ClearColourGroupCells() {
  for (int32_t i = 0; i < g_ColourGroups.nCellCount; ++i) {
    ColourGroupCell& cell = g_ColourGroups.cells[i];
    if (OnMap(cell.nColumn, cell.nRow)) {
      MapEntry(cell.nColumn, cell.nRow) = false;
    }
    cell = ColourGroupCell{};
  }
  g_ColourGroups.nCellCount = 0;
}

bool IsColourGroupCellListed(int32_t column, int32_t row) {
  if (OnMap(column, row)) {
    return MapEntry(column, row);
  }
  // Cells beyond the map have no entry there and are searched for in the list itself.
  for (int32_t i = 0; i < g_ColourGroups.nCellCount; ++i) {
    if (g_ColourGroups.cells[i].nColumn == column && g_ColourGroups.cells[i].nRow == row) {
      return true;
    }
  }
  return false;
}

// False means either a full list or a cell already present; callers cannot tell which.
bool AddColourGroupCell(int32_t column, int32_t row, int32_t colour) {
  if (g_ColourGroups.nCellCount >= kColourGroupMaxCells || IsColourGroupCellListed(column, row)) {
    return false;
  }
  g_ColourGroups.cells[g_ColourGroups.nCellCount++] = {column, row, colour, true};
  if (OnMap(column, row)) {
    MapEntry(column, row) = true;
  }
  return true;
}

bool AddColourGroupPiece(int32_t pieceId) {
  if (g_ColourGroups.nPieceCount >= kColourGroupMaxPieces) {
    return false;
  }
  for (int32_t i = 0; i < g_ColourGroups.nPieceCount; ++i) {
    if (g_ColourGroups.pieces[i] == pieceId) {
      return false;
    }
  }
  g_ColourGroups.pieces[g_ColourGroups.nPieceCount++] = pieceId;
  return true;
}

// Returns how many cells were new, not how many the piece fills. With the piece at column 4, row
// 2, mask cell (1, 0) becomes hold cell (5, 2). Without a mask the result is 0.
int32_t AddPieceCells(const CPieceInst& piece) {
  const CargoGrid* mask = piece.GetMask();
  int32_t added = 0;
  for (int32_t j = 0; mask != nullptr && j < mask->Height(); ++j) {
    for (int32_t i = 0; i < mask->Width(); ++i) {
      if (mask->GetCell(i, j) == kCargoFilled &&
          AddColourGroupCell(piece.m_nCargoColumn + i, piece.m_nCargoRow + j, piece.m_nColour)) {
        ++added;
      }
    }
  }
  return added;
}

// True means the fill met no empty cell from here, so the region is closed; listed cells, walls
// and places outside the hold count as closed. Filled cells of every colour are walked through and
// listed under the colour passed in. On false, the cells added so far stay listed.
bool ColourGroupFloodFill(const CShipInst& ship, int32_t column, int32_t row, int32_t colour) {
  const CargoGrid& hold = ship.m_LiveHold;
  if (IsColourGroupCellListed(column, row) || !hold.Inside(column, row)) {
    return true;
  }
  const uint8_t code = hold.GetCell(column, row);
  if (code == kCargoEmpty) {
    return false;
  }
  if (code == kCargoBlocked || code == kCargoOutside || code == kCargoHullEdge) {
    return true;
  }
  // Must come before the recursion: a neighbour steps straight back to this cell and stops only if
  // it finds it listed.
  AddColourGroupCell(column, row, colour);
  for (const auto& step : kNeighbours) {
    if (!ColourGroupFloodFill(ship, column + step[0], row + step[1], colour)) {
      return false;
    }
  }
  return true;
}

int32_t ShowColourGroupGlow(const CShipInst& ship, bool bonus, uint32_t delayMs) {
  int32_t marked = 0;
  for (int32_t i = 0; i < g_ColourGroups.nCellCount; ++i) {
    const ColourGroupCell& cell = g_ColourGroups.cells[i];
    int32_t x = 0;
    int32_t y = 0;
    // CellToScreen takes the row before the column, unlike the other calls here. A cell without a
    // screen place or a glow is skipped and not counted.
    if (!cell.bUsed || cell.nColumn < 0 || cell.nRow < 0 ||
        !ship.CellToScreen(cell.nRow, cell.nColumn, &x, &y) ||
        !MakeGlowSprite("PieceUnitColorGlowLogic", x, y, kGlowLayer, cell.nColour, delayMs)) {
      continue;
    }
    if (bonus) {
      MakeGlowSprite("PieceUnitColorBonusLogic", x, y, kBurstLayer, cell.nColour, delayMs);
    }
    ++marked;
  }
  return marked;
}

bool ShowCargoNumber(int32_t colour, int32_t amount, int32_t y, uint32_t startTime, bool bonus) {
  const char* name = GetColourName(colour);
  if (name == nullptr) {
    return false;
  }
  char set[64];
  // The prefix takes 19 of the 64 bytes, leaving 44 characters for the colour name; snprintf cuts
  // off anything longer.
  std::snprintf(set, sizeof(set), "GAME_NUMBERS_CARGO_%s", name);
  // The number appears at the mouse's present x, while its height comes from the caller.
  return g_GameplayLinks.numbers->ShowCargoNumber(set, amount, g_nMouseX, y, startTime, bonus);
}
