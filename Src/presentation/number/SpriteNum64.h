#pragma once

#include "presentation/number/SpriteNumBase.h"

// A 64-bit number (the HUD's money and score); its layout item places it and sets its value.
class CSpriteNum64 : public CSpriteNumBase {
public:
  static constexpr int32_t kChildren = 18;
  static constexpr int32_t kId = 8402;
  static constexpr int32_t kUnplaced = -999;

  CSpriteNum64(CZanKel* kel, int32_t id) : CSpriteNumBase(kel, id) {}

  ZAN_DECLARE_CLASS_NAME();

  // Id 8402 at (-999, -999) with the value 0; null (nothing left behind) on failure.
  static CSpriteNum64* Create(const char* setName, int32_t layer, int32_t padWidth, int32_t spacing,
                              int32_t flags);

  int64_t m_nValue = 0;

protected:
  std::string ValueText(bool* zero) const override;
};

int SpriteNum64ParentLogic(CDynamic* dynamic);
int SpriteNum64DigitLogic(CDynamic* dynamic);
