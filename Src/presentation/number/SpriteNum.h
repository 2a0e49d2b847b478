#pragma once

#include "presentation/number/SpriteNumBase.h"

// A 32-bit number: money, levels, counters and the play field's amounts.
class CSpriteNum : public CSpriteNumBase {
public:
  static constexpr int32_t kChildren = 18;

  CSpriteNum(CZanKel* kel, int32_t id) : CSpriteNumBase(kel, id) {}

  ZAN_DECLARE_CLASS_NAME();

  // In the game's sprite manager, laid out; null (nothing left behind) when the set or a
  // logic is missing.
  static CSpriteNum* Create(int32_t id, int32_t value, const char* setName, int32_t x, int32_t y,
                            int32_t layer, int32_t padWidth, int32_t spacing, int32_t flags);

  int32_t m_nValue = 0;

protected:
  std::string ValueText(bool* zero) const override;
};

int SpriteNumParentLogic(CDynamic* dynamic);
int SpriteNumDigitLogic(CDynamic* dynamic);
