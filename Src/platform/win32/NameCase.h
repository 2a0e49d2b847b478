#pragma once

#include <string>
#include <string_view>

// The names Windows keeps (window classes, resources, profile sections and keys) compare without
// case. Only ASCII letters fold, whatever the C library's locale says; the foundation's
// ZanAsciiCase folds through this same function.
inline constexpr char NameFoldLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

inline std::string NameFoldedLower(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    c = NameFoldLower(c);
  }
  return out;
}

inline constexpr bool SameNameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (NameFoldLower(a[i]) != NameFoldLower(b[i])) {
      return false;
    }
  }
  return true;
}
