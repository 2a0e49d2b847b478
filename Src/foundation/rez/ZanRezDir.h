#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/object/ZanObject.h"
#include "foundation/rez/ZanRezHash.h"

class CZanBaseRezFile;
class CZanRezItem;
class CZanRezMgr;
class CZanRezType;

// A directory of the merged archive tree: sub-directories and type nodes in bucket tables. Path
// parts are runs of name characters (space to '.', digits, letters); any other character
// separates them, and one leading separator is ignored.
class CZanRezDir : public CZanObject {
public:
  static constexpr uint32_t kDirBuckets = 5;
  static constexpr uint32_t kTypeBuckets = 9;
  // Paths this long or longer, and parts longer than this, find nothing.
  static constexpr size_t kMaxPathLength = 1023;

  CZanRezDir(CZanRezMgr* mgr, CZanRezDir* parent, std::string name, uint32_t blockPos,
             uint32_t blockSize, uint32_t time);
  CZanRezDir(const CZanRezDir&) = delete;
  CZanRezDir& operator=(const CZanRezDir&) = delete;
  ~CZanRezDir() override;

  const std::string& GetName() const { return m_sName; }
  CZanRezDir* GetParent() const { return m_pParent; }
  CZanRezMgr* GetMgr() const { return m_pMgr; }
  uint32_t GetBlockPos() const { return m_nBlockPos; }
  uint32_t GetBlockSize() const { return m_nBlockSize; }
  uint32_t GetTime() const { return m_nTime; }
  void SetBlock(uint32_t pos, uint32_t size, uint32_t time);

  // Walks: bucket 0 upward, newest first within a bucket; continue with GetNextInHash.
  CZanRezDir* GetFirstDir() const { return m_Dirs.GetFirst(); }
  CZanRezType* GetFirstType() const { return m_Types.GetFirst(); }
  CZanRezDir* GetNextInHash() const { return m_Hash.GetNextInHash(); }
  CZanBaseHash<CZanRezDir>& GetDirs() { return m_Dirs; }

  // The direct sub-directory of that name (case as the manager says), or null.
  CZanRezDir* FindSubDir(const char* name, size_t length) const;
  CZanRezDir* FindDir(const char* path) const;
  CZanRezType* FindType(uint32_t code) const;
  CZanRezItem* FindItem(uint32_t code, const char* name) const;
  // NAME.EXT, split at the last '.'; no extension means type 0, one of more than four characters
  // finds nothing.
  CZanRezItem* FindItemByFileName(const char* fileName) const;
  CZanRezItem* FindItemByPath(const char* path) const;
  CZanRezItem* FindItemByPathAndType(const char* path, uint32_t code) const;

  // A new sub-directory stamped now, raising the manager's longest directory name; null when
  // memory runs out.
  CZanRezDir* AddDir(const char* name);
  // A sub-directory with its block as an archive entry gives it.
  CZanRezDir* CreateDir(std::string name, uint32_t blockPos, uint32_t blockSize, uint32_t time);
  CZanRezType* GetOrAddType(uint32_t code);
  // A new item of the type node held whole by its own file source (a folder's file), raising
  // the manager's longest item name; null when memory runs out.
  CZanRezItem* AddItem(CZanRezType* type, const char* name, CZanBaseRezFile* file, uint32_t size,
                       uint32_t time);
  // A new item as an archive entry gives it; null when memory runs out.
  CZanRezItem* CreateItem(CZanRezType* type, std::string name, CZanBaseRezFile* file, uint32_t pos,
                          uint32_t size, uint32_t time);
  // Unlinks the item and returns it to the pool; the manager's header flag is cleared.
  void RemoveItem(CZanRezItem* item, CZanRezType* type);

private:
  friend class CZanRezType;

  // Unlinks the item and returns it to the pool.
  void DropItem(CZanRezItem* item, CZanRezType* type);
  CZanRezDir* FindDir(const char* path, size_t length) const;
  CZanRezItem* FindItem(uint32_t code, const char* name, size_t length) const;
  CZanRezItem* FindItemByFileName(const char* fileName, size_t length) const;
  // The directory a path's directory part names (this one when it has none) and where its last
  // part starts; null when the path is out of bounds or the directory is missing.
  const CZanRezDir* ResolvePath(const char* path, const char** name) const;

  std::string m_sName;
  uint32_t m_nBlockPos;
  uint32_t m_nBlockSize;
  uint32_t m_nTime;
  CZanRezMgr* m_pMgr;
  CZanRezDir* m_pParent;
  CZanBaseHashElem<CZanRezDir> m_Hash{this};
  CZanBaseHash<CZanRezDir> m_Dirs{kDirBuckets};
  CZanBaseHash<CZanRezType> m_Types{kTypeBuckets};
  std::vector<std::unique_ptr<CZanRezDir>> m_OwnedDirs;
  std::vector<std::unique_ptr<CZanRezType>> m_OwnedTypes;
};
