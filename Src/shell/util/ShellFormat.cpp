/*
 * Builds fixed-width digit strings and makes a rough check of an e-mail address's shape.
 */
#include "shell/util/ShellFormat.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

bool FormatTwoDigitList(std::string* out, const int32_t* values) {
  if (out == nullptr || values == nullptr) {
    return false;
  }
  out->clear();
  for (int i = 0; i < 36; ++i) {
    char pair[16];
    // Two digits is a minimum width: 7 gives "07" but 123 gives "123". The array must hold 36
    // values.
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
  // Twelve digits is also a minimum; two 20-digit values still fit the 64 bytes.
  std::snprintf(text, sizeof text, "%012" PRIu64 "%012" PRIu64, first, second);
  *out = text;
  return true;
}

bool IsValidEmailAddress(const char* text) {
  return text != nullptr && std::strlen(text) > 5 && std::strchr(text, '@') != nullptr &&
         std::strchr(text, '.') != nullptr && std::strchr(text, ',') == nullptr &&
         std::strchr(text, ' ') == nullptr;
}
