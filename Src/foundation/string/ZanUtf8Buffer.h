#pragma once

#include <cstdint>

class CZanString;

// The UTF-8 form of a string, held inline when it fits in 255 bytes and on the heap otherwise.
// The buffer is sized by the encoded bytes, not the code points, so no text is ever cut.
class ZanUtf8Buffer {
public:
  static constexpr int32_t kInlineLength = 255;

  // A null string, one holding a surrogate (which has no UTF-8 form) or a failed allocation
  // gives the empty text.
  explicit ZanUtf8Buffer(const CZanString* text);
  ZanUtf8Buffer(const ZanUtf8Buffer&) = delete;
  ZanUtf8Buffer& operator=(const ZanUtf8Buffer&) = delete;
  ~ZanUtf8Buffer();

  const char* GetText() const { return m_pHeap != nullptr ? m_pHeap : m_szInline; }
  // Bytes before the NUL.
  int32_t GetLength() const { return m_nLength; }

private:
  char m_szInline[kInlineLength + 1] = {};
  char* m_pHeap = nullptr;
  int32_t m_nLength = 0;
};
