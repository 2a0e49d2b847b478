#include "presentation/talker/TextCut.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "gameplay/common/SaveCursor.h"

namespace {

bool IsContinuation(char c) { return (static_cast<uint8_t>(c) & 0xC0) == 0x80; }

// The bytes the character that starts with this byte takes.
size_t SequenceLength(char lead) {
  const auto byte = static_cast<uint8_t>(lead);
  if (byte >= 0xF0) {
    return 4;
  }
  if (byte >= 0xE0) {
    return 3;
  }
  return byte >= 0xC0 ? 2 : 1;
}

// The length without the last character when its bytes are not all there.
size_t WithoutBrokenLast(const char* text, size_t n) {
  size_t lead = n;
  while (lead > 0 && IsContinuation(text[lead - 1])) {
    --lead;
  }
  if (lead == 0) {
    return n;
  }
  --lead;
  return SequenceLength(text[lead]) > n - lead ? lead : n;
}

// The length that ends on a whole character. Dropping one broken character can bare another
// (stray lead bytes in a row), so this repeats until the end holds; a second cut then changes
// nothing, which keeps a text saved, loaded and saved again alike.
size_t WholeCharacters(const char* text, size_t n) {
  for (;;) {
    const size_t kept = WithoutBrokenLast(text, n);
    if (kept == n) {
      return n;
    }
    n = kept;
  }
}

}  // namespace

void CopyTextCut(char* buffer, size_t capacity, const char* text, size_t length) {
  if (capacity == 0) {
    return;
  }
  size_t n = 0;
  while (n < length && n < capacity - 1 && text[n] != '\0') {
    ++n;
  }
  if (n == length || text[n] != '\0') {
    n = WholeCharacters(text, n);
  }
  std::memcpy(buffer, text, n);
  std::memset(buffer + n, 0, capacity - n);
}

void WriteText(SaveWriter& out, const char* text, size_t size) {
  std::vector<char> field(size);
  CopyTextCut(field.data(), size, text, std::strlen(text));
  out.Bytes(field.data(), size);
}

void ReadText(SaveReader& in, char* buffer, size_t capacity, size_t size) {
  std::vector<char> field(size);
  in.Bytes(field.data(), size);
  CopyTextCut(buffer, capacity, field.data(), size);
}
