/*
 * Creates the 64-bit number sprite and supplies its text, with layout left to the base class. It
 * starts with value 0 at the unplaced position; a later change to its value or position takes
 * effect at the next Refresh, which the parent logic runs.
 */
#include "presentation/number/SpriteNum64.h"

#include <cstdint>

#include "app/kel/ZanKel.h"
#include "presentation/number/NumberText.h"

ZAN_DEFINE_CLASS_NAME(CSpriteNum64, "CSpriteNum64")

CSpriteNum64* CSpriteNum64::Create(const char* setName, int32_t layer, int32_t padWidth,
                                   int32_t spacing, int32_t flags) {
  if (setName == nullptr) {
    return nullptr;
  }
  auto* number = new CSpriteNum64(&g_ZanKel, kId);
  number->m_nPadWidth = padWidth;
  number->m_nSpacing = spacing;
  // Must be set before Build, which reads the flags for clipping and for the first layout.
  number->m_nFlags = WithCurrencyGlyph(flags);
  static const LogicNames kLogics{"SpriteNum64ParentLogic", &SpriteNum64ParentLogic,
                                  "SpriteNum64DigitLogic", &SpriteNum64DigitLogic};
  return FinishCreate(number,
                      number->Build(setName, kUnplaced, kUnplaced, layer, kChildren, kLogics));
}

std::string CSpriteNum64::ValueText(bool* zero) const {
  // Passes the full 64-bit range, so the clamp after currency scaling changes nothing here.
  return NumberValueText(m_nValue, m_nFlags, m_nPadWidth, INT64_MIN, INT64_MAX, zero);
}

int SpriteNum64ParentLogic(CDynamic* dynamic) { return CSpriteNumBase::RunParent(dynamic); }
int SpriteNum64DigitLogic(CDynamic*) { return 1; }
