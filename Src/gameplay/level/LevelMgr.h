#pragma once

#include <cstdint>

// The current level's parameters (deadline, shipping goal, Relax ships, special order) and the
// level-end ratings. All divisions truncate toward zero.
class CLevelMgr {
public:
  static constexpr int32_t kMaxLevel = 999;
  static constexpr int32_t kSaveInts = 15;

  void Setup();
  void SetupDelivery();
  void SetupRelax();
  // The three ratings (each 10..100) and their sum.
  int32_t ComputeRatings();
  int32_t ComputeDestinationBonus();
  // The retry command's copies, and the next reset putting them back.
  void KeepForRetry();
  void RestoreForRetry();
  // The tween start: the three ratings and the int after them 0.
  void ClearRatings();

  int32_t GetTimeLimit() const { return m_nTimeLimit; }
  int32_t GetShippingGoal() const { return m_nShippingGoal; }

  uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  // Refuses a level outside 1..999, which no save holds.
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);

  int32_t m_nLevel = 1;
  int32_t m_nTimeLimit = 0;
  int32_t m_nShippingGoal = 0;
  int32_t m_nOrderSize = 0;
  int32_t m_nSpecialTarget = 0;
  int32_t m_nSpecialChance = 0;
  bool m_bSpecialOrderFlag = false;
  int32_t m_nSpecialShape = 0;
  int32_t m_nRelaxShips = 0;
  int32_t m_nTimeRating = 0;
  int32_t m_nShippingRating = 0;
  int32_t m_nEfficiencyRating = 0;
  int32_t m_nRetryOrderSize = 0;
  int32_t m_nRetrySpecialChance = 0;
  bool m_bRetrySpecialOrderFlag = false;
  int32_t m_nDestinationBonus = 0;

private:
  bool DecideSpecialOrder();
};

extern CLevelMgr g_LevelMgr;
