#pragma once

#include <cstdint>

#include "foundation/string/ZanString.h"

// The parameter block of ZanTextRender. Colours are 0x00RRGGBB; sizes, flags and spacings are
// those of CZanText::Draw.
struct ZanTextRenderParams {
  static constexpr int32_t kModeNormal = 1;
  static constexpr int32_t kModeSet = 2;
  static constexpr int32_t kModeCombine = 3;
  static constexpr int32_t kModeCombineAvg = 4;
  static constexpr int32_t kModeNoTrans = 5;

  int32_t m_nMode = kModeNormal;
  CZanString m_sFontName;
  int32_t m_nSizeX = 0;
  int32_t m_nSizeY = 0;
  uint32_t m_dwColor = 0xffffff;
  uint8_t m_nOpacity = 255;
  // How much each layer adds to the alpha in the combining modes.
  uint8_t m_nTextWeight = 255;
  int32_t m_nShadowX = 0;
  int32_t m_nShadowY = 0;
  uint32_t m_dwShadowColor = 0;
  uint8_t m_nShadowOpacity = 255;
  uint8_t m_nShadowWeight = 255;
  uint32_t m_nFlags = 0;
  int32_t m_nLineSpacing = 0;
  int32_t m_nCharSpacing = 0;
  int32_t m_nLeft = 0;
  int32_t m_nTop = 0;
  int32_t m_nRight = 0;
  int32_t m_nBottom = 0;
  // Clear: the whole target.
  bool m_bUseRect = false;
  bool m_bOutline = false;
  double m_dOutlineWidth = 5.5;
  uint32_t m_dwOutlineColor = 0xffffff;
  uint8_t m_nOutlineOpacity = 255;
  uint8_t m_nOutlineWeight = 255;
  int32_t m_nOutlineFactor = 4;
  // The outline surrounds text and shadow, not the text alone.
  bool m_bOutlineAroundShadow = false;
  // Grown from a 5 x 5 maximum instead of the edge ring.
  bool m_bOutlineDilate = false;
};
