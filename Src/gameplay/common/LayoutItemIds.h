#pragma once

#include <cstdint>

// The items of play's layout by id: the HUD's items 1 to 12 and the tween panels 13 to 20. The
// layout file's records, the action queue's show and hide actions and saved games carry the
// numbers; the feature unlocks of the HUD's items use the same ones.
enum LayoutItemId : int32_t {
  kItemScoreLevel = 1,
  kItemShipping = 2,
  kItemSpecialBonus = 3,
  kItemPowerupTime = 4,
  kItemPowerupSingle = 5,
  kItemPowerupMultiplier = 6,
  kItemDeadline = 7,
  kItemLaunch = 8,
  kItemMenu = 9,
  kItemMonitor = 10,
  kItemCounter = 11,
  kItemPoints = 12,
  kItemTweenTablet = 13,
  kItemTweenTokens = 14,
  kItemTweenMenu = 15,
  kItemTweenStart = 16,
  kItemTweenGameOver = 17,
  kItemTweenPowerup = 18,
  kItemTweenProgress = 19,
  kItemTweenRelax = 20,
};

inline constexpr int32_t kFirstHudItem = kItemScoreLevel;
inline constexpr int32_t kLastHudItem = kItemPoints;
inline constexpr int32_t kFirstTweenItem = kItemTweenTablet;
inline constexpr int32_t kLastTweenItem = kItemTweenRelax;
