/*
 * Computes one pixel of text with shadow and outline from three coverage values and the pixel
 * already there. Weigh scales each coverage twice, by opacity for the colours and by weight for
 * the alpha, and the mode then picks the formula. The normal, no-trans and set modes build the
 * colour from the layers alone, while the combining modes blend it into the old colour. All
 * arithmetic is on integers from 0 to 255, and each division by 255 rounds down.
 */
#include "graphics/text/ZanTextComposite.h"

#include <initializer_list>

#include "graphics/text/ZanTextRenderParams.h"

namespace {

uint32_t Channel(uint32_t rgb, int shift) { return (rgb >> shift) & 0xff; }

struct Layers {
  uint32_t at, as, ao;  // coverage times opacity
  uint32_t wt, ws, wo;  // coverage times weight
};

Layers Weigh(const ZanTextRenderParams& p, uint32_t t, uint32_t s, uint32_t o) {
  return {t * p.m_nOpacity / 255,    s * p.m_nShadowOpacity / 255, o * p.m_nOutlineOpacity / 255,
          t * p.m_nTextWeight / 255, s * p.m_nShadowWeight / 255,  o * p.m_nOutlineWeight / 255};
}

// The layered colour of one channel: outline under shadow under text.
uint32_t Layered(const ZanTextRenderParams& p, const Layers& l, int shift) {
  const uint32_t ct = Channel(p.m_dwColor, shift);
  const uint32_t cs = Channel(p.m_dwShadowColor, shift);
  const uint32_t co = Channel(p.m_dwOutlineColor, shift);
  const uint32_t under =
      ((l.ao * co / 255) * (255 - l.as)) / 255 + ((l.as * cs / 255) * l.as) / 255;
  // The text's strength enters twice, as the shadow's does above: l.at 128 with a channel of 255
  // over nothing gives 128, then 128 * 128 / 255 = 64.
  return ((l.at * ct / 255) * l.at) / 255 + (under * (255 - l.at)) / 255;
}

uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

uint32_t WithLayered(const ZanTextRenderParams& p, const Layers& l, uint32_t alpha) {
  return Pack(alpha, Layered(p, l, 16), Layered(p, l, 8), Layered(p, l, 0));
}

// How strongly a layer of coverage a covers what lies under it with alpha under.
uint32_t Strength(uint32_t a, uint32_t under) {
  // Nothing lies under an alpha of 0, so the layer's colour is taken whole, which also avoids
  // dividing by zero. For a 128 over 255 it is 128 + 16256 / 383 = 170.
  return under == 0 ? 255 : a + ((255 - a) * a) / (under + a);
}

uint32_t Over(uint32_t k, uint32_t colour, uint32_t below) {
  return (k * colour) / 255 + ((255 - k) * below) / 255;
}

// The three colour steps of the combining modes with their strengths.
uint32_t Combined(const ZanTextRenderParams& p, uint32_t dst, uint32_t alpha, uint32_t ko,
                  uint32_t ks, uint32_t kt) {
  uint32_t out = alpha << 24;
  for (int shift : {16, 8, 0}) {
    const uint32_t c1 = Over(ko, Channel(p.m_dwOutlineColor, shift), Channel(dst, shift));
    const uint32_t c2 = Over(ks, Channel(p.m_dwShadowColor, shift), c1);
    const uint32_t c3 = Over(kt, Channel(p.m_dwColor, shift), c2);
    out |= c3 << shift;
  }
  return out;
}

uint32_t Combine(const ZanTextRenderParams& p, const Layers& l, uint32_t dst) {
  const uint32_t da = dst >> 24;
  const uint32_t ko = Strength(l.ao, da);
  // The alpha under the next layer: da 100 and a weight of 128 give 49 + 128 = 177.
  const uint32_t a1 = ((255 - l.wo) * da) / 255 + l.wo;
  const uint32_t ks = Strength(l.as, a1);
  const uint32_t a2 = ((255 - l.ws) * a1) / 255 + l.ws;
  const uint32_t kt = Strength(l.at, a2);
  const uint32_t a3 = ((255 - l.wt) * a2) / 255 + l.wt;
  return Combined(p, dst, a3, ko, ks, kt);
}

// Each layer's reference alpha is the mean of its weighted mask and the pixel's own alpha.
uint32_t CombineAverage(const ZanTextRenderParams& p, const Layers& l, uint32_t dst) {
  const uint32_t da = dst >> 24;
  const uint32_t mo = (l.wo + da) / 2;
  const uint32_t ms = (l.ws + da) / 2;
  const uint32_t mt = (l.wt + da) / 2;
  // With all weights 0 this comes to half the old alpha, so 200 becomes 100 even where no layer
  // covers the pixel.
  const uint32_t alpha =
      (mt * l.wt) / 255 + ((255 - l.wt) * (((255 - l.ws) * mo) / 255 + (ms * l.ws) / 255)) / 255;
  return Combined(p, dst, alpha, Strength(l.ao, da), Strength(l.as, mo), Strength(l.at, ms));
}

}  // namespace

uint32_t ZanTextCompositePixel(const ZanTextRenderParams& params, uint32_t dst, uint32_t t,
                               uint32_t s, uint32_t o) {
  const Layers l = Weigh(params, t, s, o);
  const uint32_t da = dst & 0xff000000u;
  switch (params.m_nMode) {
    case ZanTextRenderParams::kModeNormal:
      // Leaves uncovered pixels alone; the no-trans mode lacks this test and turns them black,
      // with their alpha kept.
      if (l.at == 0 && l.as == 0 && l.ao == 0) {
        return dst;
      }
      return WithLayered(params, l, 0) | da;
    case ZanTextRenderParams::kModeNoTrans:
      return WithLayered(params, l, 0) | da;
    case ZanTextRenderParams::kModeSet:
      // The old pixel plays no part here, neither its colour nor its alpha.
      return WithLayered(params, l,
                         l.at + (((l.ao * (255 - l.as)) / 255 + l.as) * (255 - l.at)) / 255);
    case ZanTextRenderParams::kModeCombine:
      return Combine(params, l, dst);
    case ZanTextRenderParams::kModeCombineAvg:
      return CombineAverage(params, l, dst);
    default:
      return dst;
  }
}
