/*
 * Works out a level's targets from its number and the play mode, then rates the result at its end.
 * Setup clamps the current level, settles the special order and fills in the Delivery or Relax
 * figures, so the feature table and progress level must be in place before it runs. The ratings
 * compare time left, shipping total and level statistics with those targets. A separate set of
 * retry fields holds the order size and special-order state to be put back when a level is
 * repeated.
 */
#include "gameplay/level/LevelMgr.h"

#include <algorithm>
#include <limits>

#include "foundation/log/ZanLogFile.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/SaveCursor.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"

CLevelMgr g_LevelMgr;

namespace {

constexpr int32_t kSpecialChanceFloor = 50;

struct FixedLevel {
  int32_t nTimeLimit;
  int32_t nShippingGoal;
  int32_t nOrderSize;
  int32_t nSpecialTarget;
};

// Delivery levels 1..4 are set by hand.
constexpr FixedLevel kFixedDelivery[] = {
    {300, 500, 5, 2}, {300, 750, 5, 2}, {300, 1000, 5, 3}, {300, 1500, 6, 4}};
constexpr int32_t kFixedRelaxGoals[] = {350, 650, 1000};

// A 1..10 rating: 1 at or below low, 10 at or above high, linear between.
int32_t Rating(int64_t value, int64_t low, int64_t high, int64_t span) {
  if (value <= low) {
    return 1;
  }
  if (value >= high) {
    return 10;
  }
  // Expects span to be high minus low. If high is not above low, one of the returns above has
  // already been taken, so the division never sees a zero span. With low 2500, high 5000 and value
  // 3500 it gives 9 * 1000 / 2500 + 1 = 4.
  return static_cast<int32_t>(9 * (value - low) / span + 1);
}

// Whether the level is the unlock level of a destination after MOON.
bool IsDestinationUnlockLevel(int32_t level) {
  for (int32_t entry = 69; entry <= 74; ++entry) {
    if (level == g_FeatureMgr.GetUnlockLevel(entry)) {
      return true;
    }
  }
  return false;
}

}  // namespace

// The first rule that holds decides; rand() is drawn only when the rule before it failed.
bool CLevelMgr::DecideSpecialOrder() {
  // A yes puts the chance back to 50 and a no adds 10, so five refusals in a row bring it to 100,
  // where the next draw cannot fail.
  if (IsDestinationUnlockLevel(m_nLevel) || ZanRand() % 100 < m_nSpecialChance ||
      m_nLevel == g_FeatureMgr.GetUnlockLevel(CFeatureMgr::kEntrySpecialOrders)) {
    m_nSpecialChance = kSpecialChanceFloor;
    return true;
  }
  // A saved chance may be anything; it stops at the top instead of wrapping.
  m_nSpecialChance = static_cast<int32_t>(
      std::min<int64_t>(int64_t{m_nSpecialChance} + 10, std::numeric_limits<int32_t>::max()));
  return false;
}

void CLevelMgr::Setup() {
  m_nLevel = std::clamp(g_CurrentLevel, 1, kMaxLevel);
  m_bSpecialOrderFlag = false;
  if (g_FeatureMgr.IsReached(CFeatureMgr::kEntrySpecialOrders)) {
    // Lifts a fresh chance of 0 to the floor but keeps a higher one built up by earlier refusals.
    m_nSpecialChance = std::max(m_nSpecialChance, kSpecialChanceFloor);
    m_bSpecialOrderFlag = DecideSpecialOrder();
  }
  m_nSpecialShape = 0;
  if (g_PlayMode == kPlayModeDelivery) {
    SetupDelivery();
  } else {
    SetupRelax();
  }
}

void CLevelMgr::SetupDelivery() {
  const int32_t level = m_nLevel;
  const int32_t step = level - 1;
  if (level <= 1) {
    m_nTimeLimit = 240;
    m_nShippingGoal = 2500;
    m_nOrderSize = 7;
    m_nSpecialTarget = 5;
  } else if (level < 200) {
    // Level 100 has step 99: q is 6, the time limit 254, the order size 13 and the special target
    // 11 before its random shift. The goal is 26130, cut down to the multiple of 25 below it,
    // 26125.
    const int32_t q = 13 * step / 199;
    m_nTimeLimit = 30 * step / 199 + 240;
    m_nShippingGoal = (47500 * step / 199 + 2500) / 25 * 25;
    m_nOrderSize = q + 7;
    m_nSpecialTarget = q + 5;
  } else {
    m_nTimeLimit = 270;
    m_nShippingGoal = 50000;
    m_nOrderSize = 20;
    m_nSpecialTarget = 18;
  }
  // Drawn for levels 1 to 4 as well, although the fixed row then replaces the result.
  m_nSpecialTarget += ZanRand() % 3 - 1;
  if (level <= 4) {
    const FixedLevel& fixed = kFixedDelivery[level - 1];
    m_nTimeLimit = fixed.nTimeLimit;
    m_nShippingGoal = fixed.nShippingGoal;
    m_nOrderSize = fixed.nOrderSize;
    m_nSpecialTarget = fixed.nSpecialTarget;
  }
  if (level > 200) {
    // Level 300 gets a goal of 62500 and a limit of 170; the limit reaches its floor of 60 at
    // level 410.
    m_nShippingGoal += (level - 200) * 125;
    m_nTimeLimit = std::max(m_nTimeLimit - (level - 200), 60);
  }
}

