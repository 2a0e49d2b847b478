/*
 * Turns numbers, times and money into text under the settings in g_NumberFormat. The signed 32-bit
 * form hands on to the 64-bit one, which prints values below 1000 itself and passes the rest to
 * the unsigned form, where Group adds the separators. Money is scaled first, then takes the same
 * path and gets its symbol. A null out is answered with false.
 */
#include "presentation/format/NumberFormat.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <limits>

NumberFormatParameters g_NumberFormat;

namespace {

constexpr size_t kMaxGroupedLength = 63;

// Money products are taken in 128 bits, which the compilers offer as an extension.
__extension__ typedef __int128 Int128;

// The digits of a non-negative number with the separator between groups of three, built the
// way the screens expect: reversed, separated, reversed back (so a separator of several
// characters comes out reversed).
std::string Group(const std::string& digits, const std::string& separator) {
  std::string reversed(digits.rbegin(), digits.rend());
  std::string grouped;
  for (size_t i = 0; i < reversed.size(); ++i) {
    grouped += reversed[i];
    // The second test keeps a separator from leading the number: "123456" becomes "654,321" here
    // and "123,456" in the end, not ",123,456".
    if (i % 3 == 2 && i + 1 < reversed.size()) {
      grouped += separator;
    }
  }
  std::reverse(grouped.begin(), grouped.end());
  // The longest 64-bit value has twenty digits and takes six separators, so the limit is passed
  // only when a separator has eight or more characters.
  if (grouped.size() > kMaxGroupedLength) {
    grouped.resize(kMaxGroupedLength);
  }
  return grouped;
}

const char* SeparatorOr(const char* separator) {
  return separator != nullptr ? separator : g_NumberFormat.sThousandsSeparator.c_str();
}

}  // namespace

bool FormatNumberSeparated(int32_t value, std::string* out) {
  return FormatNumber64Separated(out, value, nullptr);
}

bool FormatNumber64Separated(std::string* out, int64_t value, const char* separator) {
  if (out == nullptr) {
    return false;
  }
  // Negative values stop here too, so the cast below only sees values from 1000 up.
  if (value < 1000) {
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64, value);
    *out = text;
    return true;
  }
  return FormatUnsigned64Separated(out, static_cast<uint64_t>(value), separator);
}

bool FormatUnsigned64Separated(std::string* out, uint64_t value, const char* separator) {
  if (out == nullptr) {
    return false;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%" PRIu64, value);
  *out = value < 1000 ? std::string(text) : Group(text, SeparatorOr(separator));
  return true;
}

bool FormatTimeMs(std::string* out, uint32_t ms) {
  if (out == nullptr) {
    return false;
  }
  // The part below a second is dropped: 3,661,999 ms gives 3661 s and "1:01:01", 59,999 ms gives
  // "00:59".
  const uint32_t seconds = ms / 1000;
  char text[32];
  if (seconds >= 3600) {
    std::snprintf(text, sizeof text, "%u:%02u:%02u", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
  } else {
    std::snprintf(text, sizeof text, "%02u:%02u", seconds / 60, seconds % 60);
  }
  *out = text;
  return true;
}

int64_t ScaleCurrency(int64_t amount) {
  const int32_t divisor = g_NumberFormat.nCurrencyDivisor;
  if (divisor == 0) {
    return amount;
  }
  // The division cuts toward zero: with multiplier 1 and divisor 100, 1999 gives 19 and -1999
  // gives -19.
  const Int128 quotient =
      static_cast<Int128>(amount) * g_NumberFormat.nCurrencyMultiplier / divisor;
  return static_cast<int64_t>(std::clamp<Int128>(quotient, std::numeric_limits<int64_t>::min(),
                                                 std::numeric_limits<int64_t>::max()));
}

bool FormatCurrency(std::string* out, int64_t amount) {
  if (out == nullptr) {
    return false;
  }
  std::string number;
  FormatNumber64Separated(&number, ScaleCurrency(amount), nullptr);
  // A symbol in front also precedes the minus sign, as in "$-5".
  const std::string& symbol = g_NumberFormat.sCurrencySymbol;
  *out = g_NumberFormat.bCurrencySymbolAtEnd ? number + symbol : symbol + number;
  return true;
}
