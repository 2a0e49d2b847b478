#pragma once

#include <cstdint>

class CPieceInst;
class CShipInst;

// The cells and pieces the last touch or compartment test collected: one set for the whole game,
// emptied by each test before use.
struct ColourGroupCell {
  int32_t nColumn = -1;
  int32_t nRow = -1;
  int32_t nColour = 0;
  bool bUsed = false;
};

inline constexpr int32_t kColourGroupMaxCells = 2500;
inline constexpr int32_t kColourGroupMaxPieces = 256;
inline constexpr int32_t kColourGroupMapSide = 48;

struct ColourGroupLists {
  ColourGroupCell cells[kColourGroupMaxCells];
  int32_t nCellCount = 0;
  int32_t pieces[kColourGroupMaxPieces] = {};
  int32_t nPieceCount = 0;
  // The colour of the last compartment found; 0 when the last test found none.
  int32_t nCompartmentColour = 0;
  // Which cells of a 48 x 48 hold are listed, so a fill over a whole hold stays linear.
  bool listed[kColourGroupMapSide * kColourGroupMapSide] = {};
};

extern ColourGroupLists g_ColourGroups;

void ResetColourGroupLists();
void ClearColourGroupCells();
bool IsColourGroupCellListed(int32_t column, int32_t row);
// False when the list is full or the cell is listed already.
bool AddColourGroupCell(int32_t column, int32_t row, int32_t colour);
bool AddColourGroupPiece(int32_t pieceId);
// Every cell of a placed piece with its colour; how many were new.
int32_t AddPieceCells(const CPieceInst& piece);
// Lists the piece cells reachable from (column, row) of the ship's live hold; false as soon as
// an empty cell is reached (the region is open). Walls, the border and listed cells close it.
bool ColourGroupFloodFill(const CShipInst& ship, int32_t column, int32_t row, int32_t colour);
// Glow sprites (and with the bonus flag star bursts) on every listed cell of the ship, starting
// after the delay; the number of cells marked.
int32_t ShowColourGroupGlow(const CShipInst& ship, bool bonus, uint32_t delayMs);
// A rising number in the colour's digits at the cursor's x and the given y from startTime.
bool ShowCargoNumber(int32_t colour, int32_t amount, int32_t y, uint32_t startTime, bool bonus);
