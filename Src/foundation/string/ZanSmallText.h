#pragma once

#include <cstdint>

// A text buffer that lives inline while it is small (up to 127 bytes and a NUL) and moves to the
// heap when more is reserved.
class ZanSmallText {
public:
  static constexpr int32_t kInlineCapacity = 127;

  ZanSmallText() = default;
  ZanSmallText(const ZanSmallText&) = delete;
  ZanSmallText& operator=(const ZanSmallText&) = delete;
  ~ZanSmallText();

  // Makes room for length bytes and a NUL, keeping the text; false when memory runs out or
  // length is negative.
  bool Reserve(int32_t length);

  char* GetBuffer() { return m_pHeap != nullptr ? m_pHeap : m_szInline; }
  const char* GetText() const { return m_pHeap != nullptr ? m_pHeap : m_szInline; }
  // Bytes the buffer holds before its NUL.
  int32_t GetCapacity() const { return m_nCapacity; }

private:
  char m_szInline[kInlineCapacity + 1] = {};
  char* m_pHeap = nullptr;
  int32_t m_nCapacity = kInlineCapacity;
};
