#pragma once

#include <cstdint>
#include <cstdio>

#include "foundation/object/ZanObject.h"

class CZanStringLocalizer;
class CZanNamedVars;

// The engine's string: UTF-32 code points in a heap buffer that is always terminated by a 0 cell
// while it exists. Capacity grows in steps of 64 cells; "no buffer" (capacity 0) differs from
// "empty". Ranges are inclusive (from, to); a to at or past the end, usually kZanEnd, means the
// last code point; a position at or past the length means the end. Comparisons give 0, 1 (this
// orders after), -1, or kZanCompareInvalid. A null localizer means g_LocalizerEnglish.
class CZanString : public CZanObject {
public:
  constexpr CZanString() = default;
  // Empty, with a first reservation of reserve + 1 cells.
  explicit CZanString(int32_t reserve);
  // A copy with a buffer of its own; a null source gives an empty string.
  explicit CZanString(const CZanString* src);
  CZanString(const CZanString& src);
  // Decodes NUL-terminated UTF-8; null or invalid text gives an empty string.
  explicit CZanString(const char* utf8);
  CZanString& operator=(const CZanString& src);
  ~CZanString() override;

  ZAN_DECLARE_CLASS_NAME();
  CZanString* ToString(CZanString* out, bool clearFirst) override;
  // Sum of the code points, wrapping at 32 bits.
  uint32_t GetHash() override;
  // Compares with the other object's text form.
  int32_t Compare(CZanObject* other) override;

  int32_t CompareUtf8(const char* text, int32_t from, int32_t to, int32_t offset) const;
  int32_t CompareRange(const CZanString* other, int32_t from, int32_t to, int32_t offset) const;
  int32_t CompareNoCaseUtf8(const char* text, int32_t from, int32_t to, int32_t offset,
                            CZanStringLocalizer* localizer = nullptr) const;
  int32_t CompareNoCase(const CZanString* other, int32_t from, int32_t to, int32_t offset,
                        CZanStringLocalizer* localizer = nullptr) const;
  bool UpperCase(int32_t from, int32_t to, CZanStringLocalizer* localizer = nullptr);
  bool LowerCase(int32_t from, int32_t to, CZanStringLocalizer* localizer = nullptr);

  // Inserts decoded UTF-8; invalid text is dropped whole. False when nothing could be inserted
  // because the text was invalid or memory ran out (empty text succeeds and inserts nothing).
  bool InsertUtf8(const char* text, int32_t pos);
  // Inserts src's range at pos; returns the new length, the source length when the range was
  // empty, 0 for a null or empty source or when memory runs out. src may be this string.
  int32_t Insert(const CZanString* src, int32_t pos, int32_t from, int32_t to);
  bool AppendChar(char32_t codePoint);
  // Inserts a range of 8-bit text, one code point per byte; results as Insert.
  int32_t InsertLatin1(const char* text, int32_t pos, int32_t from, int32_t to);
  // Removes the part of from..to that lies inside the text; a range past the end removes nothing.
  void Delete(int32_t from, int32_t to);
  bool SetUtf8(const char* text);
  int32_t Set(const CZanString* src);
  // Copies a range into out (returned) or into a new heap string the caller owns; null when the
  // range is empty or memory runs out.
  CZanString* Substring(int32_t from, int32_t to, CZanString* out) const;
  void Fill(char32_t codePoint, int32_t from, int32_t to);
  // Copies src places from..to to places offset + j; returns the count copied. Places before 0 are
  // skipped; growing past the end fills any gap with spaces; src may be this string.
  int32_t Overlay(const CZanString* src, int32_t from, int32_t to, int32_t offset, bool noGrow);
  int32_t CountChar(char32_t codePoint, int32_t from, int32_t to) const;
  int32_t ReplaceChar(char32_t find, char32_t with, int32_t from, int32_t to);
  int32_t FindChar(char32_t codePoint, int32_t from, int32_t to) const;
  int32_t ReverseFindChar(char32_t codePoint, int32_t start, int32_t stop) const;
  int32_t FindUtf8(const char* text, int32_t from, int32_t to) const;
  int32_t Find(const CZanString* sub, int32_t from, int32_t to) const;
  int32_t GetLength() const { return m_nLength; }

  // C-buffer forms; size counts bytes including the terminator, and text is only ever cut at a
  // UTF-8 sequence boundary. Each returns buf (null for GetUtf8 with a null buf or size < 1).
  char* AppendUtf8To(char* buf, int32_t size) const;
  char* GetUtf8(char* buf, int32_t size) const;
  char* AppendLatin1To(char* buf, int32_t size) const;
  char* GetLatin1(char* buf, int32_t size) const;

  // The code point at index, or 0 outside the text.
  char32_t GetAt(int32_t index) const;
  char32_t* GetBuffer() { return m_pBuffer; }
  const char32_t* GetBuffer() const { return m_pBuffer; }
  int32_t GetCapacity() const { return m_nCapacity; }

  // Expands format with the named variables and inserts the result at pos.
  bool InsertFormattedUtf8(const char* format, CZanNamedVars* vars, int32_t pos,
                           CZanStringLocalizer* localizer = nullptr);
  bool InsertFormatted(const CZanString* format, CZanNamedVars* vars, int32_t pos,
                       CZanStringLocalizer* localizer = nullptr);
  bool InsertInt32(int32_t value, int32_t pos);

  // Decimal parsing in the "C" locale, clamped to the target range; no digits give 0.
  uint8_t ToUInt8() const;
  int32_t ToInt32() const;
  float ToFloat() const;
  double ToDouble() const;
  int64_t ToInt64() const;

  // Length 0, buffer kept.
  void Clear();
  bool ToUtf8(char* buf, int32_t size) const;
  bool ToUtf16(char16_t* buf, int32_t size) const;
  bool WriteUtf32(FILE* file, uint32_t* written, char32_t terminator, bool writeTerminator) const;
  bool WriteUtf8(FILE* file, uint32_t* written) const;
  bool WriteUtf8(FILE* file, uint32_t* written, char terminator, bool writeTerminator) const;
  // Length 0, capacity 0, buffer freed.
  void FreeBuffer();
  // Sets the capacity to count rounded up to 64 cells; fails, changing nothing, when the text and
  // its terminator would not fit or memory runs out. Can shrink.
  bool Reserve(int32_t count);

private:
  int32_t m_nLength = 0;
  int32_t m_nCapacity = 0;
  char32_t* m_pBuffer = nullptr;
};

// The same string with a case-blind hash and comparison (ASCII); the key type of name maps.
class CZanStringIgnoreCase : public CZanString {
public:
  using CZanString::CZanString;
  CZanStringIgnoreCase() = default;

  ZAN_DECLARE_CLASS_NAME();
  uint32_t GetHash() override;
  int32_t Compare(CZanObject* other) override;
};

// Conversions between the UTF forms. n counts output units including the terminator, which always
// stays 0; the output is zero-filled first. True only when the whole text was converted.
bool Utf8ToUtf32(char32_t* out, const char* text, int32_t n);
bool Utf8ToUtf16(char16_t* out, const char* text, int32_t n);
bool Utf32ToUtf8(const char32_t* text, char* out, int32_t n);
bool Utf32ToUtf16(const char32_t* text, char16_t* out, int32_t n);
