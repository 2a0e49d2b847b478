#pragma once
// Names for the cases of parameterised suites: short, stable and readable in test listings and
// in CTest, which reads them back from those listings.
#include <cctype>
#include <string>
#include <string_view>

// A readable label ("first change", "capacity 0 with a buffer") as a test name:
// "FirstChange", "Capacity0WithABuffer". Anything but letters and digits separates words.
inline std::string ZanTestName(std::string_view label) {
  std::string name;
  bool wordStart = true;
  for (const char c : label) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) == 0 || u >= 0x80) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(u)) : c;
    wordStart = false;
  }
  return name.empty() ? std::string("Unnamed") : name;
}

// The generator for suites whose case structs carry a `name` label.
struct ZanNameFromLabel {
  template <class Info>
  std::string operator()(const Info& info) const {
    return ZanTestName(info.param.name);
  }
};
