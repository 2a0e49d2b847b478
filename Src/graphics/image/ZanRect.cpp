/*
 * Arithmetic on rectangles with inclusive edges: clipping to an image, trimming a source to match
 * a clipped and perhaps turned destination, and comparing sizes. ZanRectClipPair joins the parts:
 * it clips the destination, measures what each side lost and takes that off the source sides
 * chosen by ZanQuadrant.
 */
#include "graphics/image/ZanRect.h"

#include <algorithm>

// The ranges are uneven: 1 covers only 90 to 135 degrees, while 2 and 3 span 90 degrees each. So
// 100 gives 1, 140 gives 2 and 320 gives 0; negative angles and NaN fail every test and give 0.
int ZanQuadrant(float radians) {
  if (radians >= 1.5707964f && radians < 2.3561945f) {
    return 1;
  }
  if (radians >= 2.3561945f && radians < 3.9269910f) {
    return 2;
  }
  if (radians >= 3.9269910f && radians < 5.4977875f) {
    return 3;
  }
  return 0;
}

float ZanDegreesToRadians(float degrees) { return 6.2831855f * degrees / 360.0f; }

void ZanRectOrFull(ZanRect* out, const ZanRect* rect, int32_t width, int32_t height) {
  *out = rect != nullptr ? *rect : ZanRect{0, 0, width - 1, height - 1};
}

bool ZanRectClip(ZanRect* out, const ZanRect* rect, int32_t height, int32_t width) {
  if (rect == nullptr) {
    *out = ZanRect{0, 0, width - 1, height - 1};
    return width > 0 && height > 0;
  }
  if (rect->left > width - 1 || rect->right < 0 || rect->top > height - 1 || rect->bottom < 0) {
    return false;
  }
  ZanRect r = *rect;
  r.top = std::max(r.top, 0);
  // Holding bottom to at least top turns an inverted rectangle into a single row: top 5 with
  // bottom 2 becomes 5 to 5. The columns work alike.
  r.bottom = std::max(std::min(r.bottom, height - 1), r.top);
  r.left = std::max(r.left, 0);
  r.right = std::max(std::min(r.right, width - 1), r.left);
  *out = r;
  return true;
}

namespace {

// How far the clip moved each side of the destination inwards.
struct Cuts {
  int64_t left, right, top, bottom;
};

// A rectangle in 64 bits, so trimming by a far-off destination cannot overflow.
struct WideRect {
  int64_t left, top, right, bottom;
};

// Trims the source by the destination's cuts as the quadrant's turn maps the sides.
void TrimSource(WideRect* src, const Cuts& c, int quadrant) {
  switch (quadrant) {
    case 1:
      // A clockwise quarter turn brings the source's bottom to the destination's left and its left
      // to the top. Losing 3 columns at the destination's left thus costs the source its last 3
      // rows.
      src->bottom -= c.left, src->top += c.right, src->left += c.top, src->right -= c.bottom;
      break;
    case 2:
      src->right -= c.left, src->left += c.right, src->bottom -= c.top, src->top += c.bottom;
      break;
    case 3:
      // The opposite turn to case 1: the source's top lands on the destination's left.
      src->top += c.left, src->bottom -= c.right, src->right -= c.top, src->left += c.bottom;
      break;
    default:
      src->left += c.left, src->right -= c.right, src->top += c.top, src->bottom -= c.bottom;
      break;
  }
}

}  // namespace

bool ZanRectClipPair(int32_t dstHeight, ZanRect* src, ZanRect* dst, int32_t srcWidth,
                     int32_t srcHeight, int32_t dstWidth, float angle) {
  // The source is refused, not clipped, when it reaches outside its image.
  if (src->left < 0 || src->top < 0 || src->right >= srcWidth || src->bottom >= srcHeight ||
      src->left > src->right || src->top > src->bottom) {
    return false;
  }
  ZanRect clipped;
  if (!ZanRectClip(&clipped, dst, dstHeight, dstWidth)) {
    return false;
  }
  // Cuts are counted in destination pixels and taken off the source one for one, without scaling.
  // Holding them at 0 matters for an inverted destination, whose clip can move a side outwards; a
  // negative cut would push the source past its own edges.
  const Cuts cuts{std::max<int64_t>(int64_t{clipped.left} - dst->left, 0),
                  std::max<int64_t>(int64_t{dst->right} - clipped.right, 0),
                  std::max<int64_t>(int64_t{clipped.top} - dst->top, 0),
                  std::max<int64_t>(int64_t{dst->bottom} - clipped.bottom, 0)};
  WideRect t{src->left, src->top, src->right, src->bottom};
  TrimSource(&t, cuts, ZanQuadrant(angle));
  // Both rectangles are still unchanged here, as they are written only after this last check.
  if (t.left > t.right || t.top > t.bottom) {
    return false;
  }
  // Inside the source, so back in range.
  *src = ZanRect{int32_t(t.left), int32_t(t.top), int32_t(t.right), int32_t(t.bottom)};
  *dst = clipped;
  return true;
}

bool ZanRectSameSize(const ZanRect& a, const ZanRect& b) {
  return a.Width() == b.Width() && a.Height() == b.Height();
}

// Width and Height are 64-bit, so the products do not overflow 32 bits.
bool ZanRectIsMultiple(const ZanRect& big, const ZanRect& small, int32_t sx, int32_t sy) {
  return big.Width() == small.Width() * sx && big.Height() == small.Height() * sy;
}
