#include "graphics/frame/ZanDisplayRenderViewFrameLayout.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// The layout works in 64 bits so that no size or corner given can overflow; the results are
// checked against the coordinate limit before they are stored.
struct Rect64 {
  int64_t left = 0;
  int64_t top = 0;
  int64_t right = 0;
  int64_t bottom = 0;

  int64_t Width() const { return right - left + 1; }
  int64_t Height() const { return bottom - top + 1; }
  Rect64 Minus(int64_t x, int64_t y) const { return {left - x, top - y, right - x, bottom - y}; }
};

Rect64 From(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

Rect64 Sized(int64_t left, int64_t top, int64_t width, int64_t height) {
  return {left, top, left + width - 1, top + height - 1};
}

bool Fits(int64_t value) { return value >= -kZanFrameCoordLimit && value <= kZanFrameCoordLimit; }

bool Fits(const Rect64& r) {
  return Fits(r.left) && Fits(r.top) && Fits(r.right) && Fits(r.bottom);
}

RECT To32(const Rect64& r) {
  return {static_cast<LONG>(r.left), static_cast<LONG>(r.top), static_cast<LONG>(r.right),
          static_cast<LONG>(r.bottom)};
}

// Captured size along the axis the output is relatively narrower in: the source size when the
// output holds it, else the output size when it holds the keep area, else the keep area.
int64_t Captured(int64_t output, int64_t source, int64_t keep) {
  if (output >= source) {
    return source;
  }
  return output >= keep ? output : keep;
}

// The other side in the output's proportions, rounded to nearest.
int64_t Proportional(int64_t side, int64_t outputThis, int64_t outputOther) {
  return (2 * side * outputThis + 1) / (2 * outputOther);
}

// Stretches the captured size to the back frame when that is only a little smaller; the shift
// of the view that keeps the full rectangle in the middle of it.
int64_t Stretch(int64_t source, int64_t back, int64_t* captured, float tolerance, int64_t low,
                int64_t high) {
  if (source < back && back < *captured && tolerance > 0.0f &&
      static_cast<double>(back) / static_cast<double>(*captured) + tolerance >= 1.0) {
    *captured = back;
    return (back - high - low - 1) / 2;
  }
  return 0;
}

// The view's near side along one axis.
int64_t ViewStart(int64_t captured, int64_t source, int64_t work, int64_t shift,
                  int64_t placementLow, int64_t fullLow) {
  if (captured < source) {
    return shift + placementLow - (captured - work) / 2;
  }
  return fullLow + shift - (captured - source) / 2;
}

float Scale(int64_t output, int64_t captured) {
  if (output == captured) {
    return 1.0f;
  }
  return static_cast<float>(output + 1) / static_cast<float>(captured);
}

// The visible part of the back frame along one axis (the back frame spanning backLow..backHigh),
// in view coordinates.
void Visible(int64_t viewLow, int64_t viewHigh, int64_t backLow, int64_t backHigh, int64_t* low,
             int64_t* high) {
  *low = std::max(viewLow, backLow) - viewLow;
  *high = std::min(viewHigh, backHigh) - viewLow;
}

// A rectangle the view can hold: not empty, not turned inside out, not beyond the largest view.
bool Usable(const Rect64& r) {
  return r.Width() >= 1 && r.Height() >= 1 && r.Width() <= kZanFrameMaxViewSide &&
         r.Height() <= kZanFrameMaxViewSide;
}

struct Work {
  int64_t w, h, ow, oh, sw, sh, bw, bh;
  Rect64 full, keep, placement;
};

bool Sources(const ZanFrameLayoutInput& in, Work* k) {
  const bool direct = (in.initFlags & kZanFrameNoWorkSurface) != 0;
  if (direct && (in.workWidth != in.outputWidth || in.workHeight != in.outputHeight)) {
    return false;
  }
  const RECT* maxArea = direct ? nullptr : in.maxArea;
  k->sw = maxArea != nullptr ? From(*maxArea).Width() : k->w;
  k->sh = maxArea != nullptr ? From(*maxArea).Height() : k->h;
  k->bw = in.backFrameWidth < 1 ? k->sw : in.backFrameWidth;
  k->bh = in.backFrameHeight < 1 ? k->sh : in.backFrameHeight;
  if (!(k->w <= k->sw && k->sw <= k->bw && k->h <= k->sh && k->sh <= k->bh)) {
    return false;
  }
  const RECT* fullGiven = maxArea != nullptr       ? maxArea
                          : in.keepArea != nullptr ? in.keepArea
                                                   : in.workPlacement;
  k->full = fullGiven != nullptr ? From(*fullGiven)
                                 : Sized((k->bw - k->sw) / 2, (k->bh - k->sh) / 2, k->sw, k->sh);
  const RECT* keepGiven = in.keepArea != nullptr ? in.keepArea : in.workPlacement;
  k->keep = keepGiven != nullptr ? From(*keepGiven)
                                 : Sized((k->bw - k->w) / 2, (k->bh - k->h) / 2, k->w, k->h);
  if (in.workPlacement != nullptr) {
    k->placement = From(*in.workPlacement);
    const Rect64& f = k->full;
    const Rect64& p = k->placement;
    return Usable(p) && f.left <= p.left && p.right <= f.right && f.top <= p.top &&
           p.bottom <= f.bottom;
  }
  k->placement = Sized(k->full.left + (k->full.right - k->full.left - k->w + 1) / 2,
                       k->full.top + (k->full.bottom - k->full.top - k->h + 1) / 2, k->w, k->h);
  return true;
}

}  // namespace

