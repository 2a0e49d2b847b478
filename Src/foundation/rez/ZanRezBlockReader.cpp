/*
 * Turns an archive's directory blocks into a tree of ZanRezBlock nodes, depth first. For each
 * block the range is claimed, the bytes are loaded and parsed into entries, and only then are the
 * sub-directories it names read the same way. The claimed ranges and the error text are shared by
 * the whole recursion and reset by ReadTree, and a fault in a nested block ends the read with its
 * message kept. Item contents are not loaded; only their ranges are checked.
 */
#include "foundation/rez/ZanRezBlockReader.h"

#include <cstring>
#include <new>
#include <unordered_map>

#include "foundation/rez/ZanRezFile.h"
#include "foundation/rez/ZanRezFormat.h"
#include "foundation/string/ZanAsciiCase.h"

namespace {

std::string BlockName(uint32_t pos) { return "the directory block at " + std::to_string(pos); }

// The key under which a directory name is unique within one block.
std::string DirKey(const std::string& name, bool caseSensitive) {
  return caseSensitive ? name : ZanAsciiUpperCopy(name);
}

// Reads a NUL-terminated text that must end inside the block; false when it does not.
bool TakeText(const uint8_t* data, uint32_t size, uint64_t* at, std::string* out) {
  const auto* start = data + *at;
  // At *at == size the search covers zero bytes and finds nothing, so a text starting at the
  // block's end is refused.
  const auto* end = static_cast<const uint8_t*>(std::memchr(start, 0, size - *at));
  if (end == nullptr) {
    return false;
  }
  out->assign(reinterpret_cast<const char*>(start), static_cast<size_t>(end - start));
  *at += static_cast<uint64_t>(end - start) + 1;
  return true;
}

}  // namespace

ZanRezTreeReader::ZanRezTreeReader(CZanBaseRezFile& file, bool caseSensitive)
    : m_File(file), m_nFileSize(file.GetSize()), m_bCaseSensitive(caseSensitive) {}

bool ZanRezTreeReader::Fail(std::string message) {
  m_sError = std::move(message);
  return false;
}

bool ZanRezTreeReader::ReadTree(uint32_t pos, uint32_t size, ZanRezBlock* root) {
  m_Claimed.clear();
  m_sError.clear();
  return ReadBlock(pos, size, 0, root);
}

bool ZanRezTreeReader::ClaimRange(uint32_t pos, uint32_t size) {
  // Summed in 64 bits: 0xFFFFFFF0 + 0x20 gives 0x100000010, where 32 bits would wrap to 0x10 and
  // pass the size check.
  const uint64_t start = pos;
  const uint64_t end = start + size;
  if (end > m_nFileSize) {
    return Fail(BlockName(pos) + " runs past the end of the archive");
  }
  // Claimed ranges are disjoint, so only the nearest neighbour on each side needs checking. With
  // 100 to 200 claimed, a block at 150 is refused because the previous end, 200, lies beyond it,
  // while one at 200 passes that test.
  auto next = m_Claimed.lower_bound(start);
  const bool overlapsNext = next != m_Claimed.end() && next->first < end;
  const bool overlapsPrevious = next != m_Claimed.begin() && std::prev(next)->second > start;
  if (overlapsNext || overlapsPrevious) {
    return Fail(BlockName(pos) + " overlaps a block already read (a directory loop)");
  }
  m_Claimed.emplace(start, end);
  return true;
}

