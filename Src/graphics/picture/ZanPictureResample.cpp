#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/log/ZanLogFile.h"
#include "graphics/picture/ZanPicture.h"
#include "graphics/picture/ZanPictureSampler.h"
#include "graphics/picture/ZanResampleKernel.h"

// Resampling is separable: each source row is filtered along x once, and destination rows are
// weighted sums of those. Reads outside the picture are either real pixels (the overflow rule
// maps them in), the background, or nothing; where nothing is found the colour weight falls
// short, and that shortfall is itself separable: the product of each axis's weight of what was
// found.

namespace {

constexpr int kCh = 4;  // blue, green, red, alpha

// The taps of every destination index of one axis, one run after another, with the share of
// the weight that found colour.
struct AxisTaps {
  std::vector<size_t> start;
  std::vector<ZanTap> taps;
  std::vector<float> found;
  size_t longest = 0;
};

AxisTaps BuildAxis(const CZanPictureSampler& sampler, int64_t n, int64_t m, bool area,
                   int32_t interpolation, bool outsideFindsColour) {
  AxisTaps axis;
  std::vector<ZanTap> one;
  const double ratio = double(n) / double(m);
  for (int64_t d = 0; d < m; ++d) {
    if (area) {
      CZanPictureSampler::AreaTaps(d, n, m, one);
    } else {
      sampler.KernelTaps((double(d) + 0.5) * ratio - 0.5, n, interpolation, one);
    }
    float found = 0;
    for (const ZanTap& t : one) {
      found += t.index != CZanPictureSampler::kOutside || outsideFindsColour ? t.weight : 0.0f;
    }
    axis.start.push_back(axis.taps.size());
    axis.taps.insert(axis.taps.end(), one.begin(), one.end());
    axis.found.push_back(found);
    axis.longest = std::max(axis.longest, one.size());
  }
  axis.start.push_back(axis.taps.size());
  return axis;
}

// Source rows filtered along x, kept for the few destination rows that read each. Source pixels
// are read from a float copy of the row whose extra last pixel is what lies outside.
class RowCache {
public:
  RowCache(const CZanPicture& src, const AxisTaps& xs, size_t slots, size_t width,
           const float* outside)
      : m_Src(src), m_Xs(xs), m_nWidth(width), m_Tags(slots, -1), m_Rows(slots * width * kCh),
        m_Source((size_t(src.GetWidth()) + 1) * kCh) {
    std::copy(outside, outside + kCh, m_Source.end() - kCh);
  }

  const float* Row(int64_t row) {
    const size_t slot = size_t(row) % m_Tags.size();
    float* out = &m_Rows[slot * m_nWidth * kCh];
    if (m_Tags[slot] != row) {
      m_Tags[slot] = row;
      Expand(row);
      const size_t outsideAt = m_Source.size() / kCh - 1;
      for (size_t x = 0; x < m_nWidth; ++x) {
        float acc[kCh] = {0, 0, 0, 0};
        for (size_t t = m_Xs.start[x]; t < m_Xs.start[x + 1]; ++t) {
          const ZanTap tap = m_Xs.taps[t];
          const float* p = &m_Source[(tap.index < 0 ? outsideAt : size_t(tap.index)) * kCh];
          for (int c = 0; c < kCh; ++c) {
            acc[c] += tap.weight * p[c];
          }
        }
        std::copy(acc, acc + kCh, out + x * kCh);
      }
    }
    return out;
  }

private:
  void Expand(int64_t row) {
    const uint8_t* bgr = m_Src.GetRow(uint32_t(row));
    const uint8_t* alpha = m_Src.GetAlphaRow(uint32_t(row));
    for (size_t x = 0; x + 1 < m_Source.size() / kCh; ++x) {
      float* p = &m_Source[x * kCh];
      p[0] = bgr[x * 3];
      p[1] = bgr[x * 3 + 1];
      p[2] = bgr[x * 3 + 2];
      p[3] = alpha != nullptr ? alpha[x] : 255.0f;
    }
  }

