#pragma once

#include "foundation/collection/ZanCollectionMapHash.h"

class CZanString;

// The key of a name: its UTF-8 text, or one code point per byte when it is no valid UTF-8 (names
// from archives are outside input), so that different names never share a key. Null is empty.
void KelSetNameKey(CZanString* key, const char* name);

// The case-blind lookup in a Kel manager's name map (keys are CZanStringIgnoreCase); a null name
// stands for the empty one. Changes nothing; null when the name is not there.
CZanObject* KelFindByName(const char* name, CZanCollectionMapHash& map);
