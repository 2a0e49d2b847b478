/*
 * Turns a count of loaded images into a percentage and then into a strip filled on the background
 * page; without a page texture nothing is drawn.
 */
#include "shell/logo/LoadingBar.h"

#include "app/kel/PageMgr.h"
#include "app/kel/ZanKel.h"
#include "graphics/tex/ZanTex.h"

namespace {

constexpr int32_t kBarLeft = 605;
constexpr int32_t kBarTop = 715;
constexpr int32_t kBarBottom = 733;
constexpr int32_t kBarStart = 606;
constexpr int32_t kBarFull = 974;
constexpr uint32_t kBarColour = 0x00DC0F;
constexpr uint32_t kColourOnly = 0xFFFFFF;

}  // namespace

int32_t LoadingPercent(int64_t count) {
  return static_cast<int32_t>(count * 100 / kExpectedImageCount);
}

int32_t LoadingBarRight(int32_t percent) {
  if (percent >= 100) {
    return kBarFull;
  }
  const int32_t shown = percent < 1 ? 0 : percent;
  // Integer arithmetic stands in for 3.7 pixels per percent: 50 gives 606 + 185 = 791. At 99 the
  // edge is 972, and 100 takes kBarFull, 974, where the formula would give 976.
  return kBarStart + shown * 37 / 10;
}

void DrawLoadingBar(int32_t percent) {
  CPageMgr* pages = g_ZanKel.m_pPageMgr;
  CZanTex* tex = pages != nullptr && pages->m_pPage2 ? pages->m_pPage2->GetTex() : nullptr;
  if (tex != nullptr) {
    tex->FillRegionXY(kBarLeft, kBarTop, LoadingBarRight(percent), kBarBottom, kBarColour,
                      kColourOnly);
  }
}
