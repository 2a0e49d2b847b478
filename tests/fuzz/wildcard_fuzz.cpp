// Splits the input at its first NUL into a pattern and a text and matches them, checking the
// match against a plain recursive matcher on short inputs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/string/ZanTextHelpers.h"

namespace {

bool Reference(const char* p, const char* t) {
  if (*p == '\0') {
    return *t == '\0';
  }
  if (*p == '*') {
    return Reference(p + 1, t) || (*t != '\0' && Reference(p, t + 1));
  }
  return *t != '\0' && (*p == '?' || *p == *t) && Reference(p + 1, t + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string pattern = input.substr(0, split);
  const std::string text = split == std::string::npos ? std::string() : input.substr(split + 1);
  const bool match = WildcardMatch(pattern.c_str(), text.c_str());
  if (pattern.size() + text.size() <= 24 && match != Reference(pattern.c_str(), text.c_str())) {
    std::abort();
  }
  return 0;
}
