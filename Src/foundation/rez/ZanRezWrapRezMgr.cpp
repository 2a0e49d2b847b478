/*
 * Serves loads by path out of the archive manager's merged tree. Load turns the path into an item,
 * either directly or through a wildcard search of one folder, hands out the found path if asked,
 * settles the byte count from the item's size and the caller's capacity, and then reads into the
 * caller's buffer or a new one. Without a manager, or with one that has no root, Load fails, so
 * g_RezWrap must be pointed at a manager before its first use.
 */
#include "foundation/rez/ZanRezWrapRezMgr.h"

#include <cstring>
#include <new>
#include <string>

#include "foundation/string/ZanCharTranslation.h"
#include "foundation/log/ZanLogFile.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/rez/ZanRezType.h"
#include "foundation/string/ZanAsciiCase.h"
#include "foundation/string/ZanTextHelpers.h"

CZanRezMgr g_RezMgr;
CZanRezWrapRezMgr g_RezWrap;

bool LoadCharTranslationTable(const char* path) {
  return LoadCharTranslationTable(path, g_RezWrap);
}

namespace {

// The first item of dir's folder whose NAME.TYPE, upper-cased, matches path's last part; the
// found path becomes the directory part as written, '\' and the matched text.
CZanRezItem* FindByWildcard(CZanRezDir* root, const char* path, std::string* found) {
  const char* split = nullptr;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/' || *p == ':') {
      split = p;
    }
  }
  // The last separator splits folder from pattern, so a bare "*.PCX" finds nothing, while
  // "a\b\*.pcx" searches folder "a\b" for "*.PCX". Only the last part is matched as a pattern.
  if (split == nullptr || split[1] == '\0') {
    return nullptr;
  }
  const std::string dirPart(path, static_cast<size_t>(split - path));
  const std::string pattern = ZanAsciiUpperCopy(split + 1);
  CZanRezDir* dir = root->FindDir(dirPart.c_str());
  if (dir == nullptr) {
    return nullptr;
  }
  char type[kRezMaxTypeLength + 1];
  for (CZanRezType* t = dir->GetFirstType(); t != nullptr; t = t->GetNextInHash()) {
    ZanRezTypeToString(type, t->GetCode());
    for (CZanRezItem* item = t->GetFirstItem(); item != nullptr; item = item->GetNextInHash()) {
      const std::string text = ZanAsciiUpperCopy(item->GetName() + "." + type);
      if (WildcardMatch(pattern.c_str(), text.c_str())) {
        *found = dirPart + "\\" + text;
        return item;
      }
    }
  }
  return nullptr;
}

// Hands the found path to the caller: into a new buffer when *foundPath is null, else into the
// caller's, whose capacity *foundLength gives.
bool GiveFoundPath(const std::string& text, char** foundPath, int32_t* foundLength,
                   bool* allocated) {
  if (foundPath == nullptr) {
    return true;
  }
  // The buffer made here comes from new[], so the caller must release it with delete[].
  if (*foundPath == nullptr) {
    auto* copy = new (std::nothrow) char[text.size() + 1];
    if (copy == nullptr) {
      return false;
    }
    std::memcpy(copy, text.c_str(), text.size() + 1);
    *foundPath = copy;
    *allocated = true;
    if (foundLength != nullptr) {
      *foundLength = static_cast<int32_t>(text.size() + 1);
    }
    return true;
  }
  if (foundLength != nullptr && *foundLength > 0) {
    // One place is kept for the NUL: with a capacity of 5, "A\B.C" is cut to "A\B.". The cut is
    // not reported, and *foundLength keeps the capacity.
    const size_t room = static_cast<size_t>(*foundLength) - 1;
    const size_t length = text.size() < room ? text.size() : room;
    std::memcpy(*foundPath, text.data(), length);
    (*foundPath)[length] = '\0';
  }
  return true;
}

}  // namespace

bool CZanRezWrapRezMgr::Load(const char* path, uint8_t** buffer, int32_t* size, char** foundPath,
                             int32_t* foundLength) {
  bool allocatedPath = false;
  // Takes back only a path buffer made during this call; a caller's own buffer is not freed.
  const auto fail = [&]() {
    if (allocatedPath) {
      delete[] *foundPath;
      *foundPath = nullptr;
      if (foundLength != nullptr) {
        *foundLength = 0;
      }
    }
    return false;
  };
  CZanRezDir* root = m_pRezMgr == nullptr ? nullptr : m_pRezMgr->GetRoot();
  if (path == nullptr || root == nullptr) {
    return fail();
  }
  std::string found = path;
  CZanRezItem* item = std::strpbrk(path, "*?") != nullptr ? FindByWildcard(root, path, &found)
                                                           : root->FindItemByPath(path);
  if (item == nullptr || !GiveFoundPath(found, foundPath, foundLength, &allocatedPath)) {
    return fail();
  }
  // Sizes travel as signed 32-bit values.
  if (item->GetSize() > INT32_MAX) {
    g_Log.PrintfAndKeep("RezWrap: \"%s\" is too large to load\n", path);
    return fail();
  }
  // A null buffer makes this a size query: nothing is read.
  if (buffer == nullptr) {
    if (size != nullptr) {
      *size = static_cast<int32_t>(item->GetSize());
    }
    return true;
  }
  uint32_t readSize = item->GetSize();
  // A size of 0 or more caps the read, so 100 on a 250-byte item loads the first 100 bytes. A
  // negative size sets no cap.
  if (size != nullptr && *size >= 0 && static_cast<uint32_t>(*size) < readSize) {
    readSize = static_cast<uint32_t>(*size);
  }
  // Success without data leaves *buffer as it was, so a null pointer stays null and callers must
  // check it.
  if (item->GetSize() == 0 || readSize == 0) {
    if (size != nullptr) {
      *size = 0;
    }
    return true;
  }
  uint8_t* target = *buffer;
  if (target != nullptr && (size == nullptr || *size < 0)) {
    g_Log.PrintfAndKeep("RezWrap: no capacity given for the buffer to load \"%s\" into\n", path);
    return fail();
  }
  if (target == nullptr) {
    target = new (std::nothrow) uint8_t[readSize];
    if (target == nullptr) {
      return fail();
    }
  }
  if (item->ReadData(readSize, target) != readSize) {
    g_Log.PrintfAndKeep("RezWrap: \"%s\" could not be read\n", path);
    // *buffer is assigned only on success, so a difference here means that target was allocated by
    // this call.
    if (target != *buffer) {
      delete[] target;
    }
    return fail();
  }
  *buffer = target;
  if (size != nullptr) {
    *size = static_cast<int32_t>(readSize);
  }
  return true;
}
