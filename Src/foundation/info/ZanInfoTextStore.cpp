#include "foundation/info/ZanInfoTextStore.h"

#include <cstring>

char* ZanInfoTextStore::Store(std::string_view text) {
  const size_t need = text.size() + 1;
  char* at = nullptr;
  if (need > kLargestBlock / 4) {
    // A long text gets a block of its own, kept before the block still being filled.
    auto own = std::make_unique_for_overwrite<char[]>(need);
    at = own.get();
    m_Blocks.insert(m_Blocks.empty() ? m_Blocks.end() : m_Blocks.end() - 1, std::move(own));
  } else {
    if (m_Blocks.empty() || m_nBlockSize - m_nUsed < need) {
      m_nBlockSize = m_nBlockSize == 0 ? kFirstBlock : std::min(m_nBlockSize * 2, kLargestBlock);
      m_Blocks.push_back(std::make_unique_for_overwrite<char[]>(m_nBlockSize));
      m_nUsed = 0;
    }
    at = m_Blocks.back().get() + m_nUsed;
    m_nUsed += need;
  }
  if (!text.empty()) {
    std::memcpy(at, text.data(), text.size());
  }
  at[text.size()] = '\0';
  return at;
}
