/*
 * Builds the merged directory tree and answers lookups in it. ResolvePath splits a path into a
 * directory part, which FindDir walks one level at a time, and a last part, which
 * FindItemByFileName splits again into name and type code before FindItem searches the type node's
 * table. Directories and type nodes are owned here through the m_Owned vectors and merely linked
 * in the bucket tables, while items are borrowed from the manager's pool and go back to it when
 * dropped.
 */
#include "foundation/rez/ZanRezDir.h"

#include <cstring>
#include <ctime>
#include <new>

#include "foundation/rez/ZanRezFormat.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/rez/ZanRezType.h"

namespace {

bool IsSeparator(char c) { return !IsRezNameChar(static_cast<unsigned char>(c)); }

uint32_t Now() { return static_cast<uint32_t>(std::time(nullptr)); }

}  // namespace

CZanRezDir::CZanRezDir(CZanRezMgr* mgr, CZanRezDir* parent, std::string name, uint32_t blockPos,
                       uint32_t blockSize, uint32_t time)
    : m_sName(std::move(name)),
      m_nBlockPos(blockPos),
      m_nBlockSize(blockSize),
      m_nTime(time),
      m_pMgr(mgr),
      m_pParent(parent) {}

// Type nodes go first: they hand their items back to the pool, which the manager still owns.
CZanRezDir::~CZanRezDir() {
  m_OwnedTypes.clear();
  m_OwnedDirs.clear();
}

void CZanRezDir::SetBlock(uint32_t pos, uint32_t size, uint32_t time) {
  m_nBlockPos = pos;
  m_nBlockSize = size;
  m_nTime = time;
}

CZanRezDir* CZanRezDir::FindSubDir(const char* name, size_t length) const {
  return m_Dirs.FindByName(name, length, m_pMgr->IsCaseSensitive());
}

CZanRezDir* CZanRezDir::FindDir(const char* path) const {
  return path == nullptr ? nullptr : FindDir(path, std::strlen(path));
}

CZanRezDir* CZanRezDir::FindDir(const char* path, size_t length) const {
  const char* p = path;
  const char* end = path + length;
  if (length > 1 && IsSeparator(*p)) {
    ++p;
  }
  const CZanRezDir* dir = this;
  for (;;) {
    const char* part = p;
    while (p < end && !IsSeparator(*p)) {
      ++p;
    }
    const auto partLength = static_cast<size_t>(p - part);
    // An empty part comes from an empty path, a lone separator or a second leading one; runs after
    // a part are skipped below.
    if (partLength == 0 || partLength > kMaxPathLength) {
      return nullptr;
    }
    dir = dir->FindSubDir(part, partLength);
    if (dir == nullptr) {
      return nullptr;
    }
    // A run of separators counts as one and a trailing run is ignored: "A//B/" walks A, then B.
    while (p < end && IsSeparator(*p)) {
      ++p;
    }
    if (p == end) {
      return const_cast<CZanRezDir*>(dir);
    }
  }
}

CZanRezType* CZanRezDir::FindType(uint32_t code) const {
  return m_Types.FindInBucket(m_Types.BucketOfCode(code),
                              [code](const CZanRezType& type) { return type.GetCode() == code; });
}

CZanRezItem* CZanRezDir::FindItem(uint32_t code, const char* name) const {
  return name == nullptr ? nullptr : FindItem(code, name, std::strlen(name));
}

CZanRezItem* CZanRezDir::FindItem(uint32_t code, const char* name, size_t length) const {
  CZanRezType* type = FindType(code);
  return type == nullptr ? nullptr
                         : type->GetItems().FindByName(name, length, m_pMgr->IsCaseSensitive());
}

CZanRezItem* CZanRezDir::FindItemByFileName(const char* fileName) const {
  return fileName == nullptr ? nullptr : FindItemByFileName(fileName, std::strlen(fileName));
}

CZanRezItem* CZanRezDir::FindItemByFileName(const char* fileName, size_t length) const {
  size_t nameLength = length;
  // Scans back for the last dot: "A.B.TXT" stops at 4, the type is packed from "TXT", and the
  // decrement below drops the dot to leave "A.B".
  while (nameLength > 0 && fileName[nameLength - 1] != '.') {
    --nameLength;
  }
  uint32_t code = 0;
  if (nameLength == 0) {
    nameLength = length;
  } else {
    const char* ext = fileName + nameLength;
    if (!ZanRezPackType(ext, length - nameLength, &code)) {
      return nullptr;
    }
    --nameLength;
  }
  return FindItem(code, fileName, nameLength);
}

