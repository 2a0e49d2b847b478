/*
 * Turns a picture by any finite angle, clockwise on screen when the angle is positive. Exact
 * quarter turns can be handed to the lossless pixel moves; other angles walk the new picture and,
 * for each of its pixels, sample the source at the place the turn brought it from. The result is
 * built in separate planes and adopted at the end, so a failure leaves the picture as it was.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "foundation/log/ZanLogFile.h"
#include "graphics/picture/ZanPicture.h"
#include "graphics/picture/ZanPictureSampler.h"
#include "graphics/picture/ZanResampleKernel.h"

namespace {

constexpr int kCh = CZanPictureSampler::kChannels;

// The quarter turns (1 to 3) that an angle within 0.001 degrees of one names; 0 for a whole
// turn, -1 for any other angle.
int RightAngle(double degrees) {
  const double turns = degrees / 90.0;
  const double nearest = std::round(turns);
  if (std::fabs(degrees - nearest * 90.0) > 0.001) {
    return -1;
  }
  // The second modulo brings negative turns into range: -90 degrees gives -1, then 3, which is a
  // left turn.
  return int(((int64_t(nearest) % 4) + 4) % 4);
}

// The sum at source position (sx, sy) in screen pixels (rows top first) through the kernel.
void Sample(const CZanPictureSampler& sampler, const CZanPicture& src, double sx, double sy,
            int32_t interpolation, std::vector<ZanTap>& xs, std::vector<ZanTap>& ys, float* acc) {
  const int64_t w = src.GetWidth(), h = src.GetHeight();
  sampler.KernelTaps(sx, w, interpolation, xs);
  sampler.KernelTaps(sy, h, interpolation, ys);
  std::fill(acc, acc + kCh, 0.0f);
  for (const ZanTap& ty : ys) {
    // Taps count rows from the top while storage starts at the bottom, hence the flip. kOutside
    // must pass unflipped, as h - 1 - (-1) would name row h, past the end.
    const int64_t row = ty.index == CZanPictureSampler::kOutside ? ty.index : h - 1 - ty.index;
    for (const ZanTap& tx : xs) {
      sampler.Add(tx.index, row, tx.weight * ty.weight, acc);
    }
  }
}

}  // namespace

bool CZanPicture::Rotate2(float degrees, int32_t interpolation, int32_t overflow,
                          ZanRgbQuad background, bool optimiseRightAngles, bool keepSize) {
  if (!IsValid()) {
    return false;
  }
  if (!std::isfinite(degrees) || !ZanIsInterpolation(interpolation) || !ZanIsOverflow(overflow)) {
    g_Log.PrintfAndKeep("CZanPicture::Rotate2 failed because angle %g, interpolation %d or "
                        "overflow %d is not usable\n", double(degrees), interpolation, overflow);
    return false;
  }
  const double angle = std::fmod(double(degrees), 360.0);
  const int quarter = optimiseRightAngles ? RightAngle(angle) : -1;
  if (quarter == 0) {
    return true;
  }
  // Quarter turns swap the sides, so a picture that is not square cannot keep its size this way;
  // it goes on to the sampled path, half turns included.
  if (quarter > 0 && (!keepSize || m_nWidth == m_nHeight)) {
    return quarter == 1 ? RotateRight() : quarter == 2 ? Rotate180() : RotateLeft();
  }
  const double radians = angle * std::numbers::pi / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  const double w = m_nWidth, h = m_nHeight;
  // The box around the turned picture: 100 x 50 at 30 degrees needs 86.6 + 25 = 111.6 by 50 + 43.3
  // = 93.3, so 112 x 93.
  const double nw = keepSize ? w : std::round(std::fabs(w * c) + std::fabs(h * s));
  const double nh = keepSize ? h : std::round(std::fabs(w * s) + std::fabs(h * c));
  Plane bits, alpha;
  if (!AllocLike(uint64_t(nw), uint64_t(nh), "CZanPicture::Rotate2", &bits, &alpha)) {
    return false;
  }
  const CZanPictureSampler sampler(*this, overflow, background);
  std::vector<ZanTap> xs, ys;
  float acc[kCh];
  const auto width = size_t(nw), height = size_t(nh);
  for (size_t dy = 0; dy < height; ++dy) {
    const double y = double(dy) + 0.5 - nh / 2;
    const size_t row = height - 1 - dy;
    for (size_t dx = 0; dx < width; ++dx) {
      // Back from the turned place to the source: the turn undone about the centres.
      const double x = double(dx) + 0.5 - nw / 2;
      // The halves make pixel centres, not corners, turn about the middle. For 4 x 2 turned by 90
      // degrees into 2 x 4, new pixel (1, 0) has x = 0.5 and y = -1.5, which leads back to (0, 0).
      const double sx = x * c + y * s + w / 2 - 0.5, sy = -x * s + y * c + h / 2 - 0.5;
      Sample(sampler, *this, sx, sy, interpolation, xs, ys, acc);
      const size_t at = row * width + dx;
      CZanPictureSampler::Store(acc, bits.get() + at * 3, alpha ? alpha.get() + at : nullptr);
    }
  }
  // The sampler reads this picture's own planes, so they may be replaced only after the last pixel
  // is stored.
  AdoptPlanes(uint32_t(width), uint32_t(height), std::move(bits), std::move(alpha));
  return true;
}
