/*
 * Tests whether a piece mask fits a hold, writes it in, turns grids and finds single-cell gaps.
 * CanPlace is the test and Stamp the write, and FitsAnywhere repeats the test over the grid's
 * positions. Counting and picking holes both rest on IsIsolatedHole and walk the cells in the same
 * order.
 */
#include "gameplay/grid/CargoGrid.h"

#include <algorithm>
#include <vector>

#include "foundation/util/ZanRandom.h"

uint8_t CargoGrid::GetCell(int32_t x, int32_t y) const {
  if (!HasCells()) {
    return kCargoEmpty;
  }
  return Inside(x, y) ? At(x, y) : static_cast<uint8_t>(kCargoOutside);
}

bool CargoGrid::SetCell(int32_t x, int32_t y, uint8_t code) {
  if (!Inside(x, y)) {
    return false;
  }
  At(x, y) = code;
  return true;
}

void CargoGrid::Rotate90() {
  if (!HasCells()) {
    return;
  }
  std::vector<uint8_t> turned(m_Cells.size());
  const int32_t newWidth = m_nHeight;
  for (int32_t y = 0; y < m_nHeight; ++y) {
    for (int32_t x = 0; x < m_nWidth; ++x) {
      // In a grid 3 wide and 2 high, (2, 1) goes to index (2 - 1 - 1) + 2 * 2 = 4, which is (0, 2)
      // at the new width of 2.
      turned[static_cast<size_t>((m_nHeight - 1 - y) + x * newWidth)] = At(x, y);
    }
  }
  // Waits until the loop is done, because At indexes with the old width.
  std::swap(m_nWidth, m_nHeight);
  m_Cells = std::move(turned);
}

int32_t CargoGrid::Stamp(const CargoGrid& mask, int32_t x, int32_t y) {
  int32_t set = 0;
  for (int32_t j = 0; j < mask.Height() && mask.HasCells(); ++j) {
    for (int32_t i = 0; i < mask.Width(); ++i) {
      if (mask.At(i, j) == kCargoFilled && Inside(x + i, y + j)) {
        At(x + i, y + j) = kCargoFilled;
        // Counts cells that were filled before as well.
        ++set;
      }
    }
  }
  return set;
}

// Takes row before column, while Stamp takes x before y, so the same spot is passed in swapped
// order.
bool CargoGrid::CanPlace(const CargoGrid& mask, int32_t row, int32_t column) const {
  if (!HasCells() || !mask.HasCells()) {
    return false;
  }
  for (int32_t j = 0; j < mask.Height(); ++j) {
    for (int32_t i = 0; i < mask.Width(); ++i) {
      // Empty mask cells may hang over the edge or lie on closed cells.
      if (mask.At(i, j) != kCargoFilled) {
        continue;
      }
      if (!Inside(column + i, row + j) || At(column + i, row + j) != kCargoEmpty) {
        return false;
      }
    }
  }
  return true;
}

bool CargoGrid::FitsAnywhere(const CargoGrid& mask) const {
  if (!HasCells() || !mask.HasCells()) {
    return false;
  }
  for (int32_t row = 0; row < m_nHeight; ++row) {
    for (int32_t column = 0; column < m_nWidth; ++column) {
      if (CanPlace(mask, row, column)) {
        return true;
      }
    }
  }
  return false;
}

int32_t CargoGrid::CountCells(uint8_t code) const {
  return static_cast<int32_t>(std::count(m_Cells.begin(), m_Cells.end(), code));
}

bool CargoGrid::IsIsolatedHole(int32_t x, int32_t y) const {
  if (!Inside(x, y) || At(x, y) != kCargoEmpty) {
    return false;
  }
  const auto closed = [this](int32_t nx, int32_t ny) {
    return !Inside(nx, ny) || At(nx, ny) != kCargoEmpty;
  };
  // Diagonal neighbours do not matter, and the grid's edge counts as closed.
  return closed(x - 1, y) && closed(x, y - 1) && closed(x + 1, y) && closed(x, y + 1);
}

int32_t CargoGrid::CountIsolatedHoles() const {
  int32_t holes = 0;
  for (int32_t y = 0; y < m_nHeight && HasCells(); ++y) {
    for (int32_t x = 0; x < m_nWidth; ++x) {
      holes += IsIsolatedHole(x, y) ? 1 : 0;
    }
  }
  return holes;
}

bool CargoGrid::PickIsolatedHole(int32_t* row, int32_t* column) const {
  const int32_t holes = CountIsolatedHoles();
  // Also keeps the modulo below from dividing by zero.
  if (holes == 0 || row == nullptr || column == nullptr) {
    return false;
  }
  int32_t wanted = ZanRand() % holes;
  for (int32_t y = 0; y < m_nHeight; ++y) {
    for (int32_t x = 0; x < m_nWidth; ++x) {
      // The countdown moves only on holes: with wanted = 1 the first hole lowers it to 0 and the
      // second is returned.
      if (IsIsolatedHole(x, y) && wanted-- == 0) {
        *row = y;
        *column = x;
        return true;
      }
    }
  }
  return false;
}
