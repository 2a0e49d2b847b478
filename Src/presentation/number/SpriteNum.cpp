/*
 * Creates the 32-bit number sprite and supplies its text; layout and per-frame work come from the
 * base class. Create sets value, widths and flags before Build, because Build ends with a Refresh
 * that reads them.
 */
#include "presentation/number/SpriteNum.h"

#include <cstdint>

#include "app/kel/ZanKel.h"
#include "presentation/number/NumberText.h"

ZAN_DEFINE_CLASS_NAME(CSpriteNum, "CSpriteNum")

CSpriteNum* CSpriteNum::Create(int32_t id, int32_t value, const char* setName, int32_t x, int32_t y,
                               int32_t layer, int32_t padWidth, int32_t spacing, int32_t flags) {
  if (setName == nullptr) {
    return nullptr;
  }
  auto* number = new CSpriteNum(&g_ZanKel, id);
  number->m_nValue = value;
  number->m_nPadWidth = padWidth;
  number->m_nSpacing = spacing;
  number->m_nFlags = WithCurrencyGlyph(flags);
  static const LogicNames kLogics{"SpriteNumParentLogic", &SpriteNumParentLogic,
                                  "SpriteNumDigitLogic", &SpriteNumDigitLogic};
  // A failed Build leads to the sprite being deleted and null returned.
  return FinishCreate(number, number->Build(setName, x, y, layer, kChildren, kLogics));
}

std::string CSpriteNum::ValueText(bool* zero) const {
  // The 32-bit limits hold a currency-scaled value within the range of m_nValue.
  return NumberValueText(m_nValue, m_nFlags, m_nPadWidth, INT32_MIN, INT32_MAX, zero);
}

int SpriteNumParentLogic(CDynamic* dynamic) { return CSpriteNumBase::RunParent(dynamic); }
// Digits need no work of their own: the parent's Refresh sets their position, frame and
// visibility.
int SpriteNumDigitLogic(CDynamic*) { return 1; }
