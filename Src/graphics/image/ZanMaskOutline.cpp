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
  // A shape too thin for an edge ring gets no border, but it still comes through.
  if (dilate) {
    ZanMaskMax5x5(&big, &seeds);
  } else {
    ZanMaskEdgeRing(&seeds, &big);
  }
  ZanMaskStampMax(&seeds, &big, &kernel);
  return ZanMaskDownscale(dst, &big, factor, factor, 2.0) && ZanMaskMaxInto(dst, src, nullptr);
}
