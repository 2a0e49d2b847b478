#pragma once

#include <cstdint>

#include "foundation/object/ZanObject.h"
#include "foundation/string/ZanString.h"
#include "graphics/text/ZanText.h"

class CZanTex;
struct TextStyle;

// The outline a caller of CZanTextUtils::DrawTextToTexture may ask for.
struct ZanTextOutlineEffect {
  double m_dWidth = 5.5;
  uint32_t m_dwColor = 0xffffff;  // 0x00RRGGBB
  uint8_t m_nOpacity = 255;
  uint8_t m_nWeight = 255;
  int32_t m_nFactor = 4;
  bool m_bCombine = false;
  bool m_bDilate = false;
  bool m_bAroundShadow = false;
};

// The style of one text printed into a texture.
class CZanTextUtilsTextInfo : public CZanObject {
public:
  // The font name and the eleven values of the style; combine and the weights stay.
  void SetFromStyle(const TextStyle& style);

  CZanString m_sFontName;
  int32_t m_nSizeX = 0;
  int32_t m_nSizeY = 0;
  uint32_t m_dwColor = 0xffffff;
  int32_t m_nOpacity = 255;
  int32_t m_nShadowX = 0;
  int32_t m_nShadowY = 0;
  uint32_t m_dwShadowColor = 0;
  int32_t m_nShadowOpacity = 255;
  uint32_t m_nFlags = 0;
  int32_t m_nLineSpacing = 0;
  int32_t m_nCharSpacing = 0;
  bool m_bCombine = false;
  uint8_t m_nTextWeight = 255;
  uint8_t m_nShadowWeight = 255;
};

// Prints UTF-8 texts into textures inside a rectangle, through the layered renderer.
class CZanTextUtils {
public:
  static bool DrawTextToTexture(const char* text, const ZanTextRect& rect, CZanTex* texture,
                                const TextStyle& style, const ZanTextOutlineEffect* effect);
  // The renderer's result.
  static bool DrawTextInfoToTexture(const CZanTextUtilsTextInfo* info,
                                    const ZanTextOutlineEffect* effect, const char* text,
                                    const ZanTextRect& rect, CZanTex* texture);
};
