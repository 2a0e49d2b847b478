/*
 * Keeps a table of unlock levels and decides from it, against the progress level, which features
 * and bonus tiers are on and what each bonus pays. A mode's defaults go into the table first;
 * IsReached then compares an entry with the progress level, GetBonusTier builds on that, and the
 * amounts build on the tier. Save writes just the progress level, so g_PlayMode must already be
 * right when Load refills the table.
 */
#include "gameplay/level/FeatureMgr.h"

#include <algorithm>
#include <limits>

#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/SaveCursor.h"
#include "gameplay/powerup/PowerupMgr.h"

CFeatureMgr g_FeatureMgr;

namespace {

struct UnlockRow {
  int32_t nEntry;
  int32_t nDelivery;
  int32_t nRelax;
};

// The balancing table: entry, Delivery level, Relax level (0 never).
constexpr UnlockRow kUnlockRows[] = {
    {1, 1, 1},      {2, 1, 1},      {3, 1, 1},      {4, 1, 1},       {5, 1, 0},
    {6, 1, 0},      {7, 4, 1},      {8, 1, 0},      {9, 1, 1},       {10, 1, 1},
    {11, 1, 1},     {12, 30, 0},    {13, 60, 0},    {14, 120, 0},    {15, 3, 0},
    {16, 8, 0},     {17, 14, 0},    {18, 34, 0},    {19, 58, 0},     {20, 5, 0},
    {21, 1, 0},     {22, 16, 0},    {23, 40, 0},    {24, 67, 0},     {25, 80, 0},
    {26, 1, 0},     {27, 18, 0},    {28, 38, 0},    {29, 72, 0},     {30, 98, 0},
    {31, 1, 1},     {32, 9, 0},     {33, 19, 0},    {34, 31, 0},     {35, 77, 0},
    {36, 1, 1},     {37, 11, 0},    {38, 25, 0},    {39, 56, 0},     {40, 75, 0},
    {41, 1, 1},     {42, 32, 0},    {43, 62, 0},    {44, 95, 0},     {45, 122, 0},
    {46, 10, 0},    {47, 27, 0},    {48, 53, 0},    {49, 69, 0},     {50, 93, 0},
    {51, 20, 0},    {52, 65, 0},    {53, 101, 0},   {54, 140, 0},    {55, 180, 0},
    {56, 4, 0},     {57, 29, 12},   {59, 750, 0},   {60, 1250, 0},   {61, 2500, 0},
    {62, 5000, 0},  {63, 7500, 0},  {64, 10000, 0}, {65, 42, 0},     {66, 81, 0},
    {67, 123, 0},   {68, 1, 1},     {69, 6, 5},     {70, 15, 10},    {71, 30, 15},
    {72, 100, 35},  {73, 60, 25},   {74, 150, 50},
};

// The first of each kind's five tier entries, by bonus kind.
constexpr int32_t kTierFirstEntry[] = {31, 36, 41, 21, 26};

// The row is the bonus kind and the column the tier minus one: kind 2 at tier 3 pays 3000.
constexpr int32_t kTierAmounts[5][5] = {
    {25, 50, 75, 125, 250},
    {250, 500, 750, 1000, 1500},
    {1000, 2000, 3000, 4000, 5000},
    {100, 250, 500, 1000, 2500},
    {250, 750, 1500, 5000, 10000},
};

// The unlock entry of HUD items 1..10.
constexpr int32_t kFeatureEntries[] = {1, 5, 20, 46, 56, 51, 8, 7, 4, 3};

// Streak growth per step by touch tier 0..5.
constexpr int32_t kStreakGrowth[] = {1, 5, 10, 15, 20, 25};

int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

void CFeatureMgr::SetDeliveryDefaults() {
  // Nothing is zeroed first, unlike in the Relax version, so an entry without a row, such as 58,
  // keeps the value it had.
  for (const UnlockRow& row : kUnlockRows) {
    m_Unlock[static_cast<size_t>(row.nEntry)] = row.nDelivery;
  }
}

void CFeatureMgr::SetRelaxDefaults() {
  m_Unlock.fill(0);
  for (const UnlockRow& row : kUnlockRows) {
    m_Unlock[static_cast<size_t>(row.nEntry)] = row.nRelax;
  }
}

void CFeatureMgr::SetModeDefaults() {
  if (g_PlayMode == kPlayModeDelivery) {
    SetDeliveryDefaults();
  } else {
    SetRelaxDefaults();
  }
}

void CFeatureMgr::Clear() {
  m_nProgressLevel = 0;
  m_Unlock.fill(0);
}

int32_t CFeatureMgr::GetUnlockLevel(int32_t index) const {
  return index >= 0 && index < kUnlockCount ? m_Unlock[static_cast<size_t>(index)] : 0;
}

void CFeatureMgr::SetUnlockLevel(int32_t index, int32_t level) {
  if (index >= 0 && index < kUnlockCount) {
    m_Unlock[static_cast<size_t>(index)] = level;
  }
}

bool CFeatureMgr::IsReached(int32_t index) const {
  const int32_t level = GetUnlockLevel(index);
  // An entry of 0 means never unlocked; without the first test it would count as reached from
  // progress level 0 on.
  return level != 0 && m_nProgressLevel >= level;
}

bool CFeatureMgr::IsFeatureUnlocked(int32_t itemId) const {
  if (itemId < 1 || itemId > 10) {
    return false;
  }
  return IsReached(kFeatureEntries[itemId - 1]);
}

int32_t CFeatureMgr::GetBonusTier(int32_t kind) const {
  if (kind < 0 || kind > 4) {
    return 0;
  }
  // Searching from the top makes the highest reached tier win. In Delivery at progress level 20,
  // kind 0 finds entry 33 (level 19) reached but 34 (level 31) not, so the tier is 3 and the bonus
  // 75.
  for (int32_t tier = 5; tier >= 1; --tier) {
    if (IsReached(kTierFirstEntry[kind] + tier - 1)) {
      return tier;
    }
  }
  return 0;
}

int32_t CFeatureMgr::GetBonusValue(int32_t kind) const {
  const int32_t tier = GetBonusTier(kind);
  // An unknown kind also comes back as tier 0, so this one test guards both indexes.
  return tier == 0 ? 0 : kTierAmounts[kind][tier - 1];
}

int32_t CFeatureMgr::GetGoalBonus(int32_t goalType) const {
  if (goalType == 2) {
    return GetBonusValue(kBonusShapeGoal);
  }
  return goalType == 3 ? GetBonusValue(kBonusCargoGoal) : 0;
}

int32_t CFeatureMgr::GetPlacementBonus(int32_t kind, int32_t streak) const {
  if (kind == 1) {
    // The first touch of a streak adds no growth. At tier 3 a streak of 4 adds 3 times 15, so the
    // base of 75 becomes 120.
    const int64_t growth = streak > 1 ? GetTouchStreakGrowth(streak - 1) : 0;
    return Saturate(GetBonusValue(kBonusTouch) + growth);
  }
  return kind >= 2 && kind <= 5 ? GetBonusValue(kind - 1) : 0;
}

int32_t CFeatureMgr::GetTouchStreakGrowth(int32_t n) const {
  if (n <= 0) {
    return 0;
  }
  // Tier 0 still grows by 1 a step, so a streak earns something before the first tier is reached.
  // The 64-bit product keeps a very long streak from overflowing before it is saturated.
  return Saturate(int64_t{n} * kStreakGrowth[GetBonusTier(kBonusTouch)]);
}

int32_t CFeatureMgr::GetPerfectShipBonus() const {
  const int32_t multiplier = std::max(1, g_PowerupMgr.GetProfitMultiplier());
  return Saturate(int64_t{GetBonusValue(kBonusPerfectShip)} * multiplier);
}

uint8_t* CFeatureMgr::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  out.Int(m_nProgressLevel);
  return out.End();
}

const uint8_t* CFeatureMgr::Load(const uint8_t* ptr, const uint8_t* end) {
  SaveReader in(ptr, end);
  const int32_t level = in.Int();
  if (!in.Ok()) {
    return nullptr;
  }
  m_nProgressLevel = level;
  // Values set through SetUnlockLevel are not saved; entries that have a table row go back to the
  // mode's defaults here.
  SetModeDefaults();
  return in.End();
}
