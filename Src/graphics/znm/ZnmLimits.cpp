/*
 * Holds the caps on picture size and outline work and the crude-script switch as globals. Both
 * checks read g_ZnmLimits afresh, so a changed limit counts from the next call until
 * ZnmResetLimits restores the defaults.
 */
#include "foundation/info/ZanCommandLine.h"
#include "graphics/picture/ZanPicture.h"
#include "graphics/znm/ZanZnm.h"

namespace {

// The disc is drawn 8 times oversampled, so its side is held to an eighth of the picture cap.
constexpr ZnmLimits kDefaultLimits{CZanPicture::kMaxSide,
                                   CZanPicture::kMaxPixels,
                                   CZanPicture::kMaxPixels,
                                   double(CZanPicture::kMaxSide / 8),
                                   8,
                                   256};

}  // namespace

ZnmLimits g_ZnmLimits = kDefaultLimits;
bool g_bCrudeZnms = false;

void ZnmResetLimits() { g_ZnmLimits = kDefaultLimits; }

bool ZnmSizeAllowed(uint64_t width, uint64_t height) {
  return width <= g_ZnmLimits.nMaxSide && height <= g_ZnmLimits.nMaxSide &&
         width * height <= g_ZnmLimits.nMaxPixels;
}

// A factor below 1 counts as 1. For a 100 x 50 picture, width 2.5 and factor 4, the mask is 400 x
// 200 = 80000 pixels and the kernel side 2.5 * 4 + 5 = 15.
bool ZnmOutlineAllowed(uint64_t width, uint64_t height, double outlineWidth, int32_t factor) {
  const uint64_t f = factor < 1 ? 1 : uint64_t(factor);
  return width * f * height * f <= g_ZnmLimits.nMaxWorkPixels &&
         outlineWidth * double(f) + 5 <= g_ZnmLimits.dMaxKernelSide;
}

namespace ZanZnm {

void InitCrudeZnms(CZanCollectionList* tokens) { g_bCrudeZnms = HasCrudeZnmsSwitch(tokens); }

void ResetCrudeZnms() { g_bCrudeZnms = false; }

}  // namespace ZanZnm
