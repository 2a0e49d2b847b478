/*
 * Routes touch events during play to the grabber's down, move and up handlers, and converts screen
 * points for the touch code.
 */
#include "gameplay/grabber/ZanTouchGameHelper.h"

#include "app/touch/ZanTouchEvent.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/links/GameplayLinks.h"
#include "platform/win32/Clock.h"
#include "platform/win32/WinCursor.h"

bool CZanTouchGameHelper::OnTouchEvent(CZanTouchEvent* event, CZanStroke* stroke) {
  if (event == nullptr || !g_GameplayLinks.playScreen->HasPlayState()) {
    return false;
  }
  // Runs before the dispatch, so even an event that no handler takes holds off the mouse.
  g_PieceGrabber.NoteTouch(timeGetTime());
  switch (event->m_dwType) {
    case CZanTouchEvent::kTypeDown:
      return g_PieceGrabber.OnTouchDown(stroke, *event);
    case CZanTouchEvent::kTypeMove:
      return g_PieceGrabber.OnTouchMove(stroke, *event);
    case CZanTouchEvent::kTypeUp:
      return g_PieceGrabber.OnTouchUp(stroke, *event);
    default:
      return false;
  }
}

void CZanTouchGameHelper::ScreenToGame(POINT* out, int32_t x, int32_t y) {
  if (out == nullptr) {
    return;
  }
  POINT point{x, y};
  // Must come first: ClientToGame works on the client-area point that this call leaves in place.
  ScreenToClient(g_hWnd, &point);
  g_GameplayLinks.playScreen->ClientToGame(&point);
  *out = point;
}
