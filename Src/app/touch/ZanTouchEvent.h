/*
 * Carries one contact change to the touch listener: what happened, to which contact, where and
 * when.
 */
#pragma once

#include <cstdint>

#include "foundation/object/ZanObject.h"

// One reported contact, handed to the touch listener.
class CZanTouchEvent : public CZanObject {
public:
  static constexpr uint32_t kTypeDown = 0;
  static constexpr uint32_t kTypeMove = 1;
  static constexpr uint32_t kTypeUp = 2;

  CZanTouchEvent() = default;
  CZanTouchEvent(uint32_t type, uint32_t id, bool primary, int32_t x, int32_t y, uint32_t time)
      : m_dwType(type), m_dwId(id), m_bPrimary(primary), m_nX(x), m_nY(y), m_dwTime(time) {}
  ~CZanTouchEvent() override;

  uint32_t m_dwType = 0;
  uint32_t m_dwId = 0;
  bool m_bPrimary = false;
  // In the listener's coordinates, as its ScreenToGame returned them.
  int32_t m_nX = 0;
  int32_t m_nY = 0;
  uint32_t m_dwTime = 0;
  // Not a constructor argument, so it starts at 0.
  uint32_t m_dwReserved = 0;
};
