#pragma once

#include "app/touch/ZanTouchHelper.h"

// The game's touch listener: hands touch events to the grabber while a game is played, and maps
// screen points into game coordinates.
class CZanTouchGameHelper : public CZanTouchHelper {
public:
  bool OnTouchEvent(CZanTouchEvent* event, CZanStroke* stroke) override;
  // Screen to the main window's client area, then to game coordinates.
  void ScreenToGame(POINT* out, int32_t x, int32_t y) override;
};
