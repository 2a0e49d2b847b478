#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "graphics/picture/ZanPicture.h"

// Pixel access for the commands. The picture keeps BGR triples in rows stored from the bottom;
// "row" here is always a stored row, and ScriptRow converts a script row (from the top).
struct ZnmRgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;

  bool operator==(const ZnmRgb&) const = default;
};

// An inclusive rectangle; empty when x1 > x2 or y1 > y2.
struct ZnmRect {
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = -1;
  int32_t y2 = -1;

  bool IsEmpty() const { return x1 > x2 || y1 > y2; }
};

// Script arithmetic runs in 64 bits and lands in the 32-bit range.
inline int32_t ZnmSaturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

inline int32_t ZnmWidth(const CZanPicture& p) { return static_cast<int32_t>(p.GetWidth()); }
inline int32_t ZnmHeight(const CZanPicture& p) { return static_cast<int32_t>(p.GetHeight()); }

inline int32_t ZnmScriptRow(const CZanPicture& p, int32_t y) { return ZnmHeight(p) - 1 - y; }

// The whole picture, in whichever row order the caller counts.
inline ZnmRect ZnmWhole(const CZanPicture& p) { return {0, 0, ZnmWidth(p) - 1, ZnmHeight(p) - 1}; }

// The BGR triple of (x, stored row); the position must lie inside.
inline uint8_t* ZnmPixel(CZanPicture& p, int32_t x, int32_t row) {
  return p.GetRow(static_cast<uint32_t>(row)) + size_t(x) * 3;
}
inline const uint8_t* ZnmPixel(const CZanPicture& p, int32_t x, int32_t row) {
  return p.GetRow(static_cast<uint32_t>(row)) + size_t(x) * 3;
}
// The alpha byte of (x, stored row); the picture must have an alpha plane.
inline uint8_t* ZnmAlpha(CZanPicture& p, int32_t x, int32_t row) {
  return p.GetAlphaRow(static_cast<uint32_t>(row)) + x;
}

inline ZnmRgb ZnmGet(const uint8_t* bgr) { return {bgr[2], bgr[1], bgr[0]}; }
inline void ZnmPut(uint8_t* bgr, ZnmRgb c) {
  bgr[0] = c.b;
  bgr[1] = c.g;
  bgr[2] = c.r;
}

// s over d by alpha a, each term truncated on its own.
inline uint8_t ZnmBlend(uint8_t s, uint8_t d, uint8_t a) {
  return static_cast<uint8_t>(s * a / 255 + d * (255 - a) / 255);
}
inline void ZnmBlendInto(uint8_t* dst, const uint8_t* src, uint8_t a) {
  for (int i = 0; i < 3; ++i) {
    dst[i] = ZnmBlend(src[i], dst[i], a);
  }
}

inline bool ZnmInRange(ZnmRgb c, ZnmRgb low, ZnmRgb high) {
  return c.r >= low.r && c.r <= high.r && c.g >= low.g && c.g <= high.g && c.b >= low.b &&
         c.b <= high.b;
}

// Calls f(colour of the pixel, x, stored row) for every pixel of a rectangle given in script
// rows, stored rows from the bottom of the rectangle upward, each left to right.
template <class F>
void ZnmForScriptRect(CZanPicture& p, const ZnmRect& r, F f) {
  for (int32_t y = r.y2; y >= r.y1; --y) {
    const int32_t row = ZnmScriptRow(p, y);
    uint8_t* bgr = r.x1 <= r.x2 ? ZnmPixel(p, r.x1, row) : nullptr;
    for (int32_t x = r.x1; x <= r.x2; ++x, bgr += 3) {
      f(bgr, x, row);
    }
  }
}

// Reads an optional rectangle held to the canvas; the whole canvas when it is absent.
bool ZnmReadRectOr(const char* line, size_t* pos, const CZanPicture& p, ZnmRect* rect);
// Both colour readers hold each component to 0..255, so one serves every colour argument.
bool ZnmReadRgb(const char* line, size_t* pos, ZnmRgb* c);
