/*
 * Stores, copies and serialises the cells behind the cargo and blocker grids. File and archive
 * loading both end in Read, so the checks on incoming bytes live there. Write and Read must agree
 * on the layout: a 12-byte header, then the cells row by row. Size and cells are separate state,
 * and a grid can keep a size while it has no cells.
 */
#include "gameplay/grid/GridCells.h"

#include <algorithm>
#include <new>

#include "platform/file/AtomicFile.h"
#include "platform/file/FileStream.h"
#include "foundation/log/ZanLogFile.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezFormat.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezMgr.h"

namespace {

// Callers test both sides before multiplying them, which bounds the product at 48 * 48 = 2304, far
// from overflow.
bool SideAllowed(int32_t side) { return side >= 0 && side <= kGridMaxSide; }

// Cells that are not one byte wide take exactly four, so a Cell type must have 1 or 4 bytes for
// kCellBytes to match.
template <class Cell>
void StoreCell(uint8_t* at, Cell value) {
  if constexpr (sizeof(Cell) == 1) {
    *at = static_cast<uint8_t>(value);
  } else {
    ZanStoreLe32(at, static_cast<uint32_t>(value));
  }
}

template <class Cell>
Cell LoadCell(const uint8_t* at) {
  if constexpr (sizeof(Cell) == 1) {
    return static_cast<Cell>(*at);
  } else {
    return static_cast<Cell>(ZanLoadLe32(at));
  }
}

int32_t LoadInt(const uint8_t* at) { return static_cast<int32_t>(ZanLoadLe32(at)); }

}  // namespace

// Upper bounds are not tested: (5, 0) at width 4 gives 5, the index of (1, 1).
int32_t GridCellIndex(int32_t x, int32_t y, int32_t width) {
  if (x < 0 || y < 0) {
    return 0;
  }
  return x + y * width;
}

// The cells go before the sides are tested, so a refused call leaves the old size without cells. A
// side of 0 is accepted and also yields no cells.
template <class Cell>
bool GridCells<Cell>::Create(int32_t width, int32_t height) {
  m_Cells.clear();
  if (!SideAllowed(width) || !SideAllowed(height)) {
    return false;
  }
  m_nWidth = width;
  m_nHeight = height;
  m_Cells.assign(static_cast<size_t>(width * height), Cell{0});
  return true;
}

template <class Cell>
bool GridCells<Cell>::Assign(const GridCells& src) {
  if (!src.HasCells()) {
    return false;
  }
  // Must return before Create, which would clear the very cells to be copied.
  if (&src == this) {
    return true;
  }
  if (!Create(src.m_nWidth, src.m_nHeight)) {
    return false;
  }
  m_Cells = src.m_Cells;
  return true;
}

template <class Cell>
bool GridCells<Cell>::CopyCells(const GridCells& src) {
  if (!HasCells() || !src.HasCells() || src.m_nWidth != m_nWidth || src.m_nHeight != m_nHeight) {
    return false;
  }
  m_Cells = src.m_Cells;
  return true;
}

// Two grids without cells are not equal, even at the same size.
template <class Cell>
bool GridCells<Cell>::Equals(const GridCells& other) const {
  return HasCells() && other.HasCells() && m_nWidth == other.m_nWidth &&
         m_nHeight == other.m_nHeight && m_Cells == other.m_Cells;
}

template <class Cell>
void GridCells<Cell>::Clear() {
  std::fill(m_Cells.begin(), m_Cells.end(), Cell{0});
}

template <class Cell>
void GridCells<Cell>::Reset() {
  m_nWidth = 0;
  m_nHeight = 0;
  m_Cells.clear();
}

template <class Cell>
uint8_t* GridCells<Cell>::Write(uint8_t* ptr, uint8_t* end) const {
  // The order of the pointers is tested first, since a negative difference cast to size_t would
  // look like ample room.
  if (ptr == nullptr || end < ptr || static_cast<size_t>(end - ptr) < SerialisedSize()) {
    return nullptr;
  }
  ZanStoreLe32(ptr, static_cast<uint32_t>(m_nWidth));
  ZanStoreLe32(ptr + 4, static_cast<uint32_t>(m_nHeight));
  // Stored apart from the sides so that a grid with a size but no cells reads back as one.
  ZanStoreLe32(ptr + 8, static_cast<uint32_t>(m_Cells.size()));
  ptr += kGridHeaderSize;
  for (const Cell cell : m_Cells) {
    StoreCell(ptr, cell);
    ptr += kCellBytes;
  }
  return ptr;
}

