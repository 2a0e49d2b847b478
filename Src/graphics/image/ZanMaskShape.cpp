/*
 * Finds seed pixels in a mask, draws a smooth disc and stamps it on the seeds, which together
 * thicken a shape. ZanMaskEdgeRing or ZanMaskMax5x5 supplies the seeds, and ZanMaskMakeDisc the
 * kernel that ZanMaskStampMax merges in. The disc gets its soft rim by being drawn hard-edged at a
 * larger size and averaged down.
 */
#include "graphics/image/ZanMaskShape.h"

#include <algorithm>
#include <cmath>

#include "graphics/image/ZanImageAccess.h"
#include "graphics/image/ZanImageGray8Generic.h"
#include "graphics/image/ZanMask.h"

bool ZanMaskEdgeRing(CZanImageBase* dst, CZanImageBase* src) {
  const CZanPixels8 d(dst);
  const CZanPixels8 s(src);
  if (!d.Ok() || !s.Ok() || !d.SameSize(s) || s.width < 3 || s.height < 3) {
    return false;
  }
  for (int32_t y = 0; y < s.height; ++y) {
    for (int32_t x = 0; x < s.width; ++x) {
      if (s.At(x, y) != 0) {
        continue;
      }
      bool edge = false;
      // The window is cut at the borders, so pixels outside never count as shape. It includes the
      // pixel itself, which is 0 here and cannot set edge.
      for (int32_t ny = std::max(y - 1, 0); ny <= std::min(y + 1, s.height - 1) && !edge; ++ny) {
        for (int32_t nx = std::max(x - 1, 0); nx <= std::min(x + 1, s.width - 1); ++nx) {
          edge = edge || s.At(nx, ny) != 0;
        }
      }
      if (edge) {
        // Only ring pixels are written, so whatever dst held elsewhere remains and will act as
        // seeds too if not 0.
        d.At(x, y) = 255;
      }
    }
  }
  return true;
}

bool ZanMaskMax5x5(CZanImageBase* src, CZanImageBase* dst) {
  if (src == nullptr || dst == nullptr) {
    return false;
  }
  // Sizing comes before the accessors below, which need an image that already has pixels.
  if (!dst->IsValid()) {
    dst->Resize(src->GetWidth(), src->GetHeight());
  }
  const CZanPixels8 s(src);
  const CZanPixels8 d(dst);
  if (!d.Ok() || !s.Ok() || !d.SameSize(s)) {
    return false;
  }
  for (int32_t y = 2; y <= s.height - 4; ++y) {
    for (int32_t x = 2; x <= s.width - 4; ++x) {
      uint8_t top = 0;
      for (int32_t ny = y - 2; ny <= y + 2; ++ny) {
        // row starts two columns left of x, so row[0] to row[4] cover x - 2 to x + 2.
        const uint8_t* row = s.Row(ny) + x - 2;
        top = std::max({top, row[0], row[1], row[2], row[3], row[4]});
      }
      d.At(x, y) = top;
    }
  }
  return true;
}

