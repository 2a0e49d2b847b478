/*
 * Fills an info database from one ZNF item of the open archive: the item is looked up by path and
 * type, loaded, parsed and freed. The database is emptied before the lookup, so a failure does not
 * bring back its old contents.
 */
#include "foundation/info/ZanInfoRezItem.h"

#include <climits>
#include <cstdint>

#include "foundation/info/ZanInfo.h"
#include "foundation/log/ZanLogFile.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezFormat.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezMgr.h"

namespace {

CZanRezItem* FindInfoItem(const char* path) {
  uint32_t code = 0;
  CZanRezDir* root = g_RezMgr.GetRoot();
  if (!g_RezMgr.IsOpen() || root == nullptr || !ZanRezPackType("ZNF", 3, &code)) {
    return nullptr;
  }
  return root->FindItemByPathAndType(path, code);
}

}  // namespace

bool ZanLoadInfoRezItem(CZanInfo* info, const char* path, const char* owner) {
  info->Clear();
  info->InitDefaults();
  CZanRezItem* item = FindInfoItem(path);
  const uint8_t* bytes = item != nullptr ? item->Load() : nullptr;
  // A missing item leaves bytes null, which ends the test before GetSize is called; the size limit
  // keeps the cast to int32_t below from going negative.
  if (bytes == nullptr || item->GetSize() > static_cast<uint32_t>(INT32_MAX)) {
    g_Log.PrintfAndKeep("%s: no readable %s\n", owner, path);
    return false;
  }
  const bool parsed = info->LoadFromMemory(nullptr, static_cast<int32_t>(item->GetSize()),
                                           reinterpret_cast<const char*>(bytes));
  item->FreeData();
  if (!parsed) {
    g_Log.PrintfAndKeep("%s: %s does not parse\n", owner, path);
  }
  return parsed;
}
