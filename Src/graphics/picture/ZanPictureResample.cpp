#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/log/ZanLogFile.h"
#include "graphics/picture/ZanPicture.h"
#include "graphics/picture/ZanPictureSampler.h"
#include "graphics/picture/ZanResampleKernel.h"

namespace {

constexpr int kCh = CZanPictureSampler::kChannels;

// The taps of every destination index of one axis, one run after another.
struct AxisTaps {
  std::vector<size_t> start;
  std::vector<ZanTap> taps;
  size_t longest = 0;
};

AxisTaps BuildAxis(const CZanPictureSampler& sampler, int64_t n, int64_t m, bool area,
                   int32_t interpolation) {
  AxisTaps axis;
  std::vector<ZanTap> one;
  const double ratio = double(n) / double(m);
  for (int64_t d = 0; d < m; ++d) {
    if (area) {
      CZanPictureSampler::AreaTaps(d, n, m, one);
    } else {
      sampler.KernelTaps((double(d) + 0.5) * ratio - 0.5, n, interpolation, one);
    }
    axis.start.push_back(axis.taps.size());
    axis.taps.insert(axis.taps.end(), one.begin(), one.end());
    axis.longest = std::max(axis.longest, one.size());
  }
  axis.start.push_back(axis.taps.size());
  return axis;
}

// Source rows filtered along x, kept for the few destination rows that read each.
class RowCache {
public:
  RowCache(const CZanPictureSampler& sampler, const AxisTaps& xs, size_t slots, size_t width)
      : m_Sampler(sampler), m_Xs(xs), m_nWidth(width), m_Tags(slots, -1),
        m_Rows(slots * width * kCh) {}

  const float* Row(int64_t row) {
    const size_t slot = size_t(row) % m_Tags.size();
    float* out = &m_Rows[slot * m_nWidth * kCh];
    if (m_Tags[slot] != row) {
      m_Tags[slot] = row;
      std::fill(out, out + m_nWidth * kCh, 0.0f);
      for (size_t x = 0; x < m_nWidth; ++x) {
        for (size_t t = m_Xs.start[x]; t < m_Xs.start[x + 1]; ++t) {
          m_Sampler.Add(m_Xs.taps[t].index, row, m_Xs.taps[t].weight, out + x * kCh);
        }
      }
    }
    return out;
  }

private:
  const CZanPictureSampler& m_Sampler;
  const AxisTaps& m_Xs;
  size_t m_nWidth;
  std::vector<int64_t> m_Tags;
  std::vector<float> m_Rows;
};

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
  const CZanPictureSampler sampler(*this, overflow, ZanRgbQuad{0, 0, 0, 255});
  const AxisTaps xs = BuildAxis(sampler, m_nWidth, width, area, interpolation);
  const AxisTaps ys = BuildAxis(sampler, m_nHeight, height, area, interpolation);
  RowCache cache(sampler, xs, std::min<size_t>(ys.longest + 1, 64), w);
  std::vector<float> acc(w * kCh);
  for (size_t y = 0; y < h; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    for (size_t t = ys.start[y]; t < ys.start[y + 1]; ++t) {
      const ZanTap tap = ys.taps[t];
      if (tap.index == CZanPictureSampler::kOutside) {
        for (size_t x = 0; x < w; ++x) {
          sampler.AddOutside(tap.weight, &acc[x * kCh]);
        }
        continue;
      }
      const float* row = cache.Row(tap.index);
      for (size_t i = 0; i < w * kCh; ++i) {
        acc[i] += tap.weight * row[i];
      }
    }
    uint8_t* out = bits.get() + y * w * 3;
    uint8_t* outAlpha = alpha ? alpha.get() + y * w : nullptr;
    for (size_t x = 0; x < w; ++x) {
      CZanPictureSampler::Store(&acc[x * kCh], out + x * 3, outAlpha ? outAlpha + x : nullptr);
    }
  }
  AdoptPlanes(uint32_t(width), uint32_t(height), std::move(bits), std::move(alpha));
  return true;
}