template <class Cell>
const uint8_t* GridCells<Cell>::Read(const uint8_t* ptr, const uint8_t* end) {
  if (ptr == nullptr || end < ptr || static_cast<size_t>(end - ptr) < kGridHeaderSize) {
    return nullptr;
  }
  const int32_t width = LoadInt(ptr);
  const int32_t height = LoadInt(ptr + 4);
  const int32_t count = LoadInt(ptr + 8);
  // A 3 x 2 grid may claim 0 or 6 cells. Passing this test also means count is not negative, which
  // the cast below needs.
  if (!SideAllowed(width) || !SideAllowed(height) || (count != 0 && count != width * height)) {
    return nullptr;
  }
  ptr += kGridHeaderSize;
  const size_t cells = static_cast<size_t>(count);
  // Division counts the whole cells left: 10 bytes hold 2 cells of 4 bytes.
  if (static_cast<size_t>(end - ptr) / kCellBytes < cells) {
    return nullptr;
  }
  // Filled on the side and moved in at the end, so the members change only once nothing can be
  // refused.
  std::vector<Cell> read(cells);
  for (Cell& cell : read) {
    cell = LoadCell<Cell>(ptr);
    ptr += kCellBytes;
  }
  m_nWidth = width;
  m_nHeight = height;
  m_Cells = std::move(read);
  return ptr;
}

template <class Cell>
bool GridCells<Cell>::LoadFromFile(const char* path) {
  if (path == nullptr) {
    return false;
  }
  CFileStream file;
  if (!file.Open(path, "rb")) {
    g_Log.PrintfAndKeep("Grid: cannot open \"%s\"\n", path);
    return false;
  }
  // Room for the largest legal grid: 2316 bytes for one-byte cells, 9228 for four-byte ones.
  std::vector<uint8_t> bytes(kMaxSerialisedSize);
  const size_t got = file.Read(bytes.data(), bytes.size());
  // Only the bytes actually read are offered, so a cut-off file fails the length checks.
  if (Read(bytes.data(), bytes.data() + got) == nullptr) {
    g_Log.PrintfAndKeep("Grid: \"%s\" is no grid file (%zu bytes)\n", path, got);
    return false;
  }
  return true;
}

template <class Cell>
bool GridCells<Cell>::WriteFile(const char* path) const {
  if (!HasCells() || path == nullptr) {
    return false;
  }
  std::vector<uint8_t> bytes(SerialisedSize());
  // The result needs no check, as the buffer has exactly the size that Write asks for.
  Write(bytes.data(), bytes.data() + bytes.size());
  return WriteFileAtomic(path, bytes.data(), bytes.size());
}

template <class Cell>
bool GridCells<Cell>::LoadFromRez(const char* name, const char* type) {
  uint32_t code = 0;
  CZanRezDir* root = g_RezMgr.GetRoot();
  if (name == nullptr || !g_RezMgr.IsOpen() || root == nullptr ||
      !ZanRezPackType(type, std::char_traits<char>::length(type), &code)) {
    return false;
  }
  CZanRezItem* item = root->FindItemByPathAndType(name, code);
  if (item == nullptr) {
    return false;
  }
  const uint8_t* bytes = item->Load();
  const bool read = bytes != nullptr && Read(bytes, bytes + item->GetSize()) != nullptr;
  // Read has copied the cells by now, so the item's data can go whether or not it was a grid.
  item->FreeData();
  if (!read) {
    g_Log.PrintfAndKeep("Grid: the archive item \"%s\" (%s) is no grid\n", name, type);
  }
  return read;
}

// The header declares these two extern, so another cell type needs a line here and one there.
template class GridCells<uint8_t>;
template class GridCells<int32_t>;
