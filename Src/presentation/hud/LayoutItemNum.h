#pragma once

#include <cstdint>

#include "presentation/hud/NumberDisplay.h"
#include "presentation/layout/LayoutItemBase.h"

// An item showing a 32-bit value of gameplay in its number display every frame.
class CLayoutItemNum : public CLayoutItemBase {
 public:
  ~CLayoutItemNum() override;
  virtual int32_t GetValue() = 0;
  void Term() override;
  void Reset() override;
  // The travel step, then the value at the display's offset.
  void Update() override;

 protected:
  // The display first, then the base Create; false when either fails.
  bool CreateWithDisplay(int32_t id, const CZanInfo& info, const char* name,
                         const NumberDisplaySpec& spec, int32_t offsetX, int32_t offsetY);

  uint32_t m_nNumber = 0;
  int32_t m_nNumberX = 0;
  int32_t m_nNumberY = 0;
};

// The same with a 64-bit value.
class CLayoutItemNum64 : public CLayoutItemBase {
 public:
  ~CLayoutItemNum64() override;
  virtual int64_t GetValue64() = 0;
  void Term() override;
  void Reset() override;
  void Update() override;

 protected:
  bool CreateWithDisplay(int32_t id, const CZanInfo& info, const char* name,
                         const NumberDisplaySpec& spec, int32_t offsetX, int32_t offsetY);

  uint32_t m_nNumber = 0;
  int32_t m_nNumberX = 0;
  int32_t m_nNumberY = 0;
};

// A second display of an item: its value at the item's point plus the offset.
void ShowNumberAt(uint32_t serial, int64_t value, int32_t x, int32_t y);