  const CZanPicture& m_Src;
  const AxisTaps& m_Xs;
  size_t m_nWidth;
  std::vector<int64_t> m_Tags;
  std::vector<float> m_Rows;
  std::vector<float> m_Source;
};

// Rounded and held to 0..255. Sums are finite: the weights are finite and normalised by totals
// kept away from 0.
uint8_t ToByte(float v) { return uint8_t(std::min(std::max(v, 0.0f), 255.0f) + 0.5f); }

// Writes one destination row: colour over the weight that found colour (white where none
// did), alpha as summed.
void StoreRow(const float* acc, const std::vector<float>& foundX, float foundY, uint8_t* bgr,
              uint8_t* alpha) {
  const bool allFound = foundY == 1.0f && std::all_of(foundX.begin(), foundX.end(),
                                                      [](float f) { return f == 1.0f; });
  if (allFound) {
    for (size_t x = 0; x < foundX.size(); ++x) {
      for (int c = 0; c < 3; ++c) {
        bgr[x * 3 + c] = ToByte(acc[x * kCh + c]);
      }
    }
    for (size_t x = 0; alpha != nullptr && x < foundX.size(); ++x) {
      alpha[x] = ToByte(acc[x * kCh + 3]);
    }
    return;
  }
  for (size_t x = 0; x < foundX.size(); ++x) {
    const float found = foundX[x] * foundY;
    const float* a = acc + x * kCh;
    const float scale = found > 1e-6f ? 1.0f / found : 0.0f;
    for (int c = 0; c < 3; ++c) {
      bgr[x * 3 + c] = found > 1e-6f ? ToByte(a[c] * scale) : 255;
    }
    if (alpha != nullptr) {
      alpha[x] = ToByte(a[3]);
    }
  }
}

// Averaging by whole factors on both axes: every footprint is an fx x fy block of equal
// weights, so the mean is taken in integers.
void BoxAverage(const CZanPicture& src, size_t fx, size_t fy, size_t w, size_t h, uint8_t* bgr,
                uint8_t* alpha) {
  const size_t n = fx * fy;
  // Rounded means of every possible block sum, looked up rather than divided each time.
  std::vector<uint8_t> mean(255 * n + 1);
  for (size_t sum = 0; sum < mean.size(); ++sum) {
    mean[sum] = uint8_t((sum + n / 2) / n);
  }
  const size_t sw = w * fx;
  // Column sums of each block row first (a straight run the compiler can widen), then across.
  std::vector<uint32_t> colour(sw * 3), opacity(sw);
  for (size_t y = 0; y < h; ++y) {
    std::fill(colour.begin(), colour.end(), 0u);
    std::fill(opacity.begin(), opacity.end(), 0u);
    for (size_t by = 0; by < fy; ++by) {
      const uint8_t* row = src.GetRow(uint32_t(y * fy + by));
      const uint8_t* a = src.GetAlphaRow(uint32_t(y * fy + by));
      for (size_t i = 0; i < sw * 3; ++i) {
        colour[i] += row[i];
      }
      for (size_t i = 0; a != nullptr && i < sw; ++i) {
        opacity[i] += a[i];
      }
    }
    for (size_t x = 0; x < w; ++x) {
      uint32_t sum[kCh] = {0, 0, 0, 0};
      for (size_t from = x * fx; from < (x + 1) * fx; ++from) {
        sum[0] += colour[from * 3];
        sum[1] += colour[from * 3 + 1];
        sum[2] += colour[from * 3 + 2];
        sum[3] += opacity[from];
      }
      for (int c = 0; c < 3; ++c) {
        bgr[(y * w + x) * 3 + c] = mean[sum[c]];
      }
      if (alpha != nullptr) {
        alpha[y * w + x] = mean[sum[3]];
      }
    }
  }
}

}  // namespace

bool CZanPicture::Resample2(int32_t width, int32_t height, int32_t interpolation,
                            int32_t overflow, bool noAveraging) {
  if (!IsValid()) {
    return false;
  }
  if (!ZanIsInterpolation(interpolation) || !ZanIsOverflow(overflow)) {
    g_Log.PrintfAndKeep("CZanPicture::Resample2 failed because interpolation %d or overflow %d "
                        "is unknown\n", interpolation, overflow);
    return false;
  }
  Plane bits, alpha;
  if (!AllocLike(uint64_t(std::max(width, 0)), uint64_t(std::max(height, 0)),
                 "CZanPicture::Resample2", &bits, &alpha)) {
    return false;
  }
  const auto w = size_t(width), h = size_t(height);
  const bool area = !noAveraging && w <= m_nWidth && h <= m_nHeight;
  // Whole factors up to 256 pixels a block (larger blocks are rare and take the general path).
  if (area && m_nWidth % w == 0 && m_nHeight % h == 0 && (m_nWidth / w) * (m_nHeight / h) <= 256) {
    BoxAverage(*this, m_nWidth / w, m_nHeight / h, w, h, bits.get(), alpha.get());
    AdoptPlanes(uint32_t(width), uint32_t(height), std::move(bits), std::move(alpha));
    return true;
  }
  const bool transparent = overflow == kZanOverflowTransparent;
  // Outside reads find opaque black, or nothing at all.
  const float outside[kCh] = {0, 0, 0, transparent ? 0.0f : 255.0f};
  const CZanPictureSampler sampler(*this, overflow, ZanRgbQuad{});
  const AxisTaps xs = BuildAxis(sampler, m_nWidth, width, area, interpolation, !transparent);
  const AxisTaps ys = BuildAxis(sampler, m_nHeight, height, area, interpolation, !transparent);
  RowCache cache(*this, xs, std::min<size_t>(ys.longest + 1, 64), w, outside);
  std::vector<float> acc(w * kCh);
  // What an outside row contributes, filtered along x like any other.
  std::vector<float> outsideRow(w * kCh);
  for (size_t i = 0; i < outsideRow.size(); ++i) {
    outsideRow[i] = outside[i % kCh];
  }
  for (size_t y = 0; y < h; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    for (size_t t = ys.start[y]; t < ys.start[y + 1]; ++t) {
      const ZanTap tap = ys.taps[t];
      const float* row =
          tap.index == CZanPictureSampler::kOutside ? outsideRow.data() : cache.Row(tap.index);
      for (size_t i = 0; i < w * kCh; ++i) {
        acc[i] += tap.weight * row[i];
      }
    }
    StoreRow(acc.data(), xs.found, ys.found[y], bits.get() + y * w * 3,
             alpha ? alpha.get() + y * w : nullptr);
  }
  AdoptPlanes(uint32_t(width), uint32_t(height), std::move(bits), std::move(alpha));
  return true;
}
