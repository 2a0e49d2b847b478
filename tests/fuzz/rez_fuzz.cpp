#include <cstddef>
#include <cstdint>

#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/rez/ZanRezType.h"
#include "foundation/rez/ZanRezWrapRezMgr.h"

namespace {

// Reads every item the tree holds, so bad positions and sizes surface as reads.
void ReadAll(CZanRezDir* dir) {
  for (CZanRezType* type = dir->GetFirstType(); type; type = type->GetNextInHash()) {
    for (CZanRezItem* item = type->GetFirstItem(); item; item = item->GetNextInHash()) {
      item->Load();
      item->FreeData();
    }
  }
  for (CZanRezDir* sub = dir->GetFirstDir(); sub; sub = sub->GetNextInHash()) {
    ReadAll(sub);
  }
}

}  // namespace

// The input is opened as main archive and laid over itself, every item is read, and a few
// lookups run through the resource provider.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CZanRezMgr mgr;
  if (!mgr.OpenFromMemory(data, size)) {
    return 0;
  }
  mgr.AddRezFileFromMemory(data, size);
  ReadAll(mgr.GetRoot());
  CZanRezWrapRezMgr rez(&mgr);
  for (const char* path : {"A\\B.PNG", "A\\*", "*\\?", "A_B_C"}) {
    uint8_t* buffer = nullptr;
    int32_t length = -1;
    char* found = nullptr;
    if (rez.Load(path, &buffer, &length, &found, nullptr)) {
      delete[] buffer;
    }
    delete[] found;
  }
  return 0;
}
