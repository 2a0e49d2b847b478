/*
 * Changes colour bytes in place, through a 3 x 3 kernel or a table of 256 entries. Filter works
 * from a snapshot of the colour plane, since each result depends on neighbours that the same pass
 * overwrites. Light and Gamma depend on one byte at a time, so they work out each possible result
 * once and MapColours looks it up. Alpha is not touched.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "foundation/log/ZanLogFile.h"
#include "graphics/picture/ZanPicture.h"

namespace {

// Clamped before the cast, because converting a double outside the byte's range is undefined. The
// fraction is cut off; Rounded adds the half first.
uint8_t Held(double v) { return uint8_t(std::clamp(v, 0.0, 255.0)); }

// The 3 x 3 sum of one channel c at (x, y) of a copy, with taps outside the picture left out
// and the rest scaled up to the kernel's whole weight (in double: kernels come from scripts and
// the product can pass 64 bits), divided by d and offset.
double Convolve(const uint8_t* copy, int64_t w, int64_t h, int64_t x, int64_t y, int c,
                const int32_t* kernel, int64_t whole, int64_t d, int32_t offset) {
  int64_t sum = 0, inside = 0;
  for (int ky = 0; ky < 3; ++ky) {
    const int64_t sy = y + ky - 1;
    for (int kx = 0; kx < 3; ++kx) {
      const int64_t sx = x + kx - 1;
      if (sx >= 0 && sy >= 0 && sx < w && sy < h) {
        sum += int64_t{kernel[ky * 3 + kx]} * copy[(sy * w + sx) * 3 + c];
        inside += kernel[ky * 3 + kx];
      }
    }
  }
  // A net weight of 0 cannot be scaled up and the whole weight needs no scaling, so both stay in
  // integers.
  if (inside == 0 || inside == whole) {
    return double(sum / d + offset);
  }
  // With nine ones and divisor 9, a corner has 4 taps: at 90 each, 360 * 9 / 4 = 810, and 810 / 9
  // is 90 again.
  const double scaled = std::trunc(double(sum) * double(whole) / double(inside));
  return std::trunc(scaled / double(d)) + offset;
}

// Replaces every colour byte of the picture by table[byte].
void MapColours(CZanPicture& picture, const std::array<uint8_t, 256>& table) {
  for (uint32_t y = 0; y < picture.GetHeight(); ++y) {
    uint8_t* row = picture.GetRow(y);
    for (size_t i = 0; i < picture.GetRowBytes(); ++i) {
      row[i] = table[row[i]];
    }
  }
}

uint8_t Rounded(double v) { return Held(std::floor(v + 0.5)); }

}  // namespace

bool CZanPicture::Filter(const int32_t* kernel, int32_t size, int32_t divisor, int32_t offset) {
  if (!IsValid() || kernel == nullptr || size != 3) {
    g_Log.PrintfAndKeep("CZanPicture::Filter failed because the kernel is not 3 by 3\n");
    return false;
  }
  const size_t bytes = size_t(m_nWidth) * m_nHeight * 3;
  const Plane copy = AllocPlane(bytes);
  if (!copy) {
    g_Log.PrintfAndKeep("CZanPicture::Filter failed because memory ran out\n");
    return false;
  }
  std::memcpy(copy.get(), m_pBits.get(), bytes);
  int64_t whole = 0;
  for (int i = 0; i < 9; ++i) {
    whole += kernel[i];
  }
  const int64_t d = divisor == 0 ? 1 : divisor;
  for (int64_t y = 0; y < m_nHeight; ++y) {
    uint8_t* row = GetRow(uint32_t(y));
    for (int64_t x = 0; x < m_nWidth; ++x) {
      for (int c = 0; c < 3; ++c) {
        row[x * 3 + c] = Held(Convolve(copy.get(), m_nWidth, m_nHeight, x, y, c, kernel, whole, d,
                                       offset));
      }
    }
  }
  return true;
}

bool CZanPicture::Light(int32_t brightness, int32_t contrast) {
  if (!IsValid()) {
    return false;
  }
  std::array<uint8_t, 256> table{};
  for (int v = 0; v < 256; ++v) {
    // Contrast pivots on 128: with contrast 50 and brightness 10, 200 becomes 72 * 1.5 + 128 + 10
    // = 246.
    table[size_t(v)] =
        Rounded((v - 128.0) * (100.0 + contrast) / 100.0 + 128.0 + double(brightness));
  }
  MapColours(*this, table);
  return true;
}

bool CZanPicture::Gamma(float gamma) {
  if (!IsValid()) {
    return false;
  }
  // The negated test also refuses NaN, for which gamma > 0 is false.
  if (!(gamma > 0) || !std::isfinite(gamma)) {
    g_Log.PrintfAndKeep("CZanPicture::Gamma failed because gamma %g is not positive\n",
                        double(gamma));
    return false;
  }
  std::array<uint8_t, 256> table{};
  for (int v = 0; v < 256; ++v) {
    // Gamma 2 lifts 64 to 255 * sqrt(64 / 255), about 127.7, stored as 128.
    table[size_t(v)] = Rounded(255.0 * std::pow(v / 255.0, 1.0 / double(gamma)));
  }
  MapColours(*this, table);
  return true;
}
