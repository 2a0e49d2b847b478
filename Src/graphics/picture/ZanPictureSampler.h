#pragma once

#include <cstdint>
#include <vector>

#include "graphics/picture/ZanPicture.h"

// One read of a resampling: a source index along an axis (kOutside when the overflow rule finds
// no pixel there) and its weight.
struct ZanTap {
  int64_t index;
  float weight;
};

// Reads a picture for resampling and rotation. Sums are kept as five floats: blue, green, red,
// alpha, and the weight of the colour found (which differs from the total only where
// TRANSPARENT overflow finds nothing). A picture without an alpha plane reads as opaque.
class CZanPictureSampler {
public:
  static constexpr int64_t kOutside = -1;
  static constexpr int kChannels = 5;

  CZanPictureSampler(const CZanPicture& src, int32_t overflow, ZanRgbQuad background);

  // Index i of an axis of n pixels after the overflow rule.
  int64_t MapIndex(int64_t i, int64_t n) const;
  // The taps of axis position s (in pixel indices) through the kernel, weights summed to 1;
  // nearest takes floor(s + 0.5).
  void KernelTaps(double s, int64_t n, int32_t interpolation, std::vector<ZanTap>& out) const;
  // The taps of destination pixel d when n source pixels are averaged into m: the overlap of
  // each source pixel with d's footprint, summed to 1.
  static void AreaTaps(int64_t d, int64_t n, int64_t m, std::vector<ZanTap>& out);

  // acc += w times the pixel at (x, stored row), or what lies outside when either is kOutside.
  void Add(int64_t x, int64_t row, float w, float* acc) const {
    if (x == kOutside || row == kOutside) {
      AddOutside(w, acc);
      return;
    }
    const uint8_t* p = m_Src.GetRow(uint32_t(row)) + x * 3;
    acc[0] += w * p[0];
    acc[1] += w * p[1];
    acc[2] += w * p[2];
    acc[3] += w * (m_pAlpha != nullptr ? m_pAlpha[row * m_nWidth + x] : 255);
    acc[4] += w;
  }
  void AddOutside(float w, float* acc) const;
  // Stores a sum: colour divided by the colour weight (white when none was found), alpha as it
  // is, each rounded and held to 0..255. alpha may be null.
  static void Store(const float* acc, uint8_t* bgr, uint8_t* alpha);

private:
  const CZanPicture& m_Src;
  const uint8_t* m_pAlpha;
  int64_t m_nWidth;
  int32_t m_nOverflow;
  float m_Background[4];
};
