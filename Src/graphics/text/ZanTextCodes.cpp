/*
 * Decodes UTF-8 into zero-terminated 32-bit codes and counts them.
 */
#include "graphics/text/ZanTextCodes.h"

#include <cstring>
#include <limits>

#include "foundation/string/ZanStringUtf.h"

ZanTextCodes Zan_DecodeUtf8(const char* text) {
  if (text == nullptr) {
    return nullptr;
  }
  const size_t bytes = std::strlen(text);
  // Keeps bytes + 1 within int32_t. One cell per byte is enough, as a code takes at least one
  // byte.
  if (bytes >= static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    return nullptr;
  }
  const auto cells = static_cast<int32_t>(bytes + 1);
  ZanTextCodes codes(new char32_t[static_cast<size_t>(cells)]);
  if (ZanDecodeUtf8(codes.get(), text, cells) < 0) {
    return nullptr;
  }
  return codes;
}

int32_t ZanCodeCount(const char32_t* codes) {
  int32_t n = 0;
  while (codes[n] != 0) {
    ++n;
  }
  return n;
}
