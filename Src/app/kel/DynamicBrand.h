#pragma once

#include <cstdint>

#include "foundation/object/ZanObject.h"

// A dynamic's serial, the key of the brand index; the game keeps serials as handles.
class CDynamicBrand : public CZanObject {
public:
  CDynamicBrand() = default;
  explicit CDynamicBrand(uint32_t serial) : m_nSerial(serial) {}

  ZAN_DECLARE_CLASS_NAME();
  uint32_t GetHash() override { return m_nSerial; }
  // Orders by serial; anything but a brand is invalid.
  int32_t Compare(CZanObject* other) override;

  uint32_t m_nSerial = 0;
};
