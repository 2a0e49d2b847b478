#include "shell/devdialogs/DevFieldReaders.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

#include "foundation/info/ZanLocalizedString.h"
#include "foundation/string/ZanParseInt.h"

namespace {

constexpr size_t kMaxLevelText = 30;
constexpr size_t kMaxAspectText = 61;
constexpr int32_t kMaxLevel = 999;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A plain decimal number: digits with at most one '.', nothing else around it but blanks.
bool ReadDecimal(std::string_view text, double* value) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  bool digits = false;
  bool point = false;
  for (char c : text) {
    if (IsDigit(c)) {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (!digits) {
    return false;
  }
  *value = std::strtod(std::string(text).c_str(), nullptr);
  return std::isfinite(*value) && *value > 0;
}

}  // namespace

int32_t ReadGotoLevel(std::string_view text) {
  return std::clamp(ZanParseIntSaturated(text.substr(0, kMaxLevelText)), 1, kMaxLevel);
}

bool ReadAspectRatio(std::string_view text, float* ratio) {
  text = text.substr(0, kMaxAspectText);
  const size_t colon = text.find(':');
  double width = 0;
  double height = 1;
  if (colon == std::string_view::npos) {
    if (!ReadDecimal(text, &width)) {
      return false;
    }
  } else if (!ReadDecimal(text.substr(0, colon), &width) ||
             !ReadDecimal(text.substr(colon + 1), &height)) {
    return false;
  }
  // The ratio is used as a float: one that does not survive the conversion is refused too.
  const double value = width / height;
  if (!std::isfinite(value) || value <= 0 || value > FLT_MAX || value < FLT_MIN) {
    return false;
  }
  *ratio = static_cast<float>(value);
  return true;
}

void CalculateAspectSize(std::string_view text, int32_t maxWidth, int32_t maxHeight, int32_t* width,
                         int32_t* height) {
  float ratio = 0;
  *width = 0;
  *height = 0;
  if (!ReadAspectRatio(text, &ratio) ||
      !FitSizeToAspectRatio(width, height, maxWidth, maxHeight, ratio, 0.33333f, 3.0f)) {
    *width = 0;
    *height = 0;
  }
}
