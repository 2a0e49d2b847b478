#pragma once

#include <cstdint>

#include "foundation/string/ZanString.h"

// Number-format descriptions of a localizer. Nothing fills them in or reads them: every member
// stays empty or zero, the text form is null, the hash 0, and every description compares equal to
// every object. Constructible at compile time so that the localizer can be.
class CZanStringNumberFormatInfo : public CZanObject {
public:
  ZAN_DECLARE_CLASS_NAME();
  CZanString* ToString(CZanString* out, bool clearFirst) override;
  uint32_t GetHash() override;
  int32_t Compare(CZanObject* other) override;

protected:
  constexpr CZanStringNumberFormatInfo() = default;
};

class CZanStringNumberFormatInfoNormal : public CZanStringNumberFormatInfo {
public:
  constexpr CZanStringNumberFormatInfoNormal() = default;
  ZAN_DECLARE_CLASS_NAME();

private:
  CZanString m_Texts[6];
  [[maybe_unused]] int32_t m_nValues[4] = {};
};

class CZanStringNumberFormatInfoCurrency : public CZanStringNumberFormatInfoNormal {
public:
  constexpr CZanStringNumberFormatInfoCurrency() = default;
  ZAN_DECLARE_CLASS_NAME();
};

class CZanStringNumberFormatInfoHex : public CZanStringNumberFormatInfo {
public:
  constexpr CZanStringNumberFormatInfoHex() = default;
  ZAN_DECLARE_CLASS_NAME();

private:
  CZanString m_Texts[4];
  [[maybe_unused]] int32_t m_nValues[4] = {};
};
