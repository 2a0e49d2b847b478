/*
 * Finds whether a piece at a given cell touches its own colour, which cells that group has and
 * whether the piece closes a compartment. CollectTouchGroup and ClosesCompartment leave their
 * cells in the shared g_ColourGroups, where each call replaces the last result, so a caller must
 * use it before calling either again. TouchesSameColour only answers yes or no and is for a piece
 * not yet in m_Pieces; ClosesCompartment counts the pieces in that list, so the piece has to be
 * added first.
 */
#include <array>
#include <vector>

#include "gameplay/colour/ColourGroups.h"
#include "gameplay/grid/CargoGrid.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/piece/PieceInst.h"
#include "gameplay/ship/ShipInst.h"

namespace {

constexpr int32_t kNeighbours[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

bool IsWild(int32_t colour) { return colour == kColourSingle || colour == kColourSpecial; }

// Runs visit(x, y) over the hold cells under the mask cells of 1 with the mask at (column, row).
template <class Visit>
void ForEachMaskCell(const CPieceInst& piece, int32_t column, int32_t row, Visit visit) {
  const CargoGrid* mask = piece.GetMask();
  for (int32_t j = 0; mask != nullptr && j < mask->Height(); ++j) {
    for (int32_t i = 0; i < mask->Width(); ++i) {
      if (mask->GetCell(i, j) == kCargoFilled) {
        visit(column + i, row + j);
      }
    }
  }
}

// The piece at each cell of a hold, as GetPieceAt answers it, gathered once for a test that asks
// about every cell of a region.
class PieceCellMap {
public:
  explicit PieceCellMap(const std::vector<CPieceInst*>& pieces) {
    // The first piece in list order keeps a cell. Corners are held apart because a piece whose top
    // left mask cell is empty answers for that cell only when no piece covers it.
    for (const CPieceInst* piece : pieces) {
      ForEachMaskCell(*piece, piece->m_nCargoColumn, piece->m_nCargoRow, [&](int32_t x, int32_t y) {
        if (Inside(x, y) && m_Covering[Index(x, y)] == nullptr) {
          m_Covering[Index(x, y)] = piece;
        }
      });
      const int32_t x = piece->m_nCargoColumn;
      const int32_t y = piece->m_nCargoRow;
      if (Inside(x, y) && m_Corner[Index(x, y)] == nullptr) {
        m_Corner[Index(x, y)] = piece;
      }
    }
  }

  const CPieceInst* At(int32_t x, int32_t y) const {
    if (!Inside(x, y)) {
      return nullptr;
    }
    return m_Covering[Index(x, y)] != nullptr ? m_Covering[Index(x, y)] : m_Corner[Index(x, y)];
  }

private:
  static bool Inside(int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < kGridMaxSide && y < kGridMaxSide;
  }
  static size_t Index(int32_t x, int32_t y) { return static_cast<size_t>(x + y * kGridMaxSide); }

  std::array<const CPieceInst*, kGridMaxSide * kGridMaxSide> m_Covering{};
  std::array<const CPieceInst*, kGridMaxSide * kGridMaxSide> m_Corner{};
};

}  // namespace

bool CShipInst::TouchesSameColour(const CPieceInst& piece, int32_t column, int32_t row) const {
  // Only colours below kColourSingle can touch. Nothing below keeps the piece from finding itself:
  // once in m_Pieces, a two-cell piece would count its own cells as neighbours.
  if (piece.m_nColour >= kColourSingle) {
    return false;
  }
  bool touches = false;
  ForEachMaskCell(piece, column, row, [&](int32_t x, int32_t y) {
    for (const auto& step : kNeighbours) {
      const int32_t nx = x + step[0];
      const int32_t ny = y + step[1];
      const CPieceInst* other = GetPieceAt(nx, ny);
      // GetPieceAt can answer with a piece whose corner cell is empty, hence the check that the
      // hold is filled there.
      touches = touches || (other != nullptr && other->m_nColour == piece.m_nColour &&
                            m_LiveHold.GetCell(nx, ny) == kCargoFilled);
    }
  });
  return touches;
}

int32_t CShipInst::CollectTouchGroup(const CPieceInst& piece, int32_t column, int32_t row) const {
  ClearColourGroupCells();
  ForEachMaskCell(piece, column, row, [&](int32_t x, int32_t y) {
    AddColourGroupCell(x, y, piece.m_nColour);
    for (const auto& step : kNeighbours) {
      const CPieceInst* other = GetPieceAt(x + step[0], y + step[1]);
      if (other != nullptr && other != &piece && other->m_nColour == piece.m_nColour) {
        AddPieceCells(*other);
      }
    }
  });
  return g_ColourGroups.nCellCount;
}

bool CShipInst::ClosesCompartment(const CPieceInst& piece, int32_t column, int32_t row) const {
  g_ColourGroups.nCompartmentColour = 0;
  int32_t colour = piece.m_nColour;
  ClearColourGroupCells();
  const CargoGrid* mask = piece.GetMask();
  if (mask == nullptr) {
    return false;
  }
  int32_t startX = column;
  int32_t startY = row;
  // The fill has to start on a cell the piece covers. With a mask of 0 1 over 1 1 placed at column
  // 4, row 2, the start moves to column 5, row 2.
  if (mask->GetCell(0, 0) != kCargoFilled) {
    bool found = false;
    ForEachMaskCell(piece, column, row, [&](int32_t x, int32_t y) {
      if (!found) {
        startX = x;
        startY = y;
        found = true;
      }
    });
  }
  if (!ColourGroupFloodFill(*this, startX, startY, colour)) {
    return false;
  }
  g_ColourGroups.nPieceCount = 0;
  bool wild = IsWild(colour);
  const PieceCellMap pieces(m_Pieces);
  for (int32_t i = 0; i < g_ColourGroups.nCellCount; ++i) {
    const ColourGroupCell& cell = g_ColourGroups.cells[i];
    const CPieceInst* covering = pieces.At(cell.nColumn, cell.nRow);
    if (covering == nullptr || IsWild(covering->m_nColour)) {
      continue;
    }
    // A wild piece takes the colour of the first other piece found in the region that is not wild
    // and lies below kColourSpecial; from then on a different colour ends the test. Wild pieces
    // are skipped above, so a region of nothing else leaves the piece count at 0 and fails.
    if (wild && covering->m_nColour < kColourSpecial) {
      colour = covering->m_nColour;
      wild = false;
    }
    if (covering->m_nColour != colour) {
      return false;
    }
    AddColourGroupPiece(covering->m_nId);
  }
  if (g_ColourGroups.nPieceCount <= 2) {
    return false;
  }
  g_ColourGroups.nCompartmentColour = colour;
  return true;
}
