#pragma once

#include <cstddef>
#include <cstdint>

class CargoGrid;
class CShipInst;

// Arrows the tips point at holds with: a point in work space and a direction (2: pointing down).
struct HintArrow {
  int32_t nX = 0;
  int32_t nY = 0;
  int32_t nDirection = 2;
};

struct HintArrowList {
  static constexpr int32_t kMaxArrows = 32;
  HintArrow arrows[kMaxArrows];
  int32_t nCount = 0;
  // False once the list is full.
  bool Add(int32_t x, int32_t y);
};

// An arrow 42 pixels above the centre of each isolated hole of the grid on the active ship, rows
// outer; the number of holes, also those past the list's end; 0 without an active ship.
int32_t ListIsolatedHoles(const CargoGrid& grid, HintArrowList* list);
// An arrow above each special-order piece of the ship; the number added.
int32_t ListSpecialPieceMarkers(const CShipInst& ship, HintArrowList* list);
// The developer status line of a ship into buffer (cut to size).
void GetDebugStatusText(const CShipInst& ship, char* buffer, size_t size);
