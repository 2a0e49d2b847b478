/*
 * Puts text or a character picture onto the images of the monitor's screen set. Images are looked
 * up by set name and index, and a lookup can give null, so both drawing methods check what they
 * got and return false before drawing. Text goes onto a screen image that has passed through
 * ResetImageFrame, while a character is copied onto screen image 1 without that step.
 */
#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/ZanKel.h"
#include "graphics/text/TextStyle.h"
#include "graphics/text/ZanTextUtils.h"
#include "graphics/tex/ZanTex.h"
#include "presentation/monitor/MonitorType.h"
#include "presentation/util/ShellImages.h"

namespace {

constexpr const char* kScreenSet = "GAME_LAYOUT_ITEMS_MONITOR_SCREEN";
constexpr const char* kCharacterSet = "GAME_LAYOUT_ITEMS_MONITOR_CHARACTERS";
constexpr ZanTextRect kTextRect{12, 12, 198, 132};

CImage* FindImage(const char* setName, int32_t n) {
  CImageSet* set = KelFindByName(setName, g_ZanKel.m_pImageMgr);
  // A missing set or a negative index gives null without calling GetImage.
  return set != nullptr && n >= 0 ? set->GetImage(n) : nullptr;
}

// The outline that keeps a monitor text readable on any picture.
ZanTextOutlineEffect Outline(uint32_t colour) {
  ZanTextOutlineEffect effect;
  effect.m_dWidth = 5.5;
  effect.m_dwColor = colour;
  effect.m_nOpacity = 255;
  effect.m_nWeight = 255;
  effect.m_nFactor = 2;
  effect.m_bCombine = true;
  effect.m_bDilate = false;
  effect.m_bAroundShadow = true;
  return effect;
}

}  // namespace

bool CMonitorType::DrawScreenText(const char* text, const TextStyle& style, uint32_t colour,
                                  int32_t n) {
  if (text == nullptr) {
    return false;
  }
  CImage* screen = ClearScreenImage(n);
  if (screen == nullptr) {
    return false;
  }
  // Checked after the reset, so an empty string still resets the screen image before returning
  // false; null text returns earlier and leaves the image alone.
  if (text[0] == '\0') {
    return false;
  }
  // The caller's style is const, so the shadow offsets are zeroed in a copy.
  TextStyle flat = style;
  flat.nShadowX = flat.nShadowY = 0;
  // The drawing itself refuses a missing or empty texture; the show goes on without the text.
  const ZanTextOutlineEffect effect = Outline(colour);
  CZanTextUtils::DrawTextToTexture(text, kTextRect, screen->m_pTex, flat, &effect);
  return true;
}

bool CMonitorType::ShowCharacter(int32_t index) {
  CImage* picture = GetCharacterImage(index);
  CImage* screen = GetScreenImage(1);
  // An image can be present without a texture, so both levels are tested before the copy.
  if (picture == nullptr || screen == nullptr || picture->m_pTex == nullptr ||
      screen->m_pTex == nullptr) {
    return false;
  }
  return screen->m_pTex->CopyRect(picture->m_pTex, nullptr, 0, 0);
}

CImage* CMonitorType::GetScreenImage(int32_t n) { return FindImage(kScreenSet, n); }

CImage* CMonitorType::ClearScreenImage(int32_t n) { return ResetImageFrame(kScreenSet, n); }

CImage* CMonitorType::GetCharacterImage(int32_t n) { return FindImage(kCharacterSet, n); }
