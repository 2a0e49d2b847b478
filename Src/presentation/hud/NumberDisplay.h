#pragma once

#include <cstdint>

#include "app/kel/DynamicMgr.h"
#include "app/kel/ZanKel.h"

class CSpriteNumBase;

// The number displays the layout items own, held by their brand serials (0 = none).
struct NumberDisplaySpec {
  const char* sImageSet;
  int32_t nLayer;
  int32_t nPadWidth;
  int32_t nSpacing;
  int32_t nFlags;
};

// A 32-bit display of id 8402 showing 0 at (-999, -999); 0 when it cannot be made.
uint32_t CreateNumberDisplay(const NumberDisplaySpec& spec);
// The same for a 64-bit display.
uint32_t CreateNumberDisplay64(const NumberDisplaySpec& spec);

template <class Number>
Number* FindNumberDisplay(uint32_t serial) {
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  return serial != 0 && dynamics != nullptr ? dynamic_cast<Number*>(dynamics->FindByBrand(serial))
                                            : nullptr;
}

// Hides every digit and has the display deleted at the end of the frame; clears the serial.
void DropNumberDisplay(uint32_t* serial);
// Puts the display at (x, y), with every digit hidden or shown.
void PlaceNumberDisplay(CSpriteNumBase* number, int32_t x, int32_t y);
void SetDigitsHidden(CSpriteNumBase* number, bool hidden);
