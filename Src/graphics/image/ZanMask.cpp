/*
 * Pixel loops over 8-bit masks: filling, rescaling, merging, resizing by whole factors, deriving a
 * mask from a 32-bit image and colouring a 32-bit image through one. An operation takes pixel
 * accessors, gives up before writing when one is not Ok, then passes a small per-pixel lambda to a
 * ForEach helper or runs its own block loop. ForEachPairInRects does the clipping and size
 * matching, so the lambdas deal with values alone. The gamma table behind ZanMaskDownscale is the
 * one state that outlives a call.
 */
#include "graphics/image/ZanMask.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "graphics/image/ZanImageAccess.h"

namespace {

uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xff; }

// Runs op(a, b) over the pixel pairs of two rectangles, each held to its image; false unless
// both overlap their images and agree in size.
template <class A, class B, class Op>
bool ForEachPairInRects(const CZanImageAccess<A>& a, const ZanRect* aRect,
                        const CZanImageAccess<B>& b, const ZanRect* bRect, Op op) {
  ZanRect ra, rb;
  // The two rectangles are clipped separately, and ZanRectClip takes height before width. A
  // rectangle cut on one side alone no longer matches its partner: columns -2 to 7 are 10 wide but
  // clip to 8, which fails against an uncut 10.
  if (!ZanRectClip(&ra, aRect, a.height, a.width) || !ZanRectClip(&rb, bRect, b.height, b.width) ||
      !ZanRectSameSize(ra, rb)) {
    return false;
  }
  for (int64_t y = 0; y < ra.Height(); ++y) {
    A* pa = a.Row(ra.top + y) + ra.left;
    B* pb = b.Row(rb.top + y) + rb.left;
    for (int64_t x = 0; x < ra.Width(); ++x) {
      op(pa[x], pb[x]);
    }
  }
  return true;
}

// op(byte) over every byte of a mask.
template <class Op>
bool ForEachByte(CZanImageBase* mask, Op op) {
  const CZanPixels8 m(mask);
  if (!m.Ok()) {
    return false;
  }
  for (int32_t y = 0; y < m.height; ++y) {
    std::for_each(m.Row(y), m.Row(y) + m.width, op);
  }
  return true;
}

// op(maskByte, pixel) over a mask and a 32-bit source of its size.
template <class Op>
bool ForEachMaskAndSource(CZanImageBase* mask, CZanImageBase* src, Op op) {
  const CZanPixels8 m(mask);
  const CZanPixels32 s(src);
  if (!m.Ok() || !s.Ok() || !m.SameSize(s)) {
    return false;
  }
  return ForEachPairInRects(m, nullptr, s, nullptr, op);
}

}  // namespace

// With gamma 2, entry 64 is sqrt(64 / 255) * 255 = 127.7, stored as 127, so gammas above 1 lift
// the middle values.
void ZanGammaTableBuild(uint8_t* table, double gamma) {
  // The ends are set directly, so a pow result just under 1 cannot be truncated to 254.
  table[0] = 0;
  table[255] = 255;
  for (int i = 1; i < 255; ++i) {
    table[i] = static_cast<uint8_t>(std::pow(i / 255.0, 1.0 / gamma) * 255.0);
  }
}

const uint8_t* ZanGammaTable(double gamma) {
  // One table serves all callers: a call with another gamma rewrites it in place, so finish with
  // the returned pointer before asking for a different gamma.
  static std::array<uint8_t, 256> s_Table{};
  // 0 lies outside the clamped range, so the first call builds the table.
  static double s_dGamma = 0;
  // NaN is replaced before the clamp, which would pass it through; as NaN differs from everything,
  // the table would then be rebuilt on each call.
  gamma = std::clamp(std::isnan(gamma) ? 1.0 : gamma, 0.1, 5.0);
  if (gamma != s_dGamma) {
    s_dGamma = gamma;
    ZanGammaTableBuild(s_Table.data(), gamma);
  }
  return s_Table.data();
}

