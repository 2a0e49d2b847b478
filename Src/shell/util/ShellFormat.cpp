#include "shell/util/ShellFormat.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "shell/build/BuildParameters.h"

namespace {

constexpr size_t kMaxGroupedLength = 63;

// The digits of a non-negative number with the separator between groups of three, built the
// way the screens expect: reversed, separated, reversed back (so a separator of several
// characters comes out reversed).
std::string Group(const std::string& digits, const std::string& separator) {
  std::string reversed(digits.rbegin(), digits.rend());
  std::string grouped;
  for (size_t i = 0; i < reversed.size(); ++i) {
    grouped += reversed[i];
    if (i % 3 == 2 && i + 1 < reversed.size()) {
      grouped += separator;
    }
  }
  std::reverse(grouped.begin(), grouped.end());
  if (grouped.size() > kMaxGroupedLength) {
    grouped.resize(kMaxGroupedLength);
  }
  return grouped;
}

std::string Printed(const char* format, int64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

bool FormatNumberSeparated(int32_t value, std::string* out) {
  return FormatNumber64Separated(out, value, nullptr);
}

bool FormatNumber64Separated(std::string* out, int64_t value, const char* separator) {
  if (out == nullptr) {
    return false;
  }
  const std::string plain = Printed("%" PRId64, value);
  if (value < 1000) {
    *out = plain;
    return true;
  }
  *out = Group(plain, separator != nullptr ? separator : g_BuildParams.sThousandsSeparator);
  return true;
}

bool FormatTimeMs(std::string* out, uint32_t ms) {
  if (out == nullptr) {
    return false;
  }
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

bool FormatCurrency(std::string* out, int64_t amount) {
  if (out == nullptr) {
    return false;
  }
  const int64_t value = amount * g_BuildParams.nCurrencyMultiplier / g_BuildParams.nCurrencyDivisor;
  std::string number;
  FormatNumber64Separated(&number, value, nullptr);
  const std::string& symbol = g_BuildParams.sCurrencySymbol;
  *out = g_BuildParams.bCurrencySymbolAtEnd ? number + symbol : symbol + number;
  return true;
}

bool FormatTwoDigitList(std::string* out, const int32_t* values) {
  if (out == nullptr || values == nullptr) {
    return false;
  }
  out->clear();
  for (int i = 0; i < 36; ++i) {
    char pair[16];
    std::snprintf(pair, sizeof pair, "%02i", values[i]);
    *out += pair;
  }
  return true;
}

bool FormatHighScoreValues(uint64_t first, uint64_t second, std::string* out) {
  if (out == nullptr) {
    return false;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%012" PRIu64 "%012" PRIu64, first, second);
  *out = text;
  return true;
}

bool ParseHighScoreValues(const char* text, uint64_t* first, uint64_t* second) {
  if (text == nullptr || first == nullptr || second == nullptr) {
    return false;
  }
  uint64_t fields[2] = {0, 0};
  for (int field = 0; field < 2; ++field) {
    for (int i = 0; i < 12; ++i) {
      const char c = text[field * 12 + i];
      if (c < '0' || c > '9') {
        return false;
      }
      fields[field] = fields[field] * 10 + static_cast<uint64_t>(c - '0');
    }
  }
  *first = fields[0];
  *second = fields[1];
  return true;
}

bool IsValidEmailAddress(const char* text) {
  return text != nullptr && std::strlen(text) > 5 && std::strchr(text, '@') != nullptr &&
         std::strchr(text, '.') != nullptr && std::strchr(text, ',') == nullptr &&
         std::strchr(text, ' ') == nullptr;
}
