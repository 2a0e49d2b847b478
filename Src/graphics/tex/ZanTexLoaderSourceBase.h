#pragma once

#include <cstdint>

#include "foundation/object/ZanObject.h"

class CZanTex;
class CZanTexMgr;

// How a texture's pixels are obtained; the texture keeps its source so that it can be filled
// again. Sources are made heap-owned with one reference, which passes to the texture.
class CZanTexLoaderSourceBase : public CZanObject {
public:
  CZanTexLoaderSourceBase(int format, uint32_t flags) : m_nFormat(format), m_nFlags(flags) {
    SetHeapOwned(true);
  }

  ZAN_DECLARE_CLASS_NAME();

  virtual bool Fill(CZanTex* tex) = 0;
  // A new texture of the manager, filled by this source and registered with the manager; null
  // (and the half-made texture gone) when the fill fails.
  virtual CZanTex* CreateTex(CZanTexMgr* mgr);
  virtual int GetFormat() { return m_nFormat; }
  virtual void SetFormat(int format) { m_nFormat = format; }
  virtual uint32_t GetFlags() { return m_nFlags; }
  virtual void SetFlags(uint32_t flags) { m_nFlags = flags; }

  int32_t m_nFormat;
  uint32_t m_nFlags;
};
