#pragma once

#include <cstdint>

// A text style as the game keeps it and hands to the text printing: font name, sizes, colours
// 0x00RRGGBB, shadow, layout flags and spacings, and four values the drawing does not read.
struct TextStyle {
  char szFontName[64] = {};
  int32_t nSizeX = 0;
  int32_t nSizeY = 0;
  uint32_t dwColor = 0xffffff;
  int32_t nOpacity = 255;
  int32_t nShadowX = 0;
  int32_t nShadowY = 0;
  uint32_t dwShadowColor = 0;
  int32_t nShadowOpacity = 255;
  uint32_t nFlags = 0;
  int32_t nLineSpacing = 0;
  int32_t nCharSpacing = 0;
  int32_t nUnused[4] = {};
};