const CZanRezDir* CZanRezDir::ResolvePath(const char* path, const char** name) const {
  if (path == nullptr) {
    return nullptr;
  }
  size_t length = std::strlen(path);
  if (length == 0 || length >= kMaxPathLength) {
    return nullptr;
  }
  if (length > 1 && IsSeparator(path[0])) {
    ++path;
    --length;
  }
  // "DIR/A.TXT" gives last = 4: the name is "A.TXT" and the directory part, once its separator is
  // stripped, is "DIR". The name points into the caller's path and is valid only as long as that
  // text is.
  size_t last = length;
  while (last > 0 && !IsSeparator(path[last - 1])) {
    --last;
  }
  *name = path + last;
  // Everything before the last separator is the directory part; one made only of separators
  // names this directory.
  size_t dirLength = last;
  while (dirLength > 0 && IsSeparator(path[dirLength - 1])) {
    --dirLength;
  }
  return dirLength == 0 ? this : FindDir(path, dirLength);
}

CZanRezItem* CZanRezDir::FindItemByPath(const char* path) const {
  const char* name = nullptr;
  const CZanRezDir* dir = ResolvePath(path, &name);
  return dir == nullptr ? nullptr : dir->FindItemByFileName(name);
}

CZanRezItem* CZanRezDir::FindItemByPathAndType(const char* path, uint32_t code) const {
  const char* name = nullptr;
  const CZanRezDir* dir = ResolvePath(path, &name);
  // The last part is used whole here, so a dot in it belongs to the item name.
  return dir == nullptr ? nullptr : dir->FindItem(code, name);
}

CZanRezDir* CZanRezDir::CreateDir(std::string name, uint32_t blockPos, uint32_t blockSize,
                                  uint32_t time) {
  // No search is made for an existing directory of this name; a caller that wants one per name
  // must look first with FindSubDir.
  auto* dir =
      new (std::nothrow) CZanRezDir(m_pMgr, this, std::move(name), blockPos, blockSize, time);
  if (dir == nullptr) {
    return nullptr;
  }
  m_OwnedDirs.emplace_back(dir);
  // The name was moved into the directory, so its length is taken from there. Choosing the bucket
  // by length puts spellings that differ only in case into the same one.
  m_Dirs.Add(&dir->m_Hash, m_Dirs.BucketOfLength(dir->m_sName.size()));
  return dir;
}

CZanRezDir* CZanRezDir::AddDir(const char* name) {
  CZanRezDir* dir = CreateDir(name, 0, 0, Now());
  if (dir != nullptr) {
    // The extra 1 counts the terminating NUL, so "MAPS" asks for at least 5.
    m_pMgr->RaiseMaxDirNameSize(static_cast<uint32_t>(dir->m_sName.size() + 1));
  }
  return dir;
}

CZanRezType* CZanRezDir::GetOrAddType(uint32_t code) {
  // Looking first avoids a second node for the same code, which would split its items between two
  // tables.
  if (CZanRezType* found = FindType(code)) {
    return found;
  }
  auto* type = new (std::nothrow) CZanRezType(this, code);
  if (type == nullptr) {
    return nullptr;
  }
  m_OwnedTypes.emplace_back(type);
  m_Types.Add(&type->m_Hash, m_Types.BucketOfCode(code));
  return type;
}

CZanRezItem* CZanRezDir::CreateItem(CZanRezType* type, std::string name, CZanBaseRezFile* file,
                                    uint32_t pos, uint32_t size, uint32_t time) {
  CZanRezItem* item = m_pMgr->NewItem();
  if (item == nullptr) {
    return nullptr;
  }
  item->m_sName = std::move(name);
  item->m_pType = type;
  item->m_pDir = this;
  item->m_pFile = file;
  item->m_nPos = pos;
  item->m_nSize = size;
  item->m_nTime = time;
  // Linked after the name is set, because the bucket comes from its length. The type node is
  // expected to belong to this directory; m_pDir is set without checking that.
  type->m_Items.Add(&item->m_Hash, type->m_Items.BucketOfLength(item->m_sName.size()));
  return item;
}

CZanRezItem* CZanRezDir::AddItem(CZanRezType* type, const char* name, CZanBaseRezFile* file,
                                 uint32_t size, uint32_t time) {
  CZanRezItem* item = CreateItem(type, name, file, 0, size, time);
  if (item != nullptr) {
    m_pMgr->RaiseMaxItemNameSize(static_cast<uint32_t>(item->m_sName.size() + 1));
  }
  return item;
}

void CZanRezDir::DropItem(CZanRezItem* item, CZanRezType* type) {
  // Unlinked while the item still has the fields it was linked with, then reset, and released
  // last: after that the item belongs to the pool again and the pointer must not be used.
  type->m_Items.Remove(&item->m_Hash);
  item->Reset();
  m_pMgr->ReleaseItem(item);
}

void CZanRezDir::RemoveItem(CZanRezItem* item, CZanRezType* type) {
  DropItem(item, type);
  m_pMgr->ClearHeaderFlag();
}
