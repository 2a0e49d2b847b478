// Feeds arbitrary bytes to the UTF-8 decoders and sends what decodes back through the encoders:
// a text that decodes must encode to the same bytes, and no conversion may leave a buffer
// unterminated or write past it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/string/ZanString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) {
    return 0;
  }
  // The decoders read NUL-terminated text, so the input stops at its first NUL.
  const auto* bytes = reinterpret_cast<const char*>(data);
  const std::string text(bytes, strnlen(bytes, size));
  const auto n = static_cast<int32_t>(text.size() + 1);

  std::vector<char32_t> wide(n);
  const bool decoded = Utf8ToUtf32(wide.data(), text.c_str(), n);
  if (wide[n - 1] != 0) {
    std::abort();
  }
  std::vector<char16_t> narrow(n);
  Utf8ToUtf16(narrow.data(), text.c_str(), n);
  if (narrow[n - 1] != 0) {
    std::abort();
  }

  CZanString s(text.c_str());
  if (!decoded && s.GetLength() != 0) {
    std::abort();
  }
  // Encoded surrogates decode but do not encode; everything else round-trips.
  std::vector<char> back(text.size() + 1);
  if (!s.ToUtf8(back.data(), static_cast<int32_t>(back.size()))) {
    return 0;
  }
  const std::string encoded(back.data());
  if (decoded && text != encoded) {
    std::abort();
  }
  // Cutting to every small buffer size must end on a sequence boundary and stay terminated.
  for (int32_t cap = 1; cap <= 8; ++cap) {
    char cut[8];
    std::memset(cut, 'x', sizeof cut);
    s.GetUtf8(cut, cap);
    const size_t kept = strnlen(cut, static_cast<size_t>(cap));
    if (kept == static_cast<size_t>(cap) || encoded.compare(0, kept, cut, kept) != 0 ||
        (kept < encoded.size() && (static_cast<unsigned char>(encoded[kept]) & 0xC0) == 0x80)) {
      std::abort();
    }
  }
  return 0;
}
