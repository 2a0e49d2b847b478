/*
 * Zeroes a touch event's fields when it is destroyed.
 */
#include "app/touch/ZanTouchEvent.h"

CZanTouchEvent::~CZanTouchEvent() {
  m_dwType = 0;
  m_dwId = 0;
  m_bPrimary = false;
  m_nX = 0;
  m_nY = 0;
  m_dwTime = 0;
  m_dwReserved = 0;
}
