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
  // One key for every look-up keeps its buffer, so looking up a name under 64 bytes (nearly
  // every name) after another allocates nothing: the pieces look their pictures up by name every
  // frame. The game looks names up on its own thread only, and a look-up calls nothing that
  // looks up again. Never destroyed, as exit handlers still look names up after the program's
  // static objects are gone.
  static auto* s_pKey = new CZanStringIgnoreCase;
  KelSetNameKey(s_pKey, name);
  return map.Lookup(s_pKey);
}
