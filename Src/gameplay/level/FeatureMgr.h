#pragma once

#include <array>
#include <cstdint>

// The player's progress level and the table of unlock levels that switch features, HUD items,
// bonus tiers, powerup strengths and destinations on as it grows; one set of values per mode.
class CFeatureMgr {
public:
  static constexpr int32_t kUnlockCount = 256;
  // Entries the game consults by number.
  static constexpr int32_t kEntrySpecialOrders = 20;
  static constexpr int32_t kEntryShopAndSingle = 56;
  // Bonus kinds of GetBonusValue.
  static constexpr int32_t kBonusTouch = 0;
  static constexpr int32_t kBonusCompartment = 1;
  static constexpr int32_t kBonusPerfectShip = 2;
  static constexpr int32_t kBonusCargoGoal = 3;
  static constexpr int32_t kBonusShapeGoal = 4;

  void SetDeliveryDefaults();
  void SetRelaxDefaults();
  // The defaults of g_PlayMode: Delivery for 0, Relax otherwise.
  void SetModeDefaults();
  // Play termination: progress level and every entry 0.
  void Clear();

  int32_t GetProgressLevel() const { return m_nProgressLevel; }
  void SetProgressLevel(int32_t level) { m_nProgressLevel = level; }
  // unlock[index] for 0..255, 0 outside.
  int32_t GetUnlockLevel(int32_t index) const;
  void SetUnlockLevel(int32_t index, int32_t level);
  // Non-zero and at or below the progress level.
  bool IsReached(int32_t index) const;
  // HUD items 1..10; false for other ids.
  bool IsFeatureUnlocked(int32_t itemId) const;
  // The highest of a kind's five tiers that is reached, 0 when none (kinds 0..4).
  int32_t GetBonusTier(int32_t kind) const;
  int32_t GetBonusValue(int32_t kind) const;
  // Goal type 2 (shape) and 3 (cargo); 0 for the others.
  int32_t GetGoalBonus(int32_t goalType) const;
  // Placement kinds 1..5: the touch bonus with its streak growth, then the other four kinds.
  int32_t GetPlacementBonus(int32_t kind, int32_t streak) const;
  int32_t GetTouchStreakGrowth(int32_t n) const;
  // Times the running profit multiplier (at least 1).
  int32_t GetPerfectShipBonus() const;

  // The progress level only; Load then fills the table of the current mode again.
  uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);

private:
  int32_t m_nProgressLevel = 0;
  std::array<int32_t, kUnlockCount> m_Unlock{};
};

extern CFeatureMgr g_FeatureMgr;
