#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstdlib>

#include "foundation/string/ZanString.h"

// Decimal text to numbers and back. The C runtime parsers run in the "C" locale, which is the
// only one this program ever uses, so the decimal point is always '.'.
namespace {

// The UTF-8 form cut to at most Bytes bytes (at a sequence boundary); empty when it fails.
template <int Bytes>
struct ParseBuffer {
  explicit ParseBuffer(const CZanString& s) { s.GetUtf8(text, Bytes + 1); }
  char text[Bytes + 1] = {};
};

// strtoll gives 64 bits on every platform, so 32-bit results are clamped here rather than wrapped.
int64_t ParseInteger(const char* text) { return std::strtoll(text, nullptr, 10); }

}  // namespace

bool CZanString::InsertInt32(int32_t value, int32_t pos) {
  char text[128];
  std::snprintf(text, sizeof(text), "%i", value);
  return InsertUtf8(text, pos);
}

uint8_t CZanString::ToUInt8() const {
  const ParseBuffer<62> buffer(*this);
  return static_cast<uint8_t>(std::clamp<int64_t>(ParseInteger(buffer.text), 0, 255));
}

int32_t CZanString::ToInt32() const {
  const ParseBuffer<62> buffer(*this);
  return static_cast<int32_t>(std::clamp<int64_t>(ParseInteger(buffer.text), INT32_MIN, INT32_MAX));
}

float CZanString::ToFloat() const {
  const ParseBuffer<126> buffer(*this);
  const double value = std::strtod(buffer.text, nullptr);
  // Written as comparisons so that a NaN passes through unchanged.
  if (value > FLT_MAX) {
    return FLT_MAX;
  }
  if (value < -FLT_MAX) {
    return -FLT_MAX;
  }
  return static_cast<float>(value);
}

double CZanString::ToDouble() const {
  const ParseBuffer<126> buffer(*this);
  return std::strtod(buffer.text, nullptr);
}

int64_t CZanString::ToInt64() const {
  const ParseBuffer<94> buffer(*this);
  return ParseInteger(buffer.text);
}