bool ZanLayoutRenderViewFrame(const ZanFrameLayoutInput& in, ZanFrameLayout* out) {
  if (out == nullptr || in.workWidth < 1 || in.workHeight < 1 || in.outputWidth < 1 ||
      in.outputHeight < 1) {
    return false;
  }
  Work k{in.workWidth, in.workHeight, in.outputWidth, in.outputHeight, 0, 0, 0, 0, {}, {}, {}};
  if (!Sources(in, &k)) {
    return false;
  }
  const int64_t kw = k.keep.Width();
  const int64_t kh = k.keep.Height();
  // The view is at least the keep area, so a larger one cannot fit.
  if (!Usable(k.keep)) {
    return false;
  }
  const float sourceAspect = static_cast<float>(k.sw) / static_cast<float>(k.sh);
  const float outputAspect = static_cast<float>(k.ow) / static_cast<float>(k.oh);
  int64_t cw = 0;
  int64_t ch = 0;
  if (sourceAspect < outputAspect) {
    ch = Captured(k.oh, k.sh, kh);
    cw = Proportional(ch, k.ow, k.oh);
  } else {
    cw = Captured(k.ow, k.sw, kw);
    ch = Proportional(cw, k.oh, k.ow);
  }
  const int64_t dx = Stretch(k.sw, k.bw, &cw, in.toleranceX, k.full.left, k.full.right);
  const int64_t dy = Stretch(k.sh, k.bh, &ch, in.toleranceY, k.full.top, k.full.bottom);
  cw = std::max(cw, kw);
  ch = std::max(ch, kh);
  if (cw < 1 || ch < 1 || cw > kZanFrameMaxViewSide || ch > kZanFrameMaxViewSide) {
    return false;
  }
  const Rect64 view = Sized(ViewStart(cw, k.sw, k.w, dx, k.placement.left, k.full.left),
                            ViewStart(ch, k.sh, k.h, dy, k.placement.top, k.full.top), cw, ch);
  const Rect64 workInView = k.placement.Minus(view.left, view.top);
  const int64_t ox = workInView.left;
  const int64_t oy = workInView.top;
  // The visible part of the back frame's picture; without a picture, of the full rectangle the
  // layout placed (which need not start at the corner of the back-frame space).
  const bool art = in.backFrameWidth > 0 && in.backFrameHeight > 0;
  const Rect64 back = art ? Sized(0, 0, in.backFrameWidth, in.backFrameHeight) : k.full;
  Rect64 visible;
  Visible(view.left, view.right, back.left, back.right, &visible.left, &visible.right);
  Visible(view.top, view.bottom, back.top, back.bottom, &visible.top, &visible.bottom);
  const RECT* maxGiven = in.maxArea != nullptr ? in.maxArea : in.keepArea;
  const Rect64 maxArea = maxGiven != nullptr ? From(*maxGiven) : k.placement;
  const Rect64 keepArea = in.keepArea != nullptr ? From(*in.keepArea) : k.placement;
  const Rect64 results[] = {view,
                            k.placement,
                            workInView,
                            visible,
                            Rect64{-ox, -oy, cw - 1 - ox, ch - 1 - oy},
                            visible.Minus(ox, oy),
                            maxArea.Minus(k.placement.left, k.placement.top),
                            keepArea.Minus(k.placement.left, k.placement.top)};
  const auto fits = [](const Rect64& r) { return Fits(r); };
  if (!std::all_of(std::begin(results), std::end(results), fits)) {
    return false;
  }
  ZanFrameLayout& o = *out;
  o.view = To32(results[0]);
  o.workPlacement = To32(results[1]);
  o.workInView = To32(results[2]);
  o.visibleBackFrame = To32(results[3]);
  o.viewInWork = To32(results[4]);
  o.visibleBackFrameInWork = To32(results[5]);
  o.maxAreaInWork = To32(results[6]);
  o.keepAreaInWork = To32(results[7]);
  o.viewEqualsWork = view.left == k.placement.left && view.top == k.placement.top &&
                     view.right == k.placement.right && view.bottom == k.placement.bottom;
  o.outputCenterX = in.outputWidth / 2;
  o.outputCenterY = in.outputHeight / 2;
  o.scaleX = Scale(k.ow, cw);
  o.scaleY = Scale(k.oh, ch);
  o.viewWidth = static_cast<int>(cw);
  o.viewHeight = static_cast<int>(ch);
  return true;
}
