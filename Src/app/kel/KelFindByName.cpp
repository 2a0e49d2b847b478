#include "app/kel/KelFindByName.h"

#include "foundation/string/ZanString.h"

void KelSetNameKey(CZanString* key, const char* name) {
  const char* text = name != nullptr ? name : "";
  if (!key->SetUtf8(text)) {
    key->Clear();
    key->InsertLatin1(text, 0, 0, kZanEnd);
  }
}

CZanObject* KelFindByName(const char* name, CZanCollectionMapHash& map) {
  CZanStringIgnoreCase key;
  KelSetNameKey(&key, name);
  return map.Lookup(&key);
}