namespace {

// Fills row y from x0 to x1 (inclusive) with 255, held to the image.
void Span(const CZanPixels8& img, int64_t y, int64_t x0, int64_t x1) {
  if (y < 0 || y >= img.height) {
    return;
  }
  x0 = std::max<int64_t>(x0, 0);
  x1 = std::min<int64_t>(x1, int64_t{img.width} - 1);
  if (x0 <= x1) {
    std::fill(img.Row(y) + x0, img.Row(y) + x1 + 1, uint8_t{255});
  }
}

// One point of an eighth of the circle gives four rows by symmetry: two at distance y with
// half-width x, and two at distance x with half-width y.
void Spans(const CZanPixels8& img, int64_t cx, int64_t cy, int64_t x, int64_t y) {
  Span(img, cy + y, cx - x, cx + x);
  Span(img, cy - y, cx - x, cx + x);
  Span(img, cy + x, cx - y, cx + y);
  Span(img, cy - x, cx - y, cx + y);
}

// The midpoint circle method, filled.
void FillDisc(const CZanPixels8& img, int64_t r) {
  const int64_t cx = img.width / 2, cy = img.height / 2;
  // d decides whether the next step also moves inwards, and e holds 2 * (x - y) + 5, what d gains
  // on such a step. With r 2 the points are (0, 2), (1, 2) and (2, 1), so the five rows have
  // half-widths 1, 2, 2, 2, 1.
  int64_t x = 0, y = r, d = 1 - r, e = 5 - 2 * r;
  Spans(img, cx, cy, 0, r);
  while (x < y) {
    ++x;
    if (d >= 0) {
      --y;
    }
    Spans(img, cx, cy, x, y);
    const bool negative = d < 0;
    d += negative ? 2 * (x - 1) + 3 : e;
    e += negative ? 2 : 4;
  }
}

}  // namespace

bool ZanMaskMakeDisc(CZanImageBase* kernel, double radius) {
  // The negated test sends NaN this way too; a radius without area succeeds and leaves the kernel
  // as it is.
  if (kernel == nullptr || !(radius > 0)) {
    return kernel != nullptr;
  }
  const auto* gray = dynamic_cast<CZanImageGray8Base*>(kernel);
  const int64_t over = gray != nullptr ? std::max(gray->m_nOversample, 1) : 8;
  // The products are formed in 64 bits and checked before the narrowing to the image's 32-bit
  // size.
  const int64_t tw = over * kernel->GetWidth(), th = over * kernel->GetHeight();
  if (tw > INT32_MAX || th > INT32_MAX) {
    return false;
  }
  CZanImageGray8Generic temp{int32_t(tw), int32_t(th)};
  {
    // The inner block ends this access to temp before ZanMaskDownscale opens it again.
    const CZanPixels8 t(&temp);
    if (!t.Ok()) {
      return false;
    }
    // A radius past the corners covers the whole image, however much larger it is.
    const double scaled = std::min(radius * double(over) + 0.499999, double(tw + th + 2));
    // The added 0.499999 rounds to nearest with exact halves going down: radius 2.5 at 8 gives 20,
    // and 12.5 gives 12. The upper limit keeps the cast in range.
    const auto r = static_cast<int64_t>(scaled);
    if (r > 0) {
      FillDisc(t, r);
    }
  }
  return ZanMaskDownscale(kernel, &temp, int32_t(over), int32_t(over), 2.0);
}

bool ZanMaskStampMax(CZanImageBase* seeds, CZanImageBase* acc, CZanImageBase* kernel) {
  const CZanPixels8 s(seeds);
  const CZanPixels8 a(acc);
  const CZanPixels8 k(kernel);
  if (!s.Ok() || !a.Ok() || !k.Ok() || !s.SameSize(a) || s.pitch != a.pitch) {
    return false;
  }
  for (int64_t y = 0; y < s.height; ++y) {
    for (int64_t x = 0; x < s.width; ++x) {
      // A kernel 5 wide starts at x - 2, so seeds in the outer two columns and rows are skipped
      // whole, not stamped in part.
      const int64_t left = x - k.width / 2, top = y - k.height / 2;
      if (s.At(x, y) == 0 || left < 0 || top < 0 || left + k.width > a.width ||
          top + k.height > a.height) {
        continue;
      }
      for (int64_t ky = 0; ky < k.height; ++ky) {
        uint8_t* to = a.Row(top + ky) + left;
        const uint8_t* from = k.Row(ky);
        for (int64_t kx = 0; kx < k.width; ++kx) {
          // Only whether a seed is 0 matters, not its strength. With the maximum, overlapping
          // stamps do not add up and the order of seeds makes no difference.
          to[kx] = std::max(to[kx], from[kx]);
        }
      }
    }
  }
  return true;
}
