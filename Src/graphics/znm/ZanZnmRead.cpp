/*
 * Turns the bytes of a script into lines, words and typed arguments. ReadLine cuts out one line
 * without its comment, ReadToken takes the next word from it, and the typed readers convert one or
 * more words. They all advance pos as they go, even over a word that turns out not to fit, so a
 * failed optional argument cannot be tried again as the next one. The typed readers store a result
 * only on success, which lets callers preset defaults. A line holds fewer than kLineCapacity
 * characters, so a token buffer of that size is enough.
 */
#include <climits>
#include <cstring>
#include <utility>

#include "foundation/string/ZanAsciiCase.h"
#include "graphics/znm/ZanZnm.h"

namespace ZanZnm {

namespace {

// A zero byte counts as a line end, so it never gets into the middle of a line.
bool IsBreak(uint8_t c) { return c == '\r' || c == '\n' || c == '\0'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSpace(uint8_t c) { return c == ' ' || c == '\t' || IsBreak(c); }

void SkipSpace(const uint8_t* data, size_t size, size_t* pos) {
  while (*pos < size && IsSpace(data[*pos])) {
    ++*pos;
  }
}

// Goes on past the line's end to the first character of the next line that is not blank; ReadLine
// relies on that after a comment.
void SkipRestOfLine(const uint8_t* data, size_t size, size_t* pos) {
  while (*pos < size && !IsBreak(data[*pos])) {
    ++*pos;
  }
  SkipSpace(data, size, pos);
}

int32_t Clamp255(int32_t v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

struct Keyword {
  const char* name;
  int32_t value;
};

constexpr Keyword kOverflows[] = {{"COLOR", 1}, {"BACKGROUND", 2}, {"TRANSPARENT", 3},
                                  {"WRAP", 4},  {"REPEAT", 5},     {"MIRROR", 6}};

constexpr Keyword kInterpolations[] = {
    {"NEAREST_NEIGHBOUR", 1}, {"BILINEAR", 2},   {"BSPLINE", 3},   {"BICUBIC", 4},
    {"BICUBIC2", 5},          {"LANCZOS", 6},    {"BOX", 7},       {"HERMITE", 8},
    {"HAMMING", 9},           {"SINC", 10},      {"BLACKMAN", 11}, {"BESSEL", 12},
    {"GAUSSIAN", 13},         {"QUADRATIC", 14}, {"MITCHELL", 15}, {"CATROM", 16}};

template <size_t N>
bool ReadKeyword(const char* line, size_t* pos, const Keyword (&table)[N], int32_t* value) {
  char token[kLineCapacity];
  if (!ReadToken(line, pos, token)) {
    return false;
  }
  for (const Keyword& k : table) {
    if (ZanAsciiEqualNoCase(token, k.name)) {
      *value = k.value;
      return true;
    }
  }
  return false;
}

}  // namespace

// Answers whether any data is left after the line.
bool SkipLine(const uint8_t* data, size_t size, size_t* pos) {
  while (*pos < size && !IsBreak(data[*pos])) {
    ++*pos;
  }
  while (*pos < size && IsBreak(data[*pos])) {
    ++*pos;
  }
  return *pos < size;
}

// Blank lines and lines with only a comment are passed over, so false means the data is used up. A
// line that fills the buffer is cut there, and its rest comes back as the next line.
bool ReadLine(const uint8_t* data, size_t size, size_t* pos, char* line) {
  SkipSpace(data, size, pos);
  size_t length = 0;
  bool sawBackslash = false;
  while (*pos < size && length < kLineCapacity - 1 && !IsBreak(data[*pos])) {
    const char c = static_cast<char>(data[*pos]);
    // A backslash anywhere earlier on the line turns off comments for the rest of it.
    if (c == '#' && !sawBackslash) {
      SkipRestOfLine(data, size, pos);
      // The position is already at the next line here. Text before the comment makes a finished
      // line; without any, reading carries on with that next line.
      if (length > 0) {
        break;
      }
      continue;
    }
    sawBackslash = sawBackslash || c == '\\';
    line[length++] = c;
    ++*pos;
  }
  line[length] = '\0';
  return length > 0;
}

// Quotes hold blanks together and a backslash takes the next character as it is: "a b" 5 gives the
// word a b and then 5. A closing quote ends the word even when more follows directly, and an empty
// pair of quotes is a valid empty word.
bool ReadToken(const char* line, size_t* pos, char* token) {
  while (IsBlank(line[*pos])) {
    ++*pos;
  }
  if (line[*pos] == '\0') {
    return false;
  }
  size_t length = 0;
  bool quoted = false;
  while (line[*pos] != '\0') {
    const char c = line[(*pos)++];
    if (c == '\\') {
      if (line[*pos] != '\0') {
        token[length++] = line[(*pos)++];
      }
    } else if (c == '"') {
      if (quoted) {
        break;
      }
      quoted = true;
    } else if (IsBlank(c) && !quoted) {
      break;
    } else {
      token[length++] = c;
    }
  }
  token[length] = '\0';
  return true;
}

// Stops at the first character that is not a digit: 12abc gives 12, and a word without leading
// digits gives 0.
int32_t ParseInt(const char* token) {
  const char* p = token;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) {
    ++p;
  }
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') {
    ++p;
  }
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // The cap is one above INT32_MAX, so its negative is exactly INT32_MIN. Thus -3000000000 gives
    // -2147483648, and the last line brings 3000000000 down to 2147483647.
    if (value > int64_t{INT32_MAX} + 1) {
      value = int64_t{INT32_MAX} + 1;
    }
  }
  value = negative ? -value : value;
  return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

// Fails only when no word is left; a word that is not a number reads as 0.
bool ReadInt(const char* line, size_t* pos, int32_t* value) {
  char token[kLineCapacity];
  if (!ReadToken(line, pos, token)) {
    return false;
  }
  *value = ParseInt(token);
  return true;
}

bool ReadByte(const char* line, size_t* pos, uint8_t* value) {
  int32_t v = 0;
  if (!ReadInt(line, pos, &v)) {
    return false;
  }
  *value = static_cast<uint8_t>(Clamp255(v));
  return true;
}

// Accepts just true and false in any case. Other words, such as 1, fail and are used up.
bool ReadBool(const char* line, size_t* pos, bool* value) {
  char token[kLineCapacity];
  if (!ReadToken(line, pos, token)) {
    return false;
  }
  if (ZanAsciiEqualNoCase(token, "true") || ZanAsciiEqualNoCase(token, "false")) {
    *value = ZanAsciiEqualNoCase(token, "true");
    return true;
  }
  return false;
}

bool ReadRgb(const char* line, size_t* pos, int32_t* red, int32_t* green, int32_t* blue) {
  int32_t v[3] = {};
  for (int32_t& c : v) {
    if (!ReadInt(line, pos, &c)) {
      return false;
    }
    c = Clamp255(c);
  }
  *red = v[0];
  *green = v[1];
  *blue = v[2];
  return true;
}

bool ReadRgbBytes(const char* line, size_t* pos, uint8_t* red, uint8_t* green, uint8_t* blue) {
  int32_t r = 0;
  int32_t g = 0;
  int32_t b = 0;
  if (!ReadRgb(line, pos, &r, &g, &b)) {
    return false;
  }
  *red = static_cast<uint8_t>(r);
  *green = static_cast<uint8_t>(g);
  *blue = static_cast<uint8_t>(b);
  return true;
}

bool ReadRect(const char* line, size_t* pos, int32_t maxX, int32_t maxY, int32_t* x1, int32_t* y1,
              int32_t* x2, int32_t* y2) {
  int32_t v[4] = {};
  for (int32_t& c : v) {
    if (!ReadInt(line, pos, &c)) {
      return false;
    }
  }
  // Corners may come in any order. They are sorted first, as only the low ends are raised to 0 and
  // only the high ends cut to the maximum. A rectangle wholly outside comes back reversed: 120 to
  // 150 with maxX 99 gives 120 to 99, which callers must treat as empty.
  if (v[2] < v[0]) {
    std::swap(v[0], v[2]);
  }
  if (v[3] < v[1]) {
    std::swap(v[1], v[3]);
  }
  *x1 = v[0] < 0 ? 0 : v[0];
  *y1 = v[1] < 0 ? 0 : v[1];
  *x2 = v[2] > maxX ? maxX : v[2];
  *y2 = v[3] > maxY ? maxY : v[3];
  return true;
}

bool ReadOverflow(const char* line, size_t* pos, int32_t* value) {
  return ReadKeyword(line, pos, kOverflows, value);
}

bool ReadInterpolation(const char* line, size_t* pos, int32_t* value) {
  return ReadKeyword(line, pos, kInterpolations, value);
}

}  // namespace ZanZnm
