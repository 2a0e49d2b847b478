/*
 * Loads, copies and clears one numbered blocker layout, whose cells come from the resource
 * archive.
 */
#include "gameplay/ship/ShipBlockerLayout.h"

#include <cstdio>

bool CShipBlockerLayout::LoadFromRez(const char* typeName, int32_t number) {
  char name[128];
  std::snprintf(name, sizeof(name), "SHIPS_%s_BLOCKERLAYOUTS_BLOCKERLAYOUT%02i", typeName, number);
  m_nNumber = number;
  m_bLoaded = m_Cells.LoadFromRez(name);
  return m_bLoaded;
}

void CShipBlockerLayout::CopyTo(CShipBlockerLayout& layout) const {
  layout.m_bLoaded = m_bLoaded;
  layout.m_nNumber = m_nNumber;
  layout.m_nUseStamp = m_nUseStamp;
  // If the cells cannot be copied the target's are reset, though its flag, number and stamp are
  // already the source's.
  if (!layout.m_Cells.Assign(m_Cells)) {
    layout.m_Cells.Reset();
  }
}

void CShipBlockerLayout::Clear() {
  m_bLoaded = false;
  m_nNumber = 0;
  m_nUseStamp = 0;
  m_Cells.Reset();
}
