/*
 * Derives a powerup's level from the unlock entries reached, then its amount, duration and price
 * from kind and level. The static tables need no object, so a loaded record can be checked against
 * the same numbers.
 */
#include "gameplay/powerup/Powerup.h"

#include <array>
#include <cstddef>

#include "gameplay/level/FeatureMgr.h"

namespace {

// The unlock entries that raise TIME and PROFIT to levels 2, 3, 4 and 5.
constexpr std::array<int32_t, 4> kTimeEntries = {47, 48, 49, 50};
constexpr std::array<int32_t, 4> kProfitEntries = {52, 53, 54, 55};

int32_t LevelFrom(const std::array<int32_t, 4>& entries) {
  int32_t level = 1;
  for (size_t i = 0; i < entries.size(); ++i) {
    // The highest entry reached decides, whether or not the lower ones are: TIME with only 49
    // reached has i = 2 and so level 4.
    if (g_FeatureMgr.IsReached(entries[i])) {
      level = static_cast<int32_t>(i) + 2;
    }
  }
  return level;
}

}  // namespace

bool CPowerup::LevelValues(int32_t kind, int32_t level, int32_t* amount, int32_t* duration) {
  if (level < 1 || level > kMaxLevel) {
    return false;
  }
  switch (kind) {
    case kSingle:
      *amount = 1;
      *duration = 0;
      // The outputs are written even when a higher level is refused, so go by the answer.
      return level == 1;
    // Seconds added to the clock: 30 at level 1, 90 at level 5.
    case kTime:
      *amount = 15 * level + 15;
      *duration = 0;
      return true;
    case kProfit:
      *amount = level + 1;
      *duration = 30;
      return true;
    default:
      return false;
  }
}

int32_t CPowerup::PriceOf(int32_t kind) {
  switch (kind) {
    case kSingle:
      return 100;
    case kTime:
      return 150;
    case kProfit:
      return 200;
    default:
      return 0;
  }
}

void CPowerup::SetupForProgress() {
  switch (m_nKind) {
    case kTime:
      m_nLevel = LevelFrom(kTimeEntries);
      break;
    case kProfit:
      m_nLevel = LevelFrom(kProfitEntries);
      break;
    case kSingle:
      m_nLevel = 1;
      break;
    default:
      return;
  }
  if (!LevelValues(m_nKind, m_nLevel, &m_nAmount, &m_nDuration)) {
    m_nAmount = m_nDuration = 0;
  }
  m_nPrice = PriceOf(m_nKind);
}
