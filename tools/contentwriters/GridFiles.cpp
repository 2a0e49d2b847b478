/*
 * Writes grid layout files byte by byte from a spec, and turns grids drawn as text rows into cell
 * values or a CargoGrid. Both row helpers share one conversion, so they read the digits alike.
 */
#include "contentwriters/GridFiles.h"

#include <cstring>

namespace {

void PutLe(std::vector<uint8_t>& out, uint32_t value, int32_t bytes) {
  for (int32_t i = 0; i < bytes; ++i) {
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
}

}  // namespace

std::vector<uint8_t> MakeGridFile(const GridFileSpec& spec) {
  std::vector<uint8_t> out;
  // An overriding count sets the header field and the number of cells written: 20 on a 4 x 3 grid
  // writes 20 cells, while a negative count writes none.
  const int32_t count = spec.count.value_or(spec.nWidth * spec.nHeight);
  PutLe(out, static_cast<uint32_t>(spec.nWidth), 4);
  PutLe(out, static_cast<uint32_t>(spec.nHeight), 4);
  PutLe(out, static_cast<uint32_t>(count), 4);
  for (int32_t i = 0; i < count; ++i) {
    const size_t at = static_cast<size_t>(i);
    const int32_t value = at < spec.cells.size() ? spec.cells[at] : 0;
    PutLe(out, static_cast<uint32_t>(value), spec.nCellBytes);
  }
  out.insert(out.end(), spec.nExtraBytes, 0xAB);
  // A cut at or past the end leaves the file whole; extra bytes are added before the cut.
  if (spec.cutTo && *spec.cutTo < out.size()) {
    out.resize(*spec.cutTo);
  }
  return out;
}

std::vector<int32_t> GridCellsFromRows(const std::vector<const char*>& rows) {
  std::vector<int32_t> cells;
  for (const char* row : rows) {
    for (size_t i = 0; i < std::strlen(row); ++i) {
      cells.push_back(row[i] - '0');
    }
  }
  return cells;
}

CargoGrid CargoGridFromRows(const std::vector<const char*>& rows) {
  CargoGrid grid;
  if (rows.empty()) {
    return grid;
  }
  // The first row sets the width for all: with width 4, cell 6 lands at x 2, y 1, so the rows must
  // be equally long.
  const auto width = static_cast<int32_t>(std::strlen(rows[0]));
  grid.Create(width, static_cast<int32_t>(rows.size()));
  const std::vector<int32_t> cells = GridCellsFromRows(rows);
  for (size_t i = 0; i < cells.size(); ++i) {
    const auto at = static_cast<int32_t>(i);
    grid.SetCell(at % width, at / width, static_cast<uint8_t>(cells[i]));
  }
  return grid;
}
