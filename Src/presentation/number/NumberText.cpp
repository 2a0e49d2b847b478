/*
 * Turns a signed 64-bit value and its number flags into display text. Currency scaling or the
 * absolute value is settled first, then the sign and an unsigned magnitude go separately into the
 * separated or the plain form.
 */
#include "presentation/number/NumberText.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "presentation/format/NumberFormat.h"
#include "presentation/number/SpriteNumBase.h"

namespace {

constexpr int32_t kMaxPadWidth = 64;

uint64_t Magnitude(int64_t value) {
  // Negates in unsigned arithmetic, where nothing overflows: -5 gives 5, and INT64_MIN gives 2^63.
  return value < 0 ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
}

std::string Plain(bool negative, uint64_t magnitude, int32_t width) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%" PRIu64, magnitude);
  std::string text = negative ? std::string("-") + digits : std::string(digits);
  // The width counts the minus sign: -42 at width 5 gets two blanks in front.
  if (static_cast<int32_t>(text.size()) < width) {
    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  }
  return text;
}

}  // namespace

std::string NumberValueText(int64_t value, int32_t flags, int32_t padWidth, int64_t lo, int64_t hi,
                            bool* zero) {
  bool negative = value < 0;
  if ((flags & CSpriteNumBase::kCurrency) != 0) {
    // Scaling can change the value, so the sign is read again afterwards. Currency takes
    // precedence when the absolute flag is set too.
    value = std::clamp(ScaleCurrency(value), lo, hi);
    negative = value < 0;
  } else if ((flags & CSpriteNumBase::kAbsolute) != 0) {
    negative = false;
  }
  const uint64_t magnitude = Magnitude(value);
  *zero = magnitude == 0;
  if ((flags & CSpriteNumBase::kSeparated) != 0) {
    std::string text;
    // Under the absolute flag value may still be below 0 while negative is false; the magnitude is
    // then formatted.
    if (negative) {
      FormatNumber64Separated(&text, value, ",");
    } else {
      FormatUnsigned64Separated(&text, magnitude, ",");
    }
    return text;
  }
  const bool padded = (flags & CSpriteNumBase::kZeroPadded) != 0 && padWidth >= 1;
  return Plain(negative, magnitude, padded ? std::min(padWidth, kMaxPadWidth) : 0);
}
