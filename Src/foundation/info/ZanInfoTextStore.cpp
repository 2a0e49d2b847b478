/*
 * Copies texts into large blocks by moving a fill mark forward: Store asks Reserve for the size
 * plus one byte for the NUL. Once a block is being filled it stays last in m_Blocks, since
 * m_nBlockSize and m_nUsed describe that one alone.
 */
#include "foundation/info/ZanInfoTextStore.h"

#include <algorithm>
#include <cstring>

char* ZanInfoTextStore::Store(std::string_view text) {
  const size_t need = text.size() + 1;
  char* at = Reserve(need);
  if (!text.empty()) {
    std::memcpy(at, text.data(), text.size());
  }
  at[text.size()] = '\0';
  return at;
}

char* ZanInfoTextStore::Reserve(size_t need) {
  if (!m_Blocks.empty() && m_nBlockSize - m_nUsed >= need) {
    char* at = m_Blocks.back().get() + m_nUsed;
    m_nUsed += need;
    return at;
  }
  const size_t next = m_nBlockSize == 0 ? kFirstBlock : std::min(m_nBlockSize * 2, kLargestBlock);
  // With a 1024-byte block, the next is 2048, so 3000 bytes get their own block and filling
  // continues where it was.
  if (need > kLargestBlock / 4 || need > next) {
    return OwnBlock(need);
  }
  m_nBlockSize = next;
  m_Blocks.push_back(std::make_unique_for_overwrite<char[]>(m_nBlockSize));
  m_nUsed = need;
  return m_Blocks.back().get();
}

char* ZanInfoTextStore::OwnBlock(size_t need) {
  // Kept before the block still being filled, which stays the last one.
  auto own = std::make_unique_for_overwrite<char[]>(need);
  char* at = own.get();
  m_Blocks.insert(m_Blocks.empty() ? m_Blocks.end() : m_Blocks.end() - 1, std::move(own));
  return at;
}
