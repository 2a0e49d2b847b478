/*
 * Gives random integers from a range, singly or as a bag that does not repeat within a round. Init
 * lays out the values in order with their flags clear; Draw picks a random starting entry, takes
 * the first unused one from there and marks it.
 */
#include "foundation/util/ZanRandomBag.h"

#include <cstring>

#include "foundation/util/ZanRandom.h"

int32_t RandomRange(int32_t lo, int32_t hi) {
  const int64_t span = static_cast<int64_t>(hi) - lo + 1;
  if (span == (int64_t{1} << 32)) {
    return (ZanRand() & 1) != 0 ? hi : lo;
  }
  if (span <= 0) {
    return lo;
  }
  return static_cast<int32_t>(lo + ZanRand() % span);
}

void ZanRandomBag::Clear() {
  std::memset(m_anValues, 0, sizeof m_anValues);
  std::memset(m_abUsed, 0, sizeof m_abUsed);
  m_nLo = 0;
  m_nHi = 0;
  m_nCount = 0;
}

bool ZanRandomBag::Init(int32_t hi, int32_t lo) {
  const int64_t count = static_cast<int64_t>(hi) - lo + 1;
  if (count < 1 || count > kMaxCount) {
    return false;
  }
  m_nLo = lo;
  m_nHi = hi;
  m_nCount = static_cast<int32_t>(count);
  for (int32_t i = 0; i < m_nCount; ++i) {
    m_anValues[i] = lo + i;
  }
  std::memset(m_abUsed, 0, sizeof m_abUsed);
  return true;
}

int32_t ZanRandomBag::FindUnused(int32_t i) const {
  for (int32_t step = 0; step < m_nCount; ++step) {
    const int32_t j = (i + step) % m_nCount;
    if (m_abUsed[j] == 0) {
      return j;
    }
  }
  return -1;
}

int32_t ZanRandomBag::Draw(int32_t fallback, bool refill) {
  if (m_nCount < 1) {
    return fallback;
  }
  // Subtracting lo turns the drawn value into an index. For 5..8, a 7 gives index 2; if entries 2
  // and 3 are used, the search wraps to entry 0, value 5.
  int32_t i = FindUnused(RandomRange(m_nLo, m_nHi) - m_nLo);
  if (i < 0) {
    if (!refill) {
      return fallback;
    }
    std::memset(m_abUsed, 0, sizeof m_abUsed);
    // With the flags just cleared every entry is free, so no search is needed.
    i = RandomRange(m_nLo, m_nHi) - m_nLo;
  }
  m_abUsed[i] = 1;
  return m_anValues[i];
}
