#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/util/ZanByteOrder.h"

// Holds are never wider or taller than this; a grid that claims more is refused.
inline constexpr int32_t kGridMaxSide = 48;
// Every serialised grid starts with width, height and cell count, each 32 bits.
inline constexpr size_t kGridHeaderSize = 12;

// x + y * width, or 0 for a negative x or y.
int32_t GridCellIndex(int32_t x, int32_t y, int32_t width);

// A width by height grid of cells in row-major order. A grid may have a size but no cells; reads
// then answer as for a grid without cells. Cells are stored as one value each and serialised as
// sizeof(Cell) little-endian bytes each.
template <class Cell>
class GridCells {
public:
  static constexpr size_t kCellBytes = sizeof(Cell);
  // The largest serialised grid: the header and 48 x 48 cells.
  static constexpr size_t kMaxSerialisedSize =
      kGridHeaderSize + kCellBytes * kGridMaxSide * kGridMaxSide;

  int32_t Width() const { return m_nWidth; }
  int32_t Height() const { return m_nHeight; }
  bool HasCells() const { return !m_Cells.empty(); }
  const std::vector<Cell>& Cells() const { return m_Cells; }

  // A grid of that size with every cell 0; false (grid without cells) for a side outside 0..48.
  bool Create(int32_t width, int32_t height);
  // An exact copy of src. False when src has no cells (this grid unchanged) or a side of src is
  // outside 0..48 (this grid left without cells).
  bool Assign(const GridCells& src);
  // Copies src's cells; false unless both have cells and the same size.
  bool CopyCells(const GridCells& src);
  bool Equals(const GridCells& other) const;
  // Every cell 0; nothing for a grid without cells.
  void Clear();
  // Drops the cells and the size.
  void Reset();

  // The serialised form from ptr up to end; the end of what was written, or null when it does not
  // fit (nothing written).
  uint8_t* Write(uint8_t* ptr, uint8_t* end) const;
  // Reads the serialised form from ptr up to end; the end of what was read. Null, with the grid as
  // it was, for a header past end, a side outside 0..48, a count other than 0 or width x height,
  // or cells past end.
  const uint8_t* Read(const uint8_t* ptr, const uint8_t* end);
  size_t SerialisedSize() const { return kGridHeaderSize + kCellBytes * m_Cells.size(); }

  // The file is the serialised form; bytes after the cells are ignored. Failures leave the grid
  // as it was and write a log line naming the file.
  bool LoadFromFile(const char* path);
  // Written whole and renamed over the old file, never torn; false, before any file is made,
  // for a grid without cells, and false with a log line when the write fails.
  bool WriteFile(const char* path) const;
  // The archive item of that path and type: "QCD" for cargo, "QBD" for blocker grids.
  bool LoadFromRez(const char* name, const char* type);

  bool Inside(int32_t x, int32_t y) const {
    return HasCells() && x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight;
  }
  Cell& At(int32_t x, int32_t y) { return m_Cells[static_cast<size_t>(x + y * m_nWidth)]; }
  Cell At(int32_t x, int32_t y) const { return m_Cells[static_cast<size_t>(x + y * m_nWidth)]; }

protected:
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  std::vector<Cell> m_Cells;
};

extern template class GridCells<uint8_t>;
extern template class GridCells<int32_t>;
