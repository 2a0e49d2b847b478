#pragma once

#include <cstdint>

// lo + ZanRand() % (hi - lo + 1), the span computed without overflow. The whole 32-bit range
// picks lo or hi by one random bit; an empty range (hi below lo) gives lo. Spans above 32768
// reach only their first 32768 values, as the generator gives no more.
int32_t RandomRange(int32_t lo, int32_t hi);

// A deck of the integers lo..hi, drawn without repetition until every one has come up.
class ZanRandomBag {
public:
  static constexpr int32_t kMaxCount = 4096;

  // Zeroes the values, the flags and the range.
  void Clear();
  // Note the order: hi first. False, changing nothing, when hi is below lo or the range holds
  // more than 4096 values.
  bool Init(int32_t hi, int32_t lo);
  // A value not drawn since the last round began. When all have been drawn: the fallback, or
  // with refill a draw from a fresh round. An empty bag gives the fallback.
  int32_t Draw(int32_t fallback, bool refill);

  int32_t GetLo() const { return m_nLo; }
  int32_t GetHi() const { return m_nHi; }
  int32_t GetCount() const { return m_nCount; }

private:
  // The first unused entry at or after i, wrapping; -1 when every entry is used.
  int32_t FindUnused(int32_t i) const;

  int32_t m_anValues[kMaxCount] = {};
  uint8_t m_abUsed[kMaxCount] = {};
  int32_t m_nLo = 0;
  int32_t m_nHi = 0;
  int32_t m_nCount = 0;
};
