/*
 * Works out and checks the sizes for an outline, then draws its disc kernel. The plan is filled in
 * only once every check has passed, and ZanMakeOutlineKernel relies on those checked sizes.
 */
#include "graphics/image/ZanOutlinePlan.h"

#include <cmath>

#include "foundation/log/ZanLogFile.h"
#include "graphics/image/ZanImageBase.h"
#include "graphics/image/ZanImageGray8Generic.h"
#include "graphics/image/ZanMaskShape.h"
#include "graphics/picture/ZanPicture.h"

bool ZanPlanOutline(CZanImageBase* src, double width, int32_t factor, const char* who,
                    ZanOutlinePlan* plan) {
  // The negated comparison also turns away a NaN width.
  if (src == nullptr || src->GetWidth() < 1 || src->GetHeight() < 1 || !(width >= 0.01) ||
      factor < 1) {
    return false;
  }
  const double scaled = width * factor;
  // The disc is drawn 8 times oversampled, so its kernel side is held to an eighth of the cap.
  constexpr double kLargestKernel = double(CZanPicture::kMaxSide / 8);
  // This must precede the cast to int32_t below, which a huge or infinite width would overflow.
  if (!(scaled + 5 <= kLargestKernel)) {
    g_Log.PrintfAndKeep("%s refused an outline %g wide at factor %d\n", who, width, factor);
    return false;
  }
  // Width 3 at factor 4 gives 12 and a side of 17; the disc of radius 6 then has about two pixels
  // of room on each side.
  const auto side = static_cast<int32_t>(scaled) + 5;
  // The 64-bit products cannot wrap, so the cap judges the true size before they are narrowed.
  const uint64_t bigW = uint64_t(src->GetWidth()) * uint64_t(factor);
  const uint64_t bigH = uint64_t(src->GetHeight()) * uint64_t(factor);
  if (!CZanPicture::IsSizeAllowed(uint64_t(side) * 8, uint64_t(side) * 8, who) ||
      !CZanPicture::IsSizeAllowed(bigW, bigH, who)) {
    return false;
  }
  *plan = ZanOutlinePlan{scaled, side, int32_t(bigW), int32_t(bigH)};
  return true;
}

bool ZanMakeOutlineKernel(const ZanOutlinePlan& plan, CZanImageGray8Generic* kernel) {
  return kernel->Resize(plan.kernelSide, plan.kernelSide) &&
         ZanMaskMakeDisc(kernel, plan.scaledWidth * 0.5);
}
