/*
 * Builds an outline on enlarged copies of a mask: sizes are planned, the disc drawn, the source
 * enlarged, seeds derived, the disc stamped on them and the result averaged down. The steps hand
 * their data on through big and seeds, so their order is fixed.
 */
#include "graphics/image/ZanMaskOutline.h"

#include "graphics/image/ZanImageBase.h"
#include "graphics/image/ZanImageGray8Generic.h"
#include "graphics/image/ZanMask.h"
#include "graphics/image/ZanMaskShape.h"
#include "graphics/image/ZanOutlinePlan.h"

bool ZanMaskOutline(CZanImageBase* dst, CZanImageBase* src, double width, int32_t factor,
                    bool dilate) {
  ZanOutlinePlan plan;
  if (dst == nullptr || !dst->IsValid() || dst->GetBitsPerPixel() != 8 ||
      !ZanPlanOutline(src, width, factor, "ZanMaskOutline", &plan)) {
    return false;
  }
  CZanImageGray8Generic kernel;
  CZanImageGray8Generic big(plan.bigWidth, plan.bigHeight);
  CZanImageGray8Generic seeds(plan.bigWidth, plan.bigHeight);
  if (!ZanMakeOutlineKernel(plan, &kernel) || !ZanMaskUpscale(&big, src, factor, factor)) {
    return false;
  }
  // Seeds must be taken before stamping, which writes into big. Mind the swapped argument order of
  // the two calls: both read big and write seeds.
  const bool seeded = dilate ? ZanMaskMax5x5(&big, &seeds) : ZanMaskEdgeRing(&seeds, &big);
  // The chain stops at the first failure, so dst is first written by the downscale.
  return seeded && ZanMaskStampMax(&seeds, &big, &kernel) &&
         ZanMaskDownscale(dst, &big, factor, factor, 2.0) &&
         ZanMaskMaxInto(dst, src, nullptr);
}
