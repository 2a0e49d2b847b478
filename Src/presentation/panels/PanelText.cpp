/*
 * Fills a text style with the panels' fixed font, opacity and shadow, leaving size, colour, flags
 * and spacing to the caller.
 */
#include "presentation/panels/PanelText.h"

#include <cstdio>

TextStyle MenuTextStyle(int32_t size, uint32_t colour, uint32_t flags, int32_t lineSpacing) {
  TextStyle style;
  std::snprintf(style.szFontName, sizeof style.szFontName, "%s", "Menu");
  style.nSizeY = size;
  style.dwColor = colour;
  style.nOpacity = 255;
  style.nShadowOpacity = 128;
  style.nFlags = flags;
  style.nLineSpacing = lineSpacing;
  return style;
}
