#pragma once

#include "presentation/number/SpriteNumBase.h"

// A time in ms shown as a clock ("mm:ss", or "h:mm:ss" from one hour), centred on its x.
class CSpriteTimeNum : public CSpriteNumBase {
public:
  static constexpr int32_t kChildren = 12;
  static constexpr int32_t kId = 8204;
  static constexpr int32_t kLayer = 1000;
  static constexpr int32_t kColonFrame = 13;
  static constexpr const char* kImageSet = "GAME_NUMBERS_CARGO_PURPLE";

  CSpriteTimeNum(CZanKel* kel, int32_t id) : CSpriteNumBase(kel, id) {}

  ZAN_DECLARE_CLASS_NAME();

  // Id 8204, layer 1000, in the purple cargo digits; null (nothing left behind) on failure.
  static CSpriteTimeNum* Create(uint32_t ms, int32_t x, int32_t y);

  uint32_t m_nValue = 0;

protected:
  std::string ValueText(bool* zero) const override;
};

int SpriteTimeNumParentLogic(CDynamic* dynamic);
int SpriteTimeNumDigitLogic(CDynamic* dynamic);
