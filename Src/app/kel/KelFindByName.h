#pragma once

#include "foundation/collection/ZanCollectionMapHash.h"

// The case-blind lookup in a Kel manager's name map (keys are CZanStringIgnoreCase); a null name
// stands for the empty one. Changes nothing; null when the name is not there.
CZanObject* KelFindByName(const char* name, CZanCollectionMapHash& map);