bool ZanMaskClear(CZanImageBase* mask) {
  return ForEachByte(mask, [](uint8_t& v) { v = 0; });
}

bool ZanMaskScale(CZanImageBase* mask, int32_t divisor) {
  if (divisor == 0) {
    return false;
  }
  return ForEachByte(mask, [divisor](uint8_t& v) {
    // A divisor of 2 leaves the mask as it is, 1 doubles it (200 gives 400, held to 255) and a
    // negative one gives 0. The 64-bit product and the clamp come before the narrowing, so nothing
    // wraps.
    v = static_cast<uint8_t>(std::clamp<int64_t>(2 * int64_t{v} / divisor, 0, 255));
  });
}

bool ZanMaskCopy(CZanImageBase* dst, CZanImageBase* src) {
  const CZanPixels8 d(dst);
  const CZanPixels8 s(src);
  if (!d.Ok() || !s.Ok() || !d.SameSize(s)) {
    return false;
  }
  return ForEachPairInRects(d, nullptr, s, nullptr, [](uint8_t& a, uint8_t b) { a = b; });
}

bool ZanMaskMaxInto(CZanImageBase* dst, CZanImageBase* src, const ZanRect* dstRect) {
  const CZanPixels8 d(dst);
  const CZanPixels8 s(src);
  if (!d.Ok() || !s.Ok()) {
    return false;
  }
  // Taking the maximum keeps overlapping shapes within 255 and makes a repeated merge harmless.
  return ForEachPairInRects(d, dstRect, s, nullptr,
                            [](uint8_t& a, uint8_t b) { a = std::max(a, b); });
}

bool ZanMaskUpscale(CZanImageBase* dst, CZanImageBase* src, int32_t sx, int32_t sy) {
  const CZanPixels8 d(dst);
  const CZanPixels8 s(src);
  // The exact multiple keeps the divided indices inside the source: 12 columns made from 4 at sx 3
  // end at 11 / 3 = 3.
  if (!d.Ok() || !s.Ok() || sx < 1 || sy < 1 || !ZanRectIsMultiple(d.Whole(), s.Whole(), sx, sy)) {
    return false;
  }
  for (int64_t y = 0; y < d.height; ++y) {
    const uint8_t* from = s.Row(y / sy);
    uint8_t* to = d.Row(y);
    for (int64_t x = 0; x < d.width; ++x) {
      to[x] = from[x / sx];
    }
  }
  return true;
}

bool ZanMaskDownscale(CZanImageBase* dst, CZanImageBase* src, int32_t sx, int32_t sy,
                      double gamma) {
  const CZanPixels8 d(dst);
  const CZanPixels8 s(src);
  if (!d.Ok() || !s.Ok() || sx < 1 || sy < 1 || !ZanRectIsMultiple(s.Whole(), d.Whole(), sx, sy)) {
    return false;
  }
  const uint8_t* table = ZanGammaTable(gamma);
  // sx and sy are at least 1 here, so the divisor is never 0, and a mean of bytes stays within the
  // table's 256 entries. A 2 x 2 block of 0, 0, 255, 255 sums to 510, mean 127, which gamma 2
  // turns into 179.
  const uint64_t block = uint64_t(sx) * uint64_t(sy);
  for (int64_t y = 0; y < d.height; ++y) {
    for (int64_t x = 0; x < d.width; ++x) {
      uint64_t sum = 0;
      for (int64_t by = 0; by < sy; ++by) {
        const uint8_t* row = s.Row(y * sy + by) + x * sx;
        for (int64_t bx = 0; bx < sx; ++bx) {
          sum += row[bx];
        }
      }
      d.At(x, y) = table[sum / block];
    }
  }
  return true;
}

bool ZanMaskFromImage(CZanImageBase* mask, CZanImageBase* src, bool useAlpha) {
  return ForEachMaskAndSource(mask, src, [useAlpha](uint8_t& m, uint32_t p) {
    // The three colours weigh the same. Pixel 0x80FF0000 gives 255 / 3 = 85, and with alpha 85 *
    // 128 / 255 = 42.
    uint32_t v = (Channel(p, 16) + Channel(p, 8) + Channel(p, 0)) / 3;
    if (useAlpha) {
      v = v * Channel(p, 24) / 255;
    }
    m = static_cast<uint8_t>(v);
  });
}

