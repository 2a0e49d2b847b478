#pragma once

#include <algorithm>
#include <cstring>

#include "graphics/znm/ZnmCanvas.h"

// Places picture at script point (x, y) of canvas: f(canvas row, picture row, first canvas x,
// first picture x, count) for every row span drawn, rows stored-bottom-up on both sides. The source
// rectangle's rows count from the picture's bottom, and the lowest canvas row drawn takes its row
// sy1, so a picture cut off by the canvas's bottom edge shows its own bottom rows there. Canvas
// rows run from the bottom of the area upward. False when (x, y) lies at or past the right or
// bottom edge.
template <class F>
bool ZnmPlace(const CZanPicture& canvas, const CZanPicture& picture, int32_t x, int32_t y,
              const ZnmRect& src, F f) {
  const int64_t w = ZnmWidth(canvas);
  const int64_t h = ZnmHeight(canvas);
  if (x >= w || y >= h) {
    return false;
  }
  const int64_t dx2 = std::min(
      {int64_t{x} + ZnmWidth(picture) - 1, w - 1, int64_t{x} + (int64_t{src.x2} - src.x1)});
  const int64_t dy2 = std::min(
      {int64_t{y} + ZnmHeight(picture) - 1, h - 1, int64_t{y} + (int64_t{src.y2} - src.y1)});
  for (int64_t j = dy2; j >= std::max<int64_t>(y, 0); --j) {
    const auto row = static_cast<int32_t>(h - 1 - j);
    const auto srcRow = static_cast<int32_t>(src.y1 + (dy2 - j));
    const int64_t first = std::max<int64_t>(x, 0);
    if (first <= dx2) {
      f(row, srcRow, static_cast<int32_t>(first), static_cast<int32_t>(src.x1 + (first - x)),
        static_cast<int32_t>(dx2 - first + 1));
    }
  }
  return true;
}

// Places colour with the alpha of alpha (the same picture, or a mask of its size):
// f(canvas colour, picture colour, alpha, canvas alpha, picture has alpha). The canvas alpha is
// handed over only when copyAlpha is asked and both sides have alpha planes, else it is null.
template <class F>
bool ZnmDrawPicture(CZanPicture& canvas, CZanPicture& colour, CZanPicture& alpha, int32_t x,
                    int32_t y, const ZnmRect& src, bool copyAlpha, F f) {
  const bool has = alpha.AlphaIsValid();
  const bool copy = copyAlpha && has && canvas.AlphaIsValid();
  return ZnmPlace(canvas, colour, x, y, src,
                  [&](int32_t cr, int32_t pr, int32_t cx, int32_t px, int32_t count) {
                    uint8_t* d = ZnmPixel(canvas, cx, cr);
                    const uint8_t* s = ZnmPixel(colour, px, pr);
                    const uint8_t* a = has ? ZnmAlpha(alpha, px, pr) : nullptr;
                    uint8_t* da = copy ? ZnmAlpha(canvas, cx, cr) : nullptr;
                    for (int32_t i = 0; i < count; ++i) {
                      f(d + size_t(i) * 3, s + size_t(i) * 3, a != nullptr ? a[i] : uint8_t{255},
                        da != nullptr ? da + i : nullptr, has);
                    }
                  });
}

// The rule of pictures drawn with their alpha: copied with it when the canvas alpha is handed
// over, else blended by it when there is one, else copied.
inline void ZnmCopyOrBlend(uint8_t* d, const uint8_t* s, uint8_t a, uint8_t* da, bool has) {
  if (da != nullptr) {
    *da = a;
  }
  if (da == nullptr && has) {
    ZnmBlendInto(d, s, a);
  } else {
    std::memcpy(d, s, 3);
  }
}
