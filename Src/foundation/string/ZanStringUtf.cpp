/*
 * Converts text between UTF-8, UTF-16 and UTF-32. DecodeSequence and EncodeSequence handle one
 * code point each, and the routines around them deal with room, termination and refusals. Those
 * that take a buffer of n cells zero-fill it first and keep the last cell free, so even a failed
 * conversion leaves a terminated prefix. ZanEncodeUtf8 neither terminates its output nor looks for
 * surrogates, so its caller has to do both, as Utf32ToUtf8 does.
 */
#include "foundation/string/ZanStringUtf.h"

#include <algorithm>

#include "foundation/string/ZanString.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Decodes the sequence at p into codePoint and moves p past it; false for an illegal or truncated
// sequence. Stops at the first byte that is not a continuation, so it never reads past the NUL.
bool DecodeSequence(const unsigned char*& p, char32_t& codePoint) {
  const unsigned lead = p[0];
  if (lead < 0x80) {
    codePoint = lead;
    ++p;
    return true;
  }
  // 0x80..0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong forms, and leads
  // above 0xF4 lie beyond U+10FFFF.
  if (lead < 0xC2 || lead > 0xF4) {
    return false;
  }
  const int extra = lead < 0xE0 ? 1 : (lead < 0xF0 ? 2 : 3);
  const unsigned second = p[1];
  // After 0xE0 or 0xF0 a low second byte would be an overlong form; after 0xF4 a high one would
  // pass U+10FFFF.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second > 0x8F)) {
    return false;
  }
  // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes. E2 82 AC
  // gives 0x2, then 0x82, then 0x20AC.
  char32_t value = lead & (0x3Fu >> extra);
  for (int i = 1; i <= extra; ++i) {
    const unsigned next = p[i];
    if ((next & 0xC0) != 0x80) {
      return false;
    }
    value = (value << 6) | (next & 0x3F);
  }
  // p moves only on success, so after a refusal it still points at the lead byte.
  codePoint = value;
  p += extra + 1;
  return true;
}

// Writes one code point's sequence (length from ZanUtf8Length) at out.
void EncodeSequence(char32_t c, int32_t length, char* out) {
  auto byte = [](unsigned v) { return static_cast<char>(static_cast<unsigned char>(v)); };
  switch (length) {
    case 1:
      out[0] = byte(c);
      break;
    case 2:
      out[0] = byte(0xC0 | (c >> 6));
      out[1] = byte(0x80 | (c & 0x3F));
      break;
    case 3:
      out[0] = byte(0xE0 | ((c >> 12) & 0x0F));
      out[1] = byte(0x80 | ((c >> 6) & 0x3F));
      out[2] = byte(0x80 | (c & 0x3F));
      break;
    // Meant for length 4, but the 0 that ZanUtf8Length gives a surrogate would land here too, so
    // surrogates must be refused beforehand.
    default:
      out[0] = byte(0xF0 | (c >> 18));
      out[1] = byte(0x80 | ((c >> 12) & 0x3F));
      out[2] = byte(0x80 | ((c >> 6) & 0x3F));
      out[3] = byte(0x80 | (c & 0x3F));
      break;
  }
}

}  // namespace

