#pragma once

#include <cstdint>

#include "graphics/text/ZanFontFace.h"

// Calls plot(x, y, v) for every pixel of the glyph with a strength v above 0 that lies inside
// the clip rectangle and inside a target of width by height pixels (rows counted from the top).
template <class Plot>
void ZanForEachGlyphPixel(const ZanFontFace& face, const ZanGlyphBitmap& glyph, uint32_t opacity,
                          uint32_t lineFlags, const ZanTextClip& clip, int64_t width,
                          int64_t height, Plot plot) {
  for (int32_t i = 0; i < glyph.rows; ++i) {
    const int64_t y = glyph.topRow + i;
    if (y < clip.top || y > clip.bottom || y < 0 || y >= height) {
      continue;
    }
    const uint8_t* row = glyph.buffer + static_cast<int64_t>(i) * glyph.pitch;
    for (int32_t j = 0; j < glyph.width; ++j) {
      const int64_t x = glyph.left + j;
      if (x < clip.left || x > clip.right || x < 0 || x >= width) {
        continue;
      }
      const uint8_t v = face.Strength(row[j], opacity, lineFlags);
      if (v != 0) {
        plot(static_cast<int32_t>(x), static_cast<int32_t>(y), v);
      }
    }
  }
}

// A 0xAARRGGBB pixel with colour 0x00BBGGRR laid over it by v / 255, alpha kept.
inline uint32_t ZanBlendGlyphPixel(uint32_t p, uint32_t colour, uint32_t v) {
  const uint32_t r = colour & 0xff;
  const uint32_t g = (colour >> 8) & 0xff;
  const uint32_t b = (colour >> 16) & 0xff;
  const uint32_t keep = 255 - v;
  const uint32_t nr = (((p >> 16) & 0xff) * keep + v * r) / 255;
  const uint32_t ng = (((p >> 8) & 0xff) * keep + v * g) / 255;
  const uint32_t nb = ((p & 0xff) * keep + v * b) / 255;
  return nr << 16 | ng << 8 | nb | (p & 0xff000000u);
}
