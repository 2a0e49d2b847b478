#include "foundation/string/ZanTextHelpers.h"

#include <cstring>
#include <string>

#include "foundation/string/ZanAsciiCase.h"

namespace {

// Only controls and the space count as blanks; every byte of 0x80 and above belongs to the text.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::string Trimmed(const char* text) {
  size_t begin = 0;
  size_t end = std::strlen(text);
  while (begin < end && IsBlank(text[begin])) {
    ++begin;
  }
  while (end > begin && IsBlank(text[end - 1])) {
    --end;
  }
  return std::string(text + begin, end - begin);
}

}  // namespace

void TrimCopy(int32_t length, const char* source, char* dest, int32_t destSize) {
  if (dest == nullptr || destSize < 1) {
    return;
  }
  int32_t begin = 0;
  int32_t end = (source == nullptr || length < 0) ? 0 : length;
  while (begin < end && IsBlank(source[begin])) {
    ++begin;
  }
  while (end > begin && IsBlank(source[end - 1])) {
    --end;
  }
  const int32_t count = (end - begin < destSize - 1) ? end - begin : destSize - 1;
  if (count > 0) {
    std::memcpy(dest, source + begin, static_cast<size_t>(count));
  }
  dest[count] = '\0';
}

int32_t CompareTrimmedNoCase(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) {
    return 0;
  }
  return ZanAsciiCompareNoCase(Trimmed(a), Trimmed(b));
}

int32_t CompareNoCaseCopy(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) {
    return 0;
  }
  return ZanAsciiCompareNoCase(a, b);
}

bool WildcardMatch(const char* pattern, const char* text) {
  if (pattern == nullptr || text == nullptr) {
    return false;
  }
  // Greedy scan that, on a mismatch, lets the most recent '*' swallow one more character. Only
  // the last star ever needs revisiting, which keeps the match free of exponential backtracking.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*text != '\0') {
    if (*pattern == '*') {
      star = pattern++;
      resume = text;
    } else if (*pattern != '\0' && (*pattern == '?' || *pattern == *text)) {
      ++pattern;
      ++text;
    } else if (star != nullptr) {
      pattern = star + 1;
      text = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') {
    ++pattern;
  }
  return *pattern == '\0';
}
