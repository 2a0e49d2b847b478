/*
 * Supplies a listener that ignores events and leaves screen points unchanged.
 */
#include "app/touch/ZanTouchHelper.h"

bool CZanTouchHelper::OnTouchEvent(CZanTouchEvent*, CZanStroke*) { return false; }

void CZanTouchHelper::ScreenToGame(POINT* out, int32_t x, int32_t y) {
  if (out != nullptr) {
    *out = {x, y};
  }
}
