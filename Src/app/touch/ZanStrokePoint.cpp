/*
 * Zeroes a stroke point's fields when it is destroyed.
 */
#include "app/touch/ZanStrokePoint.h"

CZanStrokePoint::~CZanStrokePoint() {
  m_nX = 0;
  m_nY = 0;
  m_dwTime = 0;
  m_dwFlags = 0;
}
