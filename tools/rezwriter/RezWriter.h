#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Writes REZ archives byte for byte: names upper-cased, entries in name order, fixed time stamps,
// so the same input always gives the same bytes. It refuses whatever the reader could never find:
// names with characters other than space to '.', digits and letters (so '_', '\', '/', ':' and
// bytes above 0x7F), dots in item names, extensions of more than four characters, two names equal
// but for case, and paths of 1,023 characters or more.
class RezWriter {
public:
  static constexpr uint32_t kFixedTime = 0;

  // What tests vary in an item entry; the writer's own entries use the defaults.
  struct ItemOptions {
    uint32_t nKind = 0;
    std::string sNote;
    std::vector<uint32_t> Values;
  };

  // Where an entry landed in the written archive, so tests can damage it precisely.
  struct LayoutEntry {
    bool bDir = false;
    // The archive path, parts joined by '\'.
    std::string sPath;
    // Absolute offset of the entry, and of the block that holds it.
    uint32_t nEntryOffset = 0;
    uint32_t nParentBlockPos = 0;
    // A directory's own block, or an item's bytes.
    uint32_t nPos = 0;
    uint32_t nSize = 0;
  };

  void SetTitle(std::string title) { m_sTitle = std::move(title); }

  // path: parts separated by '/', the last one NAME.EXT (or NAME for type 0).
  bool AddItem(std::string_view path, std::vector<uint8_t> bytes, std::string* error);
  bool AddItem(std::string_view path, std::vector<uint8_t> bytes, const ItemOptions& options,
               std::string* error);
  // An empty directory (directories of items are made as needed).
  bool AddDir(std::string_view path, std::string* error);
  // Every file under folder, in name order; symbolic links are not followed.
  bool AddFolder(const std::string& folder, std::string* error);

  bool Write(std::vector<uint8_t>* out, std::string* error,
             std::vector<LayoutEntry>* layout = nullptr) const;
  // Writes to a temporary file beside path and renames it, so no torn archive is left.
  bool WriteFile(const std::string& path, std::string* error) const;

private:
  struct Item {
    std::string sName;
    std::string sExt;
    uint32_t nType = 0;
    std::vector<uint8_t> Bytes;
    ItemOptions Options;
  };
  struct Dir {
    std::string sName;
    std::map<std::string, Dir> Dirs;
    // Keyed by (name, extension), upper-cased.
    std::map<std::pair<std::string, std::string>, Item> Items;
  };
  class Emitter;

  Dir* MakeDirs(const std::vector<std::string>& parts, std::string* error);
  bool AddFolderLevel(const std::string& folder, const std::string& prefix, std::string* error);

  std::string m_sTitle;
  Dir m_Root;
};
