#pragma once

#include "foundation/string/ZanString.h"
#include "graphics/tex/ZanTexLoaderSourceBase.h"

// A texture from encoded bytes in memory, decoded by the loader of the given extension. Owned
// bytes (made with new uint8_t[]) are freed with the source.
class CZanTexLoaderSourceMemory : public CZanTexLoaderSourceBase {
public:
  CZanTexLoaderSourceMemory(const uint8_t* data, uint32_t size, const char* ext, bool ownsData,
                            int format, uint32_t flags);
  ~CZanTexLoaderSourceMemory() override;

  ZAN_DECLARE_CLASS_NAME();

  bool Fill(CZanTex* tex) override;

  const uint8_t* m_pData;
  uint32_t m_nSize;
  CZanString m_sExt;
  bool m_bOwnsData;
};
