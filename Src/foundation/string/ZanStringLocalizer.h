#pragma once

#include <cstdint>

#include "foundation/string/ZanString.h"
#include "foundation/string/ZanStringNumberFormatInfo.h"

// Case rules and words of one language for string comparisons and case changes.
class CZanStringLocalizer : public CZanObject {
public:
  ZAN_DECLARE_CLASS_NAME();

  virtual CZanString* GetName() = 0;
  virtual CZanString* GetDisplayName() = 0;
  virtual CZanString* GetNativeName() = 0;
  // Compares a's places from..to with b's places from + offset..to + offset: 0, 1 (a orders
  // after), -1, or kZanCompareInvalid for invalid arguments or a range that is empty.
  virtual int32_t CompareNoCase(const CZanString* a, const CZanString* b, int32_t from, int32_t to,
                                int32_t offset) = 0;
  // True when done (also for an empty string); false for a null string, an empty range or a
  // string without buffer.
  virtual bool UpperCase(CZanString* str, int32_t from, int32_t to) = 0;
  virtual bool LowerCase(CZanString* str, int32_t from, int32_t to) = 0;
  // Only the value 1 counts as true. The localizer's own string, not a copy.
  virtual CZanString* GetBoolWord(int32_t value, int32_t style) = 0;
  virtual CZanStringNumberFormatInfoNormal* GetNumberFormatNormal(int32_t, int32_t) = 0;
  virtual CZanStringNumberFormatInfoNormal* GetNumberFormatNormalAlt(int32_t, int32_t) = 0;
  virtual CZanStringNumberFormatInfoNormal* GetNumberFormatNormalAlt2(int32_t, int32_t) = 0;

protected:
  constexpr CZanStringLocalizer() = default;
};

// ASCII rules: only A-Z and a-z have case. A case difference folds; any other pair of code points
// compares by value, so "A" orders before "_" and "a" after it.
class CZanStringLocalizerEnglish : public CZanStringLocalizer {
public:
  // Compile-time constructible (the texts are filled in on first use), so the global below exists
  // before any static initialiser can ask for it.
  constexpr CZanStringLocalizerEnglish() = default;
  CZanStringLocalizerEnglish(const CZanStringLocalizerEnglish&) = delete;
  CZanStringLocalizerEnglish& operator=(const CZanStringLocalizerEnglish&) = delete;

  ZAN_DECLARE_CLASS_NAME();
  CZanString* ToString(CZanString* out, bool clearFirst) override;
  uint32_t GetHash() override;
  int32_t Compare(CZanObject* other) override;

  CZanString* GetName() override;
  CZanString* GetDisplayName() override;
  CZanString* GetNativeName() override;
  int32_t CompareNoCase(const CZanString* a, const CZanString* b, int32_t from, int32_t to,
                        int32_t offset) override;
  bool UpperCase(CZanString* str, int32_t from, int32_t to) override;
  bool LowerCase(CZanString* str, int32_t from, int32_t to) override;
  CZanString* GetBoolWord(int32_t value, int32_t style) override;
  CZanStringNumberFormatInfoNormal* GetNumberFormatNormal(int32_t, int32_t) override;
  CZanStringNumberFormatInfoNormal* GetNumberFormatNormalAlt(int32_t, int32_t) override;
  CZanStringNumberFormatInfoNormal* GetNumberFormatNormalAlt2(int32_t, int32_t) override;

private:
  void FillTexts();

  bool m_bTextsFilled = false;
  CZanString m_Names[3];
  CZanString m_TextForm;
  CZanString m_TrueWords[3];
  CZanString m_FalseWords[3];
  CZanStringNumberFormatInfoNormal m_Normal;
  CZanStringNumberFormatInfoCurrency m_Currency;
  CZanStringNumberFormatInfoHex m_Hex;
  CZanStringNumberFormatInfoNormal m_NormalAlt;
  CZanStringNumberFormatInfoCurrency m_CurrencyAlt;
  CZanStringNumberFormatInfoNormal m_NormalAlt2;
  CZanStringNumberFormatInfoHex m_HexAlt;
};

// The one localizer, used whenever a string operation is given none. It is never destroyed, so it
// also serves static destructors; releases never delete it (it is not heap-owned).
extern CZanStringLocalizerEnglish& g_LocalizerEnglish;
