/*
 * Manages the storage of a small text, moving it to the heap on the first request above the inline
 * capacity.
 */
#include "foundation/string/ZanSmallText.h"

#include <cstring>
#include <new>

ZanSmallText::~ZanSmallText() { delete[] m_pHeap; }

bool ZanSmallText::Reserve(int32_t length) {
  if (length < 0) {
    return false;
  }
  if (length <= m_nCapacity) {
    return true;
  }
  char* heap = new (std::nothrow) char[static_cast<size_t>(length) + 1];
  if (heap == nullptr) {
    return false;
  }
  const char* old = GetText();
  const size_t keep = strnlen(old, static_cast<size_t>(m_nCapacity));
  std::memcpy(heap, old, keep);
  heap[keep] = '\0';
  // The text may live in this very block, so it must be copied out before the delete.
  delete[] m_pHeap;
  m_pHeap = heap;
  m_nCapacity = length;
  return true;
}