int32_t ZanDecodeUtf8(char32_t* out, const char* text, int32_t n) {
  if (out == nullptr || n < 1) {
    return -1;
  }
  std::fill(out, out + n, char32_t{0});
  if (text == nullptr) {
    return -1;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  int32_t count = 0;
  while (*p != 0) {
    // One cell stays reserved for the terminator: with n = 4, "abc" fits and "abcd" fails after
    // three code points.
    if (n - count <= 1) {
      return -1;
    }
    if (*p < 0x80) {
      out[count++] = *p++;
      continue;
    }
    char32_t codePoint = 0;
    if (!DecodeSequence(p, codePoint)) {
      return -1;
    }
    out[count++] = codePoint;
  }
  return count;
}

int32_t ZanUtf8Length(char32_t c) {
  if (IsSurrogate(c)) {
    return 0;
  }
  if (c < 0x80) {
    return 1;
  }
  if (c < 0x800) {
    return 2;
  }
  if (c < 0x10000) {
    return 3;
  }
  // Four bytes carry 21 bits, so 0x1FFFFF is the last value that fits; 3 is the length of the
  // U+FFFD that ZanEncodeUtf8 writes instead.
  return c < 0x200000 ? 4 : 3;
}

int64_t ZanUtf8Size(const char32_t* text, int32_t count) {
  // Branch-free so that the compiler can vectorise the common all-ASCII case.
  int64_t size = 0;
  bool surrogate = false;
  for (int32_t i = 0; i < count; ++i) {
    const char32_t c = text[i];
    surrogate |= IsSurrogate(c);
    // Each threshold passed adds a byte: U+20AC counts 1 + 1 + 1 = 3 and U+1F600 counts 4. The sum
    // has to agree with ZanUtf8Length.
    size += 1 + (c >= 0x80) + (c >= 0x800) + (c >= 0x10000 && c < 0x200000);
  }
  return surrogate ? -1 : size;
}

int64_t ZanEncodeUtf8(const char32_t* text, int32_t count, char* out, int64_t room) {
  int64_t used = 0;
  for (int32_t i = 0; i < count; ++i) {
    const char32_t c = text[i] < 0x200000 ? text[i] : kReplacement;
    // An ASCII character without room falls through to the length check below, which ends the
    // loop.
    if (c < 0x80 && used < room) {
      out[used++] = static_cast<char>(c);
      continue;
    }
    const int32_t length = ZanUtf8Length(c);
    if (used + length > room) {
      break;
    }
    EncodeSequence(c, length, out + used);
    used += length;
  }
  return used;
}

bool Utf8ToUtf32(char32_t* out, const char* text, int32_t n) {
  return ZanDecodeUtf8(out, text, n) >= 0;
}

bool Utf8ToUtf16(char16_t* out, const char* text, int32_t n) {
  if (out == nullptr || n < 1) {
    return false;
  }
  std::fill(out, out + n, char16_t{0});
  if (text == nullptr) {
    return false;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  int32_t used = 0;
  while (*p != 0) {
    char32_t c = 0;
    // DecodeSequence lets three-byte surrogates through, so they are refused here, where they
    // could pass for halves of a pair.
    if (n - used <= 1 || !DecodeSequence(p, c) || IsSurrogate(c)) {
      return false;
    }
    if (c <= 0xFFFF) {
      out[used++] = static_cast<char16_t>(c);
      continue;
    }
    if (n - used < 3) {
      return false;
    }
    // U+1F600 less 0x10000 is 0xF600, giving 0xD83D and 0xDE00. The low half can use c itself
    // because 0x10000 has no bits in the lowest ten.
    out[used++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    out[used++] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
  return true;
}

bool Utf32ToUtf8(const char32_t* text, char* out, int32_t n) {
  if (out == nullptr || n < 1) {
    return false;
  }
  std::fill(out, out + n, '\0');
  if (text == nullptr) {
    return false;
  }
  // Sequences are written whole or not at all, so writing nothing means the buffer filled up.
  const int64_t room = static_cast<int64_t>(n) - 1;
  int64_t written = 0;
  for (const char32_t* p = text; *p != 0; ++p) {
    if (IsSurrogate(*p)) {
      return false;
    }
    const int64_t step = ZanEncodeUtf8(p, 1, out + written, room - written);
    if (step == 0) {
      return false;
    }
    written += step;
  }
  return true;
}

bool Utf32ToUtf16(const char32_t* text, char16_t* out, int32_t n) {
  if (out == nullptr || n < 1) {
    return false;
  }
  std::fill(out, out + n, char16_t{0});
  if (text == nullptr) {
    return false;
  }
  bool skipped = false;
  int32_t used = 0;
  const char32_t* p = text;
  for (; *p != 0 && n - used > 1; ++p) {
    const char32_t c = *p;
    if (IsSurrogate(c)) {
      return false;
    }
    if (c <= 0xFFFF) {
      out[used++] = static_cast<char16_t>(c);
    } else if (c <= 0x10FFFF) {
      if (n - used < 3) {
        return false;
      }
      out[used++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out[used++] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      // Values above U+10FFFF have no UTF-16 form; they are left out and the rest is still
      // converted, but the result becomes false.
      skipped = true;
    }
  }
  // The loop also ends when the buffer is full, and then text remaining at p means failure.
  return *p == 0 && !skipped;
}
