#pragma once

#include <cstdint>
#include <string>

// Number, time and money texts as the screens show them, with the build's separator and currency
// settings (the game manager copies them here from the build parameters).
struct NumberFormatParameters {
  std::string sThousandsSeparator = ",";
  std::string sCurrencySymbol = "$";
  int32_t nCurrencyMultiplier = 1;
  int32_t nCurrencyDivisor = 1;
  bool bCurrencySymbolAtEnd = false;
};

extern NumberFormatParameters g_NumberFormat;

// Values up to 999 and all negative values plain; larger ones grouped by three from the right.
bool FormatNumberSeparated(int32_t value, std::string* out);
// As above for 64-bit values; separator null takes the build's thousands separator.
bool FormatNumber64Separated(std::string* out, int64_t value, const char* separator);
// A magnitude grouped the same way; it reaches 2^64 - 1, past the largest signed value.
bool FormatUnsigned64Separated(std::string* out, uint64_t value, const char* separator);
// "h:mm:ss" from one hour on, else "mm:ss", from whole seconds.
bool FormatTimeMs(std::string* out, uint32_t ms);
// amount x multiplier / divisor, grouped, with the currency symbol before or after it.
bool FormatCurrency(std::string* out, int64_t amount);
// amount x multiplier / divisor without overflow: the product is taken in 128 bits and the
// quotient saturated to 64; a divisor of 0 leaves the amount unscaled.
int64_t ScaleCurrency(int64_t amount);
