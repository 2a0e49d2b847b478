// Feeds arbitrary set-ups to the frame's layout: output sizes as settings and the command line
// may give them, back-frame sizes as an image may claim them, any rectangles, flags and
// tolerances. A layout that succeeds must leave a usable view.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "graphics/frame/ZanDisplayRenderViewFrameLayout.h"

namespace {

// Reads little-endian fields from the front; past the end everything reads as 0.
class Reader {
public:
  Reader(const uint8_t* data, size_t size) : m_pData(data), m_nSize(size) {}
  uint8_t Byte() { return m_nPos < m_nSize ? m_pData[m_nPos++] : 0; }
  uint32_t Word() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      value |= static_cast<uint32_t>(Byte()) << (8 * i);
    }
    return value;
  }
  int Int() { return static_cast<int>(Word()); }
  RECT Rect() { return {Int(), Int(), Int(), Int()}; }

private:
  const uint8_t* m_pData;
  size_t m_nSize;
  size_t m_nPos = 0;
};

void Check(bool ok) {
  if (!ok) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  const uint8_t mode = in.Byte();
  ZanFrameLayoutInput layout;
  layout.workWidth = 1024;
  layout.workHeight = 768;
  layout.outputWidth = in.Int();
  layout.outputHeight = in.Int();
  layout.backFrameWidth = in.Int();
  layout.backFrameHeight = in.Int();
  RECT rects[3]{};
  const RECT** slots[3] = {&layout.maxArea, &layout.workPlacement, &layout.keepArea};
  for (int i = 0; i < 3; ++i) {
    if ((mode & (1 << i)) != 0) {
      rects[i] = in.Rect();
      *slots[i] = &rects[i];
    }
  }
  layout.initFlags = (mode >> 3) & 3;
  layout.toleranceX = std::bit_cast<float>(in.Word());
  layout.toleranceY = std::bit_cast<float>(in.Word());
  ZanFrameLayout out;
  if (ZanLayoutRenderViewFrame(layout, &out)) {
    Check(out.viewWidth >= 1 && out.viewHeight >= 1);
    Check(out.viewWidth <= kZanFrameMaxViewSide && out.viewHeight <= kZanFrameMaxViewSide);
    Check(std::isfinite(out.scaleX) && out.scaleX > 0);
    Check(std::isfinite(out.scaleY) && out.scaleY > 0);
    Check(out.view.right - out.view.left + 1 == out.viewWidth);
    Check(out.view.bottom - out.view.top + 1 == out.viewHeight);
    // The rectangles the frame measures have sizes an int holds; the visible part of the back
    // frame is empty (any size below 1) when the view lies beside it.
    const std::pair<RECT, bool> measured[] = {{out.workPlacement, true},
                                              {out.workInView, true},
                                              {out.keepAreaInWork, true},
                                              {out.visibleBackFrame, false}};
    for (const auto& [r, notEmpty] : measured) {
      const int64_t width = int64_t{r.right} - r.left + 1;
      const int64_t height = int64_t{r.bottom} - r.top + 1;
      Check(width <= kZanFrameMaxViewSide && height <= kZanFrameMaxViewSide);
      Check(!notEmpty || (width >= 1 && height >= 1));
      for (const LONG corner : {r.left, r.top, r.right, r.bottom}) {
        Check(corner >= -kZanFrameCoordLimit && corner <= kZanFrameCoordLimit);
      }
    }
  }
  return 0;
}
