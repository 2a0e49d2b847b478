#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "gameplay/grid/CargoGrid.h"

// Cargo (.qcd, one byte a cell) and blocker (.qbd, four bytes a cell) layout files written from
// their format: width, height and count as little-endian 32-bit values, then the cells row-major.
struct GridFileSpec {
  GridFileSpec(int32_t width, int32_t height, int32_t cellBytes, std::vector<int32_t> values = {})
      : nWidth(width), nHeight(height), nCellBytes(cellBytes), cells(std::move(values)) {}
  GridFileSpec& WithCount(int32_t value) { count = value; return *this; }
  GridFileSpec& CutTo(size_t length) { cutTo = length; return *this; }
  GridFileSpec& WithExtraBytes(size_t extra) { nExtraBytes = extra; return *this; }

  int32_t nWidth = 0;
  int32_t nHeight = 0;
  // One byte or four bytes a cell.
  int32_t nCellBytes = 1;
  // Cell values row-major; missing ones are written as 0, up to the count.
  std::vector<int32_t> cells;
  // Damage on request: a count other than width x height, the file cut to a length, bytes added.
  std::optional<int32_t> count;
  std::optional<size_t> cutTo;
  size_t nExtraBytes = 0;
};

std::vector<uint8_t> MakeGridFile(const GridFileSpec& spec);
// Cells of a grid drawn as text rows ('0'..'9' each a cell), e.g. {"0001", "0341"}.
std::vector<int32_t> GridCellsFromRows(const std::vector<const char*>& rows);
// A cargo grid of those rows; an empty list gives a grid without cells.
CargoGrid CargoGridFromRows(const std::vector<const char*>& rows);
