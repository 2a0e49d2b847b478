#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/text/ZanFontFace.h"

// One loaded font of the text system.
struct ZanFont {
  // Declared before the face, so the bytes the face reads outlive it.
  std::unique_ptr<uint8_t[]> m_pFontData;
  std::unique_ptr<ZanFontFace> m_pFace;
  // What CZanText::FindFont matches; a font without one is never found by name.
  std::string m_sName;
  bool m_bHasName = false;
  bool m_bOwnsName = false;
  bool m_bWrapOnChars = false;
  int32_t m_nScaleX = 1000;
  int32_t m_nScaleY = 1000;
  int32_t m_nCharSpaceAdj = 0;
  int32_t m_nLineSpaceAdj = 0;
};
