#pragma once

#include <cstdint>

#include "foundation/object/ZanObject.h"
#include "platform/win32/WinMessages.h"

class CZanStroke;
class CZanTouchEvent;

// The listener the program gives the touch manager.
class CZanTouchHelper : public CZanObject {
public:
  // One event with the stroke it belongs to; the manager does not use the result.
  virtual bool OnTouchEvent(CZanTouchEvent* event, CZanStroke* stroke);
  // Converts a screen point in pixels into the program's coordinates; the base keeps it.
  virtual void ScreenToGame(POINT* out, int32_t x, int32_t y);
};
