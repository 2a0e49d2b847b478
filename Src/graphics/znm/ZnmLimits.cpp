#include "foundation/info/ZanCommandLine.h"
#include "graphics/picture/ZanPicture.h"
#include "graphics/znm/ZanZnm.h"

namespace {

constexpr ZnmLimits kDefaultLimits{CZanPicture::kMaxSide, CZanPicture::kMaxPixels,
                                   CZanPicture::kMaxPixels, 8, 256};

}  // namespace

ZnmLimits g_ZnmLimits = kDefaultLimits;
bool g_bCrudeZnms = false;

void ZnmResetLimits() { g_ZnmLimits = kDefaultLimits; }

bool ZnmSizeAllowed(uint64_t width, uint64_t height) {
  return width <= g_ZnmLimits.nMaxSide && height <= g_ZnmLimits.nMaxSide &&
         width * height <= g_ZnmLimits.nMaxPixels;
}

namespace ZanZnm {

void InitCrudeZnms(CZanCollectionList* tokens) { g_bCrudeZnms = HasCrudeZnmsSwitch(tokens); }

void ResetCrudeZnms() { g_bCrudeZnms = false; }

}  // namespace ZanZnm
