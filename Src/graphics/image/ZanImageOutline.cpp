/*
 * Draws a border around a picture's shape by way of an 8-bit mask. The shape is extracted at
 * source size, enlarged, spread with a kernel and averaged down again, then painted into the
 * destination in the border colour. Unless told not to, the picture is finally laid back on top
 * from a copy.
 */
#include "graphics/image/ZanImageOutline.h"

#include "graphics/image/ZanImageGray8Generic.h"
#include "graphics/image/ZanImageOps.h"
#include "graphics/image/ZanImageRGBA32Generic.h"
#include "graphics/image/ZanMask.h"
#include "graphics/image/ZanMaskShape.h"
#include "graphics/image/ZanOutlinePlan.h"

namespace {

// The shape of the source as a mask of its size.
bool ShapeMask(CZanImageBase* mask, CZanImageBase* src, uint32_t key, int32_t alphaMode) {
  if (alphaMode == 0) {
    return ZanMaskFromKey(mask, src, key, false);
  }
  return ZanMaskFromImage(mask, src, true) && ZanMaskScale(mask, 1);
}

// The shape grown by the kernel at the plan's scale and averaged back into the mask.
void Grow(CZanImageBase* mask, const ZanOutlinePlan& plan, CZanImageBase* kernel, int32_t factor,
          double gamma) {
  // big holds first the enlarged shape and at the end the grown one that is averaged down; seeds
  // serves between the two.
  CZanImageGray8Generic big(plan.bigWidth, plan.bigHeight);
  CZanImageGray8Generic seeds(plan.bigWidth, plan.bigHeight);
  ZanMaskUpscale(&big, mask, factor, factor);
  ZanMaskMax5x5(&big, &seeds);
  ZanMaskStampMax(&seeds, &big, kernel);
  ZanMaskDownscale(mask, &big, factor, factor, gamma);
}

}  // namespace

bool ZanImageOutline(CZanImageBase* dst, CZanImageBase* src, uint32_t color, uint32_t key,
                     int32_t alphaMode, int32_t factor, bool noRedraw, const ZanRect* rect,
                     double width, double gamma) {
  ZanOutlinePlan plan;
  if (dst == nullptr || !dst->IsValid() || dst->GetBitsPerPixel() != 32 ||
      !ZanPlanOutline(src, width, factor, "ZanImageOutline", &plan)) {
    return false;
  }
  CZanImageGray8Generic kernel;
  CZanImageRGBA32Generic saved(src->GetWidth(), src->GetHeight());
  CZanImageGray8Generic mask(src->GetWidth(), src->GetHeight());
  // The plan, kernel, copy and mask are all settled before the first write to the destination.
  if (!ZanMakeOutlineKernel(plan, &kernel) || !saved.IsValid() || !mask.IsValid()) {
    return false;
  }
  if (!noRedraw) {
    // Copied before any painting, so the picture survives when source and destination are the same
    // image.
    ZanImageCopy(&saved, src);
  }
  ShapeMask(&mask, src, key, alphaMode);
  Grow(&mask, plan, &kernel, factor, gamma);
  if (alphaMode == 0) {
    ZanMaskPaintOver(color, &mask, dst, rect, rect);
  } else {
    ZanMaskColorize(color, &mask, dst, true, false, rect, rect);
  }
  if (!noRedraw) {
    if (alphaMode == 0) {
      // Key-coloured pixels are skipped, which leaves the border visible there.
      ZanImageCopyKeyed(dst, &saved, key, rect, rect);
    } else {
      ZanImageAlphaBlend(dst, &saved, rect, rect);
      // The blend keeps the destination's alpha, so an opaque picture pixel over border alpha 60
      // would stay at 60 without this pass.
      ZanImageAlphaMax(dst, &saved, rect, rect);
    }
  }
  return true;
}
