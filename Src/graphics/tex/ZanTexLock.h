#pragma once

#include <cstdint>

#include "foundation/object/ZanObject.h"
#include "platform/win32/WinMessages.h"

class CZanTex;

// An open view of a texture's pixels: 32-bit ARGB words, rows pitch bytes apart. A lock still
// locked when destroyed is unlocked through its texture.
class CZanTexLock : public CZanObject {
public:
  static constexpr int kModeRead = 1;
  static constexpr int kModeReadWrite = 3;

  CZanTexLock() = default;
  CZanTexLock(const CZanTexLock&) = delete;
  CZanTexLock& operator=(const CZanTexLock&) = delete;
  ~CZanTexLock() override;

  ZAN_DECLARE_CLASS_NAME();

  // Row y of the locked rectangle (0 = its top row).
  uint32_t* Row(int y) const {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(m_pBits) +
                                       static_cast<intptr_t>(y) * m_nPitch);
  }

  bool m_bLocked = false;
  uint32_t* m_pBits = nullptr;
  int32_t m_nPitch = 0;
  // Null when the whole texture is locked, else m_Rect.
  RECT* m_pRect = nullptr;
  // Right and bottom exclusive.
  RECT m_Rect{};
  int m_nMode = 0;
  CZanTex* m_pTex = nullptr;
};
