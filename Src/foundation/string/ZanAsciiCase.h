#pragma once
// The one case-blind comparison for names. It folds only the ASCII letters, whatever the C
// library's locale says, so file names, info keys and item names compare the same everywhere.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/win32/NameCase.h"

// The platform's own fold, so the two layers can never disagree about a name.
inline constexpr char ZanAsciiLower(char c) { return NameFoldLower(c); }

inline constexpr char ZanAsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Negative, zero or positive like strcmp, comparing the lower-case forms as unsigned bytes.
inline constexpr int ZanAsciiCompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(ZanAsciiLower(a[i]));
    const auto y = static_cast<unsigned char>(ZanAsciiLower(b[i]));
    if (x != y) {
      return x < y ? -1 : 1;
    }
  }
  if (a.size() == b.size()) {
    return 0;
  }
  return a.size() < b.size() ? -1 : 1;
}

inline constexpr bool ZanAsciiEqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ZanAsciiCompareNoCase(a, b) == 0;
}

inline std::string ZanAsciiLowerCopy(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    c = ZanAsciiLower(c);
  }
  return out;
}

inline std::string ZanAsciiUpperCopy(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    c = ZanAsciiUpper(c);
  }
  return out;
}