void CLevelMgr::SetupRelax() {
  const int32_t level = m_nLevel;
  m_nRelaxShips = level >= 35 ? 5 : level >= 25 ? 4 : level >= 10 ? 3 : 2;
  int32_t base = 3000;
  if (level <= 1) {
    base = 500;
  } else if (level < 75) {
    base = 2500 * (level - 1) / 74 + 500;
  }
  // Evaluated from left to right, so the product is rounded down to a multiple of 25. Level 20 has
  // 3 ships and a base of 1141: 3423 becomes 3400.
  m_nShippingGoal = m_nRelaxShips * base / 25 * 25;
  if (level <= 3) {
    m_nShippingGoal = kFixedRelaxGoals[level - 1];
  }
  if (level > 75) {
    // The growth stops after 100 levels, so from level 175 on the goal stays at 17500.
    m_nShippingGoal += std::min(level - 75, 100) * 25;
  }
}

// Saved values feed every term, so the sums run in 64 bits.
int32_t CLevelMgr::ComputeRatings() {
  const int64_t secondsLeft = g_LevelTimeLeft / 1000;
  const int64_t half = m_nTimeLimit / 2;
  const int64_t total = g_Player.GetShippingTotal();
  const int64_t goal = m_nShippingGoal;
  const int64_t slips =
      int64_t{g_LevelStats.m_nShippedHoles} + g_LevelStats.m_nShipsDocked + g_LevelStats.m_nDropped;
  m_nTimeRating = 10 * Rating(secondsLeft, 10, half, half - 10);
  m_nShippingRating = 10 * Rating(total, goal, 2 * goal, goal);
  // Up to one slip still rates 100, four rate 70, and ten or more rate 10.
  m_nEfficiencyRating = 10 * (slips <= 1 ? 10 : slips >= 10 ? 1 : static_cast<int32_t>(11 - slips));
  return m_nTimeRating + m_nShippingRating + m_nEfficiencyRating;
}

int32_t CLevelMgr::ComputeDestinationBonus() {
  m_nDestinationBonus = 0;
  const int32_t destination = g_DestinationMgr.m_nDestination;
  if (g_CurrentLevel == g_StartLevel && g_GameStats.m_nRetries == 0 && destination >= kDestMars &&
      destination <= kDestBlackhole) {
    // These entries hold bonus amounts, not levels: in Delivery MARS reads entry 59 for 750 and
    // BLACKHOLE entry 64 for 10000. The Relax defaults are 0, so no bonus results there.
    m_nDestinationBonus = g_FeatureMgr.GetUnlockLevel(59 + destination - kDestMars);
  }
  return m_nDestinationBonus;
}

void CLevelMgr::KeepForRetry() {
  m_nRetryOrderSize = m_nOrderSize;
  m_nRetrySpecialChance = m_nSpecialChance;
  m_bRetrySpecialOrderFlag = m_bSpecialOrderFlag;
}

void CLevelMgr::RestoreForRetry() {
  // Needs a KeepForRetry after the last ClearRatings, which zeroes the kept order size.
  m_nOrderSize = m_nRetryOrderSize;
  m_nSpecialChance = m_nRetrySpecialChance;
  m_bSpecialOrderFlag = m_bRetrySpecialOrderFlag;
}

void CLevelMgr::ClearRatings() {
  m_nTimeRating = 0;
  m_nShippingRating = 0;
  m_nEfficiencyRating = 0;
  m_nRetryOrderSize = 0;
}

uint8_t* CLevelMgr::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  // The order must match the indexes in Load, and the number of values must equal kSaveInts.
  for (const int32_t value :
       {m_nLevel, m_nTimeLimit, m_nShippingGoal, m_nOrderSize, m_nSpecialTarget, m_nSpecialChance,
        int32_t{m_bSpecialOrderFlag}, m_nSpecialShape, m_nRelaxShips, m_nTimeRating,
        m_nShippingRating, m_nEfficiencyRating, m_nRetryOrderSize, m_nRetrySpecialChance,
        int32_t{m_bRetrySpecialOrderFlag}}) {
    out.Int(value);
  }
  return out.End();
}

const uint8_t* CLevelMgr::Load(const uint8_t* ptr, const uint8_t* end) {
  SaveReader in(ptr, end);
  int32_t values[kSaveInts];
  for (int32_t& value : values) {
    value = in.Int();
  }
  if (!in.Ok()) {
    return nullptr;
  }
  // Checked before any field is assigned, so a refused save leaves the current level untouched.
  if (values[0] < 1 || values[0] > kMaxLevel) {
    g_Log.PrintfAndKeep("g_LevelMgr: the saved level %d is outside 1..%d\n", values[0], kMaxLevel);
    return nullptr;
  }
  m_nLevel = values[0];
  m_nTimeLimit = values[1];
  m_nShippingGoal = values[2];
  m_nOrderSize = values[3];
  m_nSpecialTarget = values[4];
  m_nSpecialChance = values[5];
  m_bSpecialOrderFlag = values[6] != 0;
  m_nSpecialShape = values[7];
  m_nRelaxShips = values[8];
  m_nTimeRating = values[9];
  m_nShippingRating = values[10];
  m_nEfficiencyRating = values[11];
  m_nRetryOrderSize = values[12];
  m_nRetrySpecialChance = values[13];
  m_bRetrySpecialOrderFlag = values[14] != 0;
  return in.End();
}