bool ZanRezTreeReader::ReadBlock(uint32_t pos, uint32_t size, int32_t depth, ZanRezBlock* block) {
  if (size == 0) {
    return true;
  }
  if (depth > kMaxDepth) {
    return Fail(BlockName(pos) + " is nested too deep");
  }
  // Claiming before allocating keeps the requested memory within the archive's size.
  if (!ClaimRange(pos, size)) {
    return false;
  }
  std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[size]);
  if (data == nullptr) {
    return Fail("no memory for " + BlockName(pos));
  }
  if (m_File.Read(pos, 0, size, data.get()) != size) {
    return Fail(BlockName(pos) + " cannot be read");
  }
  if (!ParseEntries(data.get(), size, pos, block)) {
    return false;
  }
  // The entries hold their own copies of the names, so the raw bytes are freed before recursing
  // instead of piling up with depth.
  data.reset();
  for (ZanRezDirEntry& dir : block->Dirs) {
    // Position 0 is the header's: such an entry names no block.
    if (dir.nPos == 0 || dir.nSize == 0) {
      continue;
    }
    dir.pBlock.reset(new (std::nothrow) ZanRezBlock());
    if (dir.pBlock == nullptr) {
      return Fail("no memory for " + BlockName(dir.nPos));
    }
    if (!ReadBlock(dir.nPos, dir.nSize, depth + 1, dir.pBlock.get())) {
      return false;
    }
  }
  return true;
}

bool ZanRezTreeReader::ParseEntries(const uint8_t* data, uint32_t size, uint32_t blockPos,
                                    ZanRezBlock* block) {
  // Maps a key to an index, not a pointer, because push_back may move the entries.
  std::unordered_map<std::string, size_t> dirIndex;
  uint64_t at = 0;
  while (at < size) {
    const uint64_t start = at;
    const auto fail = [&](const char* fault) {
      return Fail("the entry at " + std::to_string(start) + " of " + BlockName(blockPos) + fault);
    };
    if (size - at < kRezDirEntryFixedSize) {
      return fail(" is cut off");
    }
    const uint8_t* entry = data + at;
    const uint32_t kind = ZanLoadLe32(entry);
    const uint32_t pos = ZanLoadLe32(entry + 4);
    const uint32_t length = ZanLoadLe32(entry + 8);
    const uint32_t time = ZanLoadLe32(entry + 12);
    if (kind == kRezKindDir) {
      at += kRezDirEntryFixedSize;
      ZanRezDirEntry dir;
      if (!TakeText(data, size, &at, &dir.sName)) {
        return fail(" has no name terminator");
      }
      dir.nPos = pos;
      dir.nSize = length;
      dir.nTime = time;
      auto [found, added] =
          dirIndex.emplace(DirKey(dir.sName, m_bCaseSensitive), block->Dirs.size());
      if (added) {
        block->Dirs.push_back(std::move(dir));
      } else {
        // A repeated name updates the first entry: "Maps" at 500 followed by "MAPS" at 900, with
        // case ignored, leaves one "Maps" at 900.
        ZanRezDirEntry& first = block->Dirs[found->second];
        first.nPos = pos;
        first.nSize = length;
        first.nTime = time;
      }
      continue;
    }
    if (size - at < kRezItemEntryFixedSize) {
      return fail(" is cut off");
    }
    ZanRezItemEntry item;
    item.nPos = pos;
    item.nSize = length;
    item.nTime = time;
    item.nType = ZanLoadLe32(entry + 20);
    const uint32_t valueCount = ZanLoadLe32(entry + 24);
    at += kRezItemEntryFixedSize;
    std::string note;
    // The note is read only to step over it, but it must still end inside the block.
    if (!TakeText(data, size, &at, &item.sName) || !TakeText(data, size, &at, &note)) {
      return fail(" has no name or note terminator");
    }
    // Widened before multiplying: a count of 0x40000000 means 0x100000000 bytes, which 32 bits
    // would turn into 0.
    if (static_cast<uint64_t>(valueCount) * 4 > size - at) {
      return fail(" counts more values than its block holds");
    }
    at += static_cast<uint64_t>(valueCount) * 4;
    if (static_cast<uint64_t>(pos) + length > m_nFileSize) {
      return fail(" places its item past the end of the archive");
    }
    block->Items.push_back(std::move(item));
  }
  return true;
}
