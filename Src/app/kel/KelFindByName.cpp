#include "app/kel/KelFindByName.h"

#include "foundation/string/ZanString.h"

CZanObject* KelFindByName(const char* name, CZanCollectionMapHash& map) {
  CZanStringIgnoreCase key(name != nullptr ? name : "");
  return map.Lookup(&key);
}
