#pragma once

#include <memory>

#include "foundation/string/ZanString.h"
#include "graphics/tex/ZanTexLoaderSourceBase.h"

// A texture from an image file on disk, decoded by the loader of the file's extension.
class CZanTexLoaderSourceFile : public CZanTexLoaderSourceBase {
public:
  CZanTexLoaderSourceFile(const CZanString& path, int format, uint32_t flags)
      : CZanTexLoaderSourceBase(format, flags), m_pPath(std::make_unique<CZanString>(path)) {}

  ZAN_DECLARE_CLASS_NAME();

  bool Fill(CZanTex* tex) override;

  std::unique_ptr<CZanString> m_pPath;
};
