#pragma once

#include <cstdint>

#include "foundation/object/ZanObject.h"

// One powerup: what the player owns of it, its strength at the progress reached, and the time
// left of its running effect.
class CPowerup : public CZanObject {
public:
  enum Kind : int32_t { kNone = 0, kSingle = 1, kTime = 2, kProfit = 3 };
  static constexpr int32_t kMaxCount = 99;
  static constexpr int32_t kMaxLevel = 5;

  // The amount and duration (s) of kind at level; false for a level that kind never reaches.
  static bool LevelValues(int32_t kind, int32_t level, int32_t* amount, int32_t* duration);
  static int32_t PriceOf(int32_t kind);

  // Level, amount, duration and price from the unlock entries reached.
  void SetupForProgress();
  void Clear() { *this = CPowerup(); }

  int32_t m_nKind = kNone;
  int32_t m_nCount = 0;
  int32_t m_nLevel = 0;
  int32_t m_nAmount = 0;
  int32_t m_nDuration = 0;
  int32_t m_nPrice = 0;
  int32_t m_nRemaining = 0;
};
