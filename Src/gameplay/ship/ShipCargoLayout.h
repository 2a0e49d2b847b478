#pragma once

#include <cstdint>

#include "foundation/object/ZanObject.h"
#include "gameplay/grid/CargoGrid.h"

// The shape of a ship type's hold (codes 0 hold, 3 and 4 outside) and where its top-left cell
// sits in the ship's picture.
class CShipCargoLayout : public CZanObject {
public:
  // Reads "SHIPS_<type>_CARGOLAYOUT"; the loaded flag is set only on success.
  bool Load(const char* typeName, int32_t offsetX, int32_t offsetY);
  void CopyFrom(const CShipCargoLayout& layout);
  void Clear();

  bool m_bLoaded = false;
  CargoGrid m_Cells;
  int32_t m_nOffsetFromShipX = 0;
  int32_t m_nOffsetFromShipY = 0;
};
