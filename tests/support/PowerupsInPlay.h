#pragma once

#include <cstdint>

#include "gameplay/powerup/PowerupMgr.h"

// g_PowerupMgr enabled as a game at progress level 1 starts it (prices 100, 150 and 200, PROFIT
// doubling for 30 s), nothing bought; reset on destruction.
class PowerupsInPlay {
public:
  PowerupsInPlay() { g_PowerupMgr.Init(); }
  PowerupsInPlay(const PowerupsInPlay&) = delete;
  PowerupsInPlay& operator=(const PowerupsInPlay&) = delete;
  ~PowerupsInPlay() { g_PowerupMgr.Reset(); }

  // The record of kind 1..3 (1 SINGLE, 2 TIME, 3 PROFIT).
  CPowerup& operator[](int32_t kind) { return *g_PowerupMgr.GetPowerup(kind); }

  // PROFIT running with remainingMs left at the strength of its level (multiplier level + 1).
  void RunProfit(int32_t remainingMs, int32_t level = 1) {
    CPowerup& profit = (*this)[CPowerup::kProfit];
    profit.m_nLevel = level;
    CPowerup::LevelValues(CPowerup::kProfit, level, &profit.m_nAmount, &profit.m_nDuration);
    profit.m_nRemaining = remainingMs;
  }
};
