/*
 * Shows a time in milliseconds as a clock, using the shared number layout. Create fixes the look
 * itself, so callers choose just the time and position, and ValueText replaces the plain number
 * text with a formatted time.
 */
#include "presentation/number/SpriteTimeNum.h"

#include "app/kel/ZanKel.h"
#include "presentation/format/NumberFormat.h"

ZAN_DEFINE_CLASS_NAME(CSpriteTimeNum, "CSpriteTimeNum")

CSpriteTimeNum* CSpriteTimeNum::Create(uint32_t ms, int32_t x, int32_t y) {
  auto* number = new CSpriteTimeNum(&g_ZanKel, kId);
  number->m_nValue = ms;
  number->m_nFlags = kCentred;
  number->m_nPadWidth = 3;
  number->m_nSpacing = 1;
  // GlyphFrame sends ':' to the separator frame, so the colon's frame goes there, before Build
  // does the first layout.
  number->m_nSeparatorFrame = kColonFrame;
  static const LogicNames kLogics{"SpriteTimeNumParentLogic", &SpriteTimeNumParentLogic,
                                  "SpriteTimeNumDigitLogic", &SpriteTimeNumDigitLogic};
  return FinishCreate(number, number->Build(kImageSet, x, y, kLayer, kChildren, kLogics));
}

std::string CSpriteTimeNum::ValueText(bool* zero) const {
  std::string text;
  // zero is true at exactly 0 ms, and Refresh then keeps the leading zeros.
  FormatTimeMs(&text, m_nValue);
  *zero = m_nValue == 0;
  return text;
}

int SpriteTimeNumParentLogic(CDynamic* dynamic) { return CSpriteNumBase::RunParent(dynamic); }
int SpriteTimeNumDigitLogic(CDynamic*) { return 1; }
