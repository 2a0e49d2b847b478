#pragma once

#include <cstdint>

#include "foundation/object/ZanObject.h"
#include "gameplay/grid/BlockerGrid.h"

// One set of closed cells for a ship type's hold, numbered from 0, with the use stamp of its last
// hand-out (0 never).
class CShipBlockerLayout : public CZanObject {
public:
  // Reads "SHIPS_<type>_BLOCKERLAYOUTS_BLOCKERLAYOUT<nn>"; the loaded flag is set only on success.
  bool LoadFromRez(const char* typeName, int32_t number);
  void CopyTo(CShipBlockerLayout& layout) const;
  void Clear();

  bool m_bLoaded = false;
  int32_t m_nNumber = 0;
  BlockerGrid m_Cells;
  int32_t m_nUseStamp = 0;
};