bool ZanMaskFromKey(CZanImageBase* mask, CZanImageBase* src, uint32_t key, bool compareAlpha) {
  // The same bits are dropped from pixel and key, so the key's top byte has no effect without
  // compareAlpha.
  const uint32_t bits = compareAlpha ? 0xffffffffu : 0x00ffffffu;
  return ForEachMaskAndSource(mask, src, [key, bits](uint8_t& m, uint32_t p) {
    m = (p & bits) == (key & bits) ? 0 : 255;
  });
}

bool ZanMaskPaintOver(uint32_t color, CZanImageBase* mask, CZanImageBase* dst,
                      const ZanRect* maskRect, const ZanRect* dstRect) {
  const CZanPixels8 m(mask);
  const CZanPixels32 d(dst);
  if (!m.Ok() || !d.Ok()) {
    return false;
  }
  return ForEachPairInRects(m, maskRect, d, dstRect, [color](uint8_t mv, uint32_t& p) {
    // The formula below would give the old pixel back for 0, so this only saves work.
    if (mv == 0) {
      return;
    }
    uint32_t out = p & 0xff000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
      // The mask counts twice for the colour, once to scale it and once to blend it. Mask 128 with
      // colour 200 over 100: 128 * 200 / 255 = 100, then (128 * 100 + 100 * 127) / 255 = 100.
      const uint32_t v =
          (mv * (mv * Channel(color, shift) / 255) + Channel(p, shift) * (255u - mv)) / 255;
      out |= v << shift;
    }
    p = out;
  });
}

namespace {

// Each channel of colour at the shifts given, times m / 255.
uint32_t ScaleChannels(uint32_t color, uint32_t m, int topShift) {
  // Bytes above topShift stay 0, which lets callers put in an alpha of their own.
  uint32_t out = 0;
  for (int shift = 0; shift <= topShift; shift += 8) {
    out |= (m * Channel(color, shift) / 255) << shift;
  }
  return out;
}

// replace is tested first, so keepAlpha has no effect beside it. Replacing with 0x80FF0000 at m
// 128 gives alpha 128 * 128 / 255 = 64 and red 128, so 0x40800000. The opaque white shortcut there
// equals scaling, as m * 255 / 255 is m.
uint32_t Colorized(uint32_t color, uint32_t m, uint32_t p, bool replace, bool keepAlpha) {
  const uint32_t grey = m << 16 | m << 8 | m;
  if (replace) {
    return color == 0xffffffffu ? m << 24 | grey : ScaleChannels(color, m, 24);
  }
  if (keepAlpha) {
    if ((color & 0x00ffffffu) == 0x00ffffffu) {
      return (p & 0xff000000u) | grey;
    }
    return m == 0 ? 0 : (p & 0xff000000u) | ScaleChannels(color, m, 16);
  }
  return color == 0xffffffffu ? 0xff000000u | grey
                              : (color & 0xff000000u) | ScaleChannels(color, m, 16);
}

}  // namespace

bool ZanMaskColorize(uint32_t color, CZanImageBase* mask, CZanImageBase* dst, bool replace,
                     bool keepAlpha, const ZanRect* maskRect, const ZanRect* dstRect) {
  const CZanPixels8 m(mask);
  const CZanPixels32 d(dst);
  if (!m.Ok() || !d.Ok()) {
    return false;
  }
  // Unlike ZanMaskPaintOver, this writes every pixel of the rectangle, those under a mask byte of
  // 0 included, and never blends in the old colours.
  return ForEachPairInRects(m, maskRect, d, dstRect, [=](uint8_t mv, uint32_t& p) {
    p = Colorized(color, mv, p, replace, keepAlpha);
  });
}
