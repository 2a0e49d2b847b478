/*
 * Turns positions along an axis into weighted source indices, and finished sums into bytes.
 * MapIndex applies the overflow rule while taps are built, so the summing code only has to tell
 * real pixels from kOutside. Colour is later divided by the weight that found colour, which keeps
 * edges from darkening where nothing lies outside.
 */
#include "graphics/picture/ZanPictureSampler.h"

#include <algorithm>
#include <cmath>

#include "foundation/util/ZanFloatToInt.h"
#include "graphics/picture/ZanResampleKernel.h"

// Keeps a reference to the picture and a pointer to the start of its alpha plane, so neither may
// be replaced while the sampler is in use.
CZanPictureSampler::CZanPictureSampler(const CZanPicture& src, int32_t overflow,
                                       ZanRgbQuad background)
    : m_Src(src), m_pAlpha(src.GetAlphaRow(0)), m_nWidth(src.GetWidth()), m_nOverflow(overflow),
      m_Background{float(background.rgbBlue), float(background.rgbGreen),
                   float(background.rgbRed), float(background.rgbReserved)} {}

int64_t CZanPictureSampler::MapIndex(int64_t i, int64_t n) const {
  if (i >= 0 && i < n) {
    return i;
  }
  switch (m_nOverflow) {
    case kZanOverflowWrap: return ((i % n) + n) % n;
    case kZanOverflowRepeat: return std::clamp<int64_t>(i, 0, n - 1);
    case kZanOverflowMirror: {
      // Mirroring repeats the edge pixel: for n = 4, index 4 gives 3, and -1 becomes 7 and then 0.
      const int64_t period = ((i % (2 * n)) + 2 * n) % (2 * n);
      return period < n ? period : 2 * n - 1 - period;
    }
    default: return kOutside;
  }
}

void CZanPictureSampler::KernelTaps(double s, int64_t n, int32_t interpolation,
                                    std::vector<ZanTap>& out) const {
  out.clear();
  if (interpolation == kZanInterpNearest || interpolation == kZanInterpBox) {
    out.push_back({MapIndex(int64_t(std::floor(s + 0.5)), n), 1.0f});
    return;
  }
  const double radius = ZanKernelRadius(interpolation);
  double total = 0;
  for (auto i = int64_t(std::ceil(s - radius)); i <= int64_t(std::floor(s + radius)); ++i) {
    const double w = ZanKernelWeight(interpolation, s - double(i));
    if (w != 0) {
      out.push_back({MapIndex(i, n), float(w)});
      total += w;
    }
  }
  // Weights that cancel out, or no taps at all, would make the division below blow up, so the
  // nearest pixel stands in.
  if (std::fabs(total) < 1e-9) {
    out.assign(1, ZanTap{MapIndex(int64_t(std::floor(s + 0.5)), n), 1.0f});
    return;
  }
  for (ZanTap& t : out) {
    t.weight = float(t.weight / total);
  }
}

void CZanPictureSampler::AreaTaps(int64_t d, int64_t n, int64_t m, std::vector<ZanTap>& out) {
  out.clear();
  // The footprint [d n / m, (d + 1) n / m) in source pixels, exact in units of 1/m.
  const int64_t from = d * n, to = (d + 1) * n;
  // For n = 5 and m = 2, pixel 0 covers 0 to 5 in halves of a pixel: overlaps 2, 2 and 1 give
  // weights 0.4, 0.4 and 0.2.
  for (int64_t i = from / m; i * m < to && i < n; ++i) {
    const int64_t overlap = std::min(to, (i + 1) * m) - std::max(from, i * m);
    if (overlap > 0) {
      out.push_back({i, float(double(overlap) / double(n))});
    }
  }
}

void CZanPictureSampler::AddOutside(float w, float* acc) const {
  if (m_nOverflow == kZanOverflowColor || m_nOverflow == kZanOverflowBackground) {
    for (int c = 0; c < 4; ++c) {
      acc[c] += w * m_Background[c];
    }
    acc[4] += w;
  }
}

namespace {

uint8_t ToByte(float v) { return uint8_t(std::clamp(ZanFloatToInt(std::floor(v + 0.5f)), 0, 255)); }

}  // namespace

void CZanPictureSampler::Store(const float* acc, uint8_t* bgr, uint8_t* alpha) {
  // With half the weight on blue 200 and half on nothing, acc[0] is 100 and acc[4] is 0.5, so blue
  // is stored as 200.
  const bool found = acc[4] > 1e-6f;
  for (int c = 0; c < 3; ++c) {
    bgr[c] = found ? ToByte(acc[c] / acc[4]) : 255;
  }
  if (alpha != nullptr) {
    *alpha = ToByte(acc[3]);
  }
}
