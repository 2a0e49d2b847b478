/*
 * Creates, finds and retires number displays for their owners, who keep a serial instead of a
 * pointer. A failed creation gives 0, which the lookup treats as no display.
 */
#include "presentation/hud/NumberDisplay.h"

#include "presentation/number/SpriteNum.h"
#include "presentation/number/SpriteNum64.h"

uint32_t CreateNumberDisplay(const NumberDisplaySpec& spec) {
  CSpriteNum* number = CSpriteNum::Create(CSpriteNum64::kId, 0, spec.sImageSet,
                                          CSpriteNum64::kUnplaced, CSpriteNum64::kUnplaced,
                                          spec.nLayer, spec.nPadWidth, spec.nSpacing, spec.nFlags);
  return number != nullptr ? number->GetSerial() : 0;
}

uint32_t CreateNumberDisplay64(const NumberDisplaySpec& spec) {
  CSpriteNum64* number =
      CSpriteNum64::Create(spec.sImageSet, spec.nLayer, spec.nPadWidth, spec.nSpacing, spec.nFlags);
  return number != nullptr ? number->GetSerial() : 0;
}

void DropNumberDisplay(uint32_t* serial) {
  if (CSpriteNumBase* number = FindNumberDisplay<CSpriteNumBase>(*serial)) {
    // Deletion is only requested here, so the digits are hidden to keep them from being drawn in
    // the meantime.
    number->m_nFlags |= CSpriteNumBase::kAllHidden;
    number->m_dwKelFlags |= CDynamic::kDeleteMe;
  }
  *serial = 0;
}

// The display must not be null here, unlike in SetDigitsHidden.
void PlaceNumberDisplay(CSpriteNumBase* number, int32_t x, int32_t y) {
  number->m_nX = x;
  number->m_nY = y;
}

void SetDigitsHidden(CSpriteNumBase* number, bool hidden) {
  if (number == nullptr) {
    return;
  }
  if (hidden) {
    // Only the hiding bit changes, so the display's other flags survive.
    number->m_nFlags |= CSpriteNumBase::kAllHidden;
  } else {
    number->m_nFlags &= ~CSpriteNumBase::kAllHidden;
  }
}
