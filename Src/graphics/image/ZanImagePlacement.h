#pragma once

#include <cstdint>

#include "graphics/image/ZanImageAccess.h"
#include "graphics/image/ZanRect.h"

// How the 32-bit operations walk their pixel pairs: op(source pixel, destination pixel) for every
// placed pair, a row at a time.

// The rectangle forms: false unless the placed rectangles agree in size.
template <class Op>
bool ZanForEachPlaced(const CZanPixels32& d, const CZanPixels32& s, const ZanRect* srcRect,
                      const ZanRect* dstRect, Op op) {
  ZanRect sr, dr;
  ZanRectOrFull(&sr, srcRect, s.width, s.height);
  ZanRectOrFull(&dr, dstRect, d.width, d.height);
  if (!ZanRectClipPair(d.height, &sr, &dr, s.width, s.height, d.width, 0.0f) ||
      !ZanRectSameSize(sr, dr)) {
    return false;
  }
  const int64_t w = sr.Width();
  for (int64_t y = 0; y < sr.Height(); ++y) {
    const uint32_t* from = s.Row(sr.top + y) + sr.left;
    uint32_t* to = d.Row(dr.top + y) + dr.left;
    for (int64_t x = 0; x < w; ++x) {
      op(from[x], to[x]);
    }
  }
  return true;
}

// The whole source turned by a quarter turn and centred at (cx, cy): quadrant 1 takes the
// source's top-left corner to the placed rectangle's top-right.
template <class Op>
bool ZanForEachRotated(const CZanPixels32& d, const CZanPixels32& s, int32_t cx, int32_t cy,
                       float radians, Op op) {
  const int quadrant = ZanQuadrant(radians);
  const bool turned = (quadrant & 1) != 0;
  const int64_t w = turned ? s.height : s.width, h = turned ? s.width : s.height;
  const int64_t left = int64_t{cx} - w / 2, top = int64_t{cy} - h / 2;
  if (left < INT32_MIN || top < INT32_MIN || left + w - 1 > INT32_MAX || top + h - 1 > INT32_MAX) {
    return false;
  }
  ZanRect sr = s.Whole();
  ZanRect dr{int32_t(left), int32_t(top), int32_t(left + w - 1), int32_t(top + h - 1)};
  if (!ZanRectClipPair(d.height, &sr, &dr, s.width, s.height, d.width, radians)) {
    return false;
  }
  const int64_t sw = sr.Width(), sh = sr.Height(), W = dr.Width(), H = dr.Height();
  if (turned ? (sw != H || sh != W) : (sw != W || sh != H)) {
    return false;
  }
  for (int64_t sy = 0; sy < sh; ++sy) {
    const uint32_t* from = s.Row(sr.top + sy) + sr.left;
    for (int64_t sx = 0; sx < sw; ++sx) {
      int64_t dx = sx, dy = sy;
      switch (quadrant) {
        case 1: dx = W - 1 - sy, dy = sx; break;
        case 2: dx = W - 1 - sx, dy = H - 1 - sy; break;
        case 3: dx = sy, dy = H - 1 - sx; break;
        default: break;
      }
      op(from[sx], d.At(dr.left + dx, dr.top + dy));
    }
  }
  return true;
}
