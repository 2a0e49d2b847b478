#pragma once

#include <cstdint>

#include "gameplay/grid/GridCells.h"

// The closed cells of one ship's hold: 0 open, 1 or more blocked. After the fix-up rules have run,
// a blocked cell holds the frame of the tile drawn there.
class BlockerGrid : public GridCells<int32_t> {
public:
  // The cell, or 0 outside the grid or without cells.
  int32_t GetCell(int32_t x, int32_t y) const { return Inside(x, y) ? At(x, y) : 0; }
  bool LoadFromRez(const char* name) { return GridCells::LoadFromRez(name, "QBD"); }
};
