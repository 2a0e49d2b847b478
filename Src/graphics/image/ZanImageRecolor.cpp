/*
 * Tints a source image towards a target colour and composites the result onto the destination.
 * Each run builds one Recolor, which holds the target in HSL and is called for every pixel pair;
 * it skips transparent pixels, recolours the rest and passes them to ZanCompositePixel. The
 * upright and rotated forms differ only in the walk.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "graphics/image/ZanHsl.h"
#include "graphics/image/ZanImageOps.h"
#include "graphics/image/ZanImagePlacement.h"

namespace {

// Held to 0..255 because ToRgb may go outside it, and a negative or large channel would spill into
// its neighbours.
uint32_t Pack(uint32_t alpha, int32_t r, int32_t g, int32_t b) {
  return alpha << 24 | uint32_t(std::clamp(r, 0, 255)) << 16 |
         uint32_t(std::clamp(g, 0, 255)) << 8 | uint32_t(std::clamp(b, 0, 255));
}

// The recolouring of one run: the target in HSL, the mode and its numbers.
class Recolor {
public:
  // Gamma 0 becomes 1, while 0.05, negative values and NaN become 0.1 and 9 becomes 5. The target
  // is converted last, with the gamma already held.
  Recolor(int32_t red, int32_t green, int32_t blue, int32_t mode, float gamma, float shift)
      : m_nR(std::clamp(red, 0, 255)), m_nG(std::clamp(green, 0, 255)),
        m_nB(std::clamp(blue, 0, 255)), m_nMode(mode),
        m_fGamma(gamma == 0.0f ? 1.0f : (gamma >= 0.1f ? std::min(gamma, 5.0f) : 0.1f)),
        m_fShift(std::isnan(shift) ? 0.0f : std::clamp(shift, -1.0f, 1.0f)) {
    m_Target.SetFromRgb(m_nR, m_nG, m_nB, m_fGamma);
  }

  // Composites the recoloured source pixel onto the destination pixel.
  void operator()(uint32_t src, uint32_t& dst) {
    const uint32_t alpha = src >> 24;
    if (alpha == 0) {
      return;
    }
    // Opaque runs of one colour are common in artwork; each is recoloured once.
    if (alpha != 255 || !m_bCached || src != m_nCachedSource) {
      const uint32_t colour = Colour(src);
      if (alpha == 255) {
        m_bCached = true;
        m_nCachedSource = src;
        m_nCachedColour = colour;
      }
      dst = ZanCompositePixel(colour, dst);
      return;
    }
    dst = ZanCompositePixel(m_nCachedColour, dst);
  }

private:
  uint32_t Colour(uint32_t src) const {
    int32_t r = int32_t(src >> 16 & 0xff), g = int32_t(src >> 8 & 0xff), b = int32_t(src & 0xff);
    const uint32_t alpha = src >> 24;
    ZanHsl hsl;
    // Multiply works on the channels directly: target 128 and source 200 give 128 * 200 / 255 =
    // 100. HSL, and with it gamma, comes in only when there is a shift.
    if (m_nMode == 1) {
      if (m_fShift != 0) {
        hsl.SetFromRgb(r, g, b, m_fGamma);
        // Added without holding to 0..1; Pack holds the final channels instead.
        hsl.l += m_fShift;
        hsl.ToRgb(&r, &g, &b);
      }
      return Pack(alpha, m_nR * r / 255, m_nG * g / 255, m_nB * b / 255);
    }
    // The source is read with gamma 1, so in modes 2 to 5 the run's gamma acts on the way out, in
    // ToRgb.
    hsl.SetFromRgb(r, g, b, 1.0f);
    ZanHsl out;
    switch (m_nMode) {
      // Set holds the shifted lightness, so 0.9 with a shift of 0.3 ends at 1.
      case 2: out.Set(m_Target.h, m_Target.s, hsl.l + m_fShift, m_fGamma); break;
      case 3: out.Set(m_Target.h, hsl.s, hsl.l + m_fShift, m_fGamma); break;
      case 4: out.Set(hsl.h, m_Target.s, hsl.l + m_fShift, m_fGamma); break;
      case 5: out.Set(hsl.h, hsl.s, m_Target.l + m_fShift, m_fGamma); break;
      // Keeps gamma 1 and ignores both shift and target.
      default: out = hsl; break;
    }
    out.ToRgb(&r, &g, &b);
    return Pack(alpha, r, g, b);
  }

  int32_t m_nR, m_nG, m_nB, m_nMode;
  float m_fGamma, m_fShift;
  ZanHsl m_Target;
  bool m_bCached = false;
  uint32_t m_nCachedSource = 0;
  uint32_t m_nCachedColour = 0;
};

}  // namespace

bool ZanImageRecolorOver(CZanImageBase* dst, CZanImageBase* src, int32_t red, int32_t green,
                         int32_t blue, int32_t mode, float gamma, float shift) {
  const CZanPixels32 d(dst);
  const CZanPixels32 s(src);
  Recolor recolor(red, green, blue, mode, gamma, shift);
  // The walk takes its operation by value; std::ref makes it use this Recolor and its cache
  // instead of a copy.
  return d.Ok() && s.Ok() && d.SameSize(s) &&
         ZanForEachPlaced(d, s, nullptr, nullptr, std::ref(recolor));
}

bool ZanImageRecolorRotated(CZanImageBase* dst, CZanImageBase* src, int32_t x, int32_t y,
                            int32_t red, int32_t green, int32_t blue, float angle, int32_t mode,
                            float gamma, float shift) {
  const CZanPixels32 d(dst);
  const CZanPixels32 s(src);
  if (!d.Ok() || !s.Ok()) {
    return false;
  }
  // As in plain rotated compositing, the destination's flag sets the angle's unit.
  const float radians = dst->m_bAngleInDegrees ? ZanDegreesToRadians(angle) : angle;
  Recolor recolor(red, green, blue, mode, gamma, shift);
  return ZanForEachRotated(d, s, x, y, radians, std::ref(recolor));
}
