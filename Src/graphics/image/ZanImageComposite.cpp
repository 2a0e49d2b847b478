/*
 * Lays one ARGB image over another, upright or by quarter turns. Both forms feed their pixel pairs
 * through ZanCompositePixel and differ only in the walk that pairs them.
 */
#include <algorithm>

#include "graphics/image/ZanImageOps.h"
#include "graphics/image/ZanImagePlacement.h"

uint32_t ZanCompositePixel(uint32_t src, uint32_t dst) {
  const uint32_t sa = src >> 24, da = dst >> 24;
  // Tested first, so a transparent source leaves even a transparent destination's colour alone.
  if (sa == 0) {
    return dst;
  }
  if (sa == 255 || da == 0) {
    return src;
  }
  // With both alphas 128, w is 128 + 127 * 127 / 255 = 191. Over an opaque destination w is just
  // sa.
  const uint32_t w = sa + (255 - sa) * (255 - da) / 255;
  uint32_t out = std::max(sa, da) << 24;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t s = (src >> shift) & 0xff, d = (dst >> shift) & 0xff;
    out |= ((w * s + (255 - w) * d) / 255) << shift;
  }
  return out;
}

bool ZanImageCompositeOver(CZanImageBase* dst, CZanImageBase* src) {
  const CZanPixels32 d(dst);
  const CZanPixels32 s(src);
  return d.Ok() && s.Ok() && d.SameSize(s) &&
         ZanForEachPlaced(d, s, nullptr, nullptr,
                          [](uint32_t sp, uint32_t& dp) { dp = ZanCompositePixel(sp, dp); });
}

bool ZanImageCompositeRotated(CZanImageBase* dst, CZanImageBase* src, int32_t x, int32_t y,
                              float angle) {
  const CZanPixels32 d(dst);
  const CZanPixels32 s(src);
  if (!d.Ok() || !s.Ok()) {
    return false;
  }
  // The destination's flag decides the unit; the source's is not consulted.
  const float radians = dst->m_bAngleInDegrees ? ZanDegreesToRadians(angle) : angle;
  return ZanForEachRotated(d, s, x, y, radians,
                           [](uint32_t sp, uint32_t& dp) { dp = ZanCompositePixel(sp, dp); });
}
