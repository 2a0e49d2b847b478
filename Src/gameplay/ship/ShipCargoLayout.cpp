/*
 * Loads, copies and clears the shape of a ship type's hold together with its offset in the ship's
 * picture.
 */
#include "gameplay/ship/ShipCargoLayout.h"

#include <cstdio>

bool CShipCargoLayout::Load(const char* typeName, int32_t offsetX, int32_t offsetY) {
  char name[128];
  std::snprintf(name, sizeof(name), "SHIPS_%s_CARGOLAYOUT", typeName);
  // The offsets are kept even when the cells fail to load; m_bLoaded tells the two cases apart.
  m_nOffsetFromShipX = offsetX;
  m_nOffsetFromShipY = offsetY;
  m_bLoaded = m_Cells.LoadFromRez(name);
  return m_bLoaded;
}

void CShipCargoLayout::CopyFrom(const CShipCargoLayout& layout) {
  m_bLoaded = layout.m_bLoaded;
  m_nOffsetFromShipX = layout.m_nOffsetFromShipX;
  m_nOffsetFromShipY = layout.m_nOffsetFromShipY;
  if (!m_Cells.Assign(layout.m_Cells)) {
    m_Cells.Reset();
  }
}

void CShipCargoLayout::Clear() {
  m_bLoaded = false;
  m_nOffsetFromShipX = 0;
  m_nOffsetFromShipY = 0;
  m_Cells.Reset();
}
