#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/kel/ImageMgr.h"

#include "foundation/collection/ZanCollectionMapHash.h"
#include "foundation/collection/ZanIteratorMapHash.h"
#include "foundation/rez/ZanRezDir.h"

// Helpers of the Kel managers that keep their objects in a name map.

// The values of a Kel name map whose keys match prefix + "_" (a null prefix is empty) the way
// image sets are removed by prefix: names that begin with it and names that are a beginning of it.
std::vector<CZanObject*> KelValuesByPrefix(CZanCollectionMapHash& map, const char* prefix);

// Takes every pair out of the map and hands its value to take, which then owns it.
template <class Take>
void KelTakeAll(CZanCollectionMapHash& map, Take take) {
  while (!map.IsEmpty()) {
    CZanIteratorMapHash it(&map);
    it.Next();
    CZanObject* value = it.GetValue();
    it.RemoveLast();
    take(value);
  }
}

// The packed archive type code of an item extension such as "WAV".
uint32_t KelItemType(const char* ext);

// Runs visit(sub-folder, its composed name) over the sub-folders whose composed names fit and
// adds up the results.
template <class Visit>
int32_t KelSumSubFolders(CZanRezDir* dir, const char* prefix, const char* separator, Visit visit) {
  int32_t total = 0;
  for (CZanRezDir* sub = dir->GetFirstDir(); sub != nullptr; sub = sub->GetNextInHash()) {
    std::string name;
    if (CImageMgr::ComposeName(prefix, separator, sub->GetName(), &name)) {
      total += visit(sub, name.c_str());
    }
  }
  return total;
}
