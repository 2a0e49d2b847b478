#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CZanBaseRezFile;

// An archive's directory tree as read from its blocks, before it is merged into the manager's
// tree. Reading it whole first means a damaged archive is refused before anything is merged.
struct ZanRezBlock;

struct ZanRezItemEntry {
  std::string sName;
  uint32_t nPos = 0;
  uint32_t nSize = 0;
  uint32_t nTime = 0;
  uint32_t nType = 0;
};

struct ZanRezDirEntry {
  std::string sName;
  uint32_t nPos = 0;
  uint32_t nSize = 0;
  uint32_t nTime = 0;
  // The directory's own block; null when the entry names no block.
  std::unique_ptr<ZanRezBlock> pBlock;
};

struct ZanRezBlock {
  // Directory entries in file order; a name given twice keeps its first place and its last
  // position, size and time.
  std::vector<ZanRezDirEntry> Dirs;
  // Item entries in file order, duplicates included: the merge decides which one stays.
  std::vector<ZanRezItemEntry> Items;
};

// Reads a block tree from an archive source. Every block and every item must lie within the
// source, every entry within its block, blocks may not overlap (so no directory can lead back to
// itself and the work stays bounded by the archive's size), and nesting is limited.
class ZanRezTreeReader {
public:
  static constexpr int32_t kMaxDepth = 256;

  ZanRezTreeReader(CZanBaseRezFile& file, bool caseSensitive);

  // False with GetError() describing the first fault found.
  bool ReadTree(uint32_t pos, uint32_t size, ZanRezBlock* root);
  const std::string& GetError() const { return m_sError; }

private:
  bool ReadBlock(uint32_t pos, uint32_t size, int32_t depth, ZanRezBlock* block);
  bool ClaimRange(uint32_t pos, uint32_t size);
  bool ParseEntries(const uint8_t* data, uint32_t size, uint32_t blockPos, ZanRezBlock* block);
  bool Fail(std::string message);

  CZanBaseRezFile& m_File;
  uint64_t m_nFileSize;
  bool m_bCaseSensitive;
  // Blocks read so far: start -> end.
  std::map<uint64_t, uint64_t> m_Claimed;
  std::string m_sError;
};
