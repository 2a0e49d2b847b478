/*
 * Measures the encoded text with ZanUtf8Size, then has GetUtf8 write it into the inline array or a
 * heap block. Each early return leaves the zeroed inline array in use, which reads as the empty
 * text.
 */
#include "foundation/string/ZanUtf8Buffer.h"

#include <cstring>
#include <new>

#include "foundation/string/ZanString.h"
#include "foundation/string/ZanStringUtf.h"

ZanUtf8Buffer::ZanUtf8Buffer(const CZanString* text) {
  if (text == nullptr || text->GetLength() == 0) {
    return;
  }
  const int64_t bytes = ZanUtf8Size(text->GetBuffer(), text->GetLength());
  // The upper bound keeps bytes + 1 within int32_t.
  if (bytes <= 0 || bytes >= INT32_MAX) {
    return;
  }
  const auto size = static_cast<int32_t>(bytes + 1);
  char* out = m_szInline;
  if (bytes > kInlineLength) {
    m_pHeap = new (std::nothrow) char[static_cast<size_t>(size)];
    if (m_pHeap == nullptr) {
      return;
    }
    out = m_pHeap;
  }
  text->GetUtf8(out, size);
  m_nLength = static_cast<int32_t>(std::strlen(out));
}

ZanUtf8Buffer::~ZanUtf8Buffer() { delete[] m_pHeap; }
