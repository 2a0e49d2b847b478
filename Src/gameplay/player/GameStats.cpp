/*
 * Keeps the play counters for the game and the level, and saves and loads them. CountStat() finds
 * a counter through StatCounterOf() and raises it in both records, while the CGameStats methods
 * that count work on the one record they are called on. Counters stop at the 32-bit limit instead
 * of wrapping round.
 */
#include "gameplay/player/GameStats.h"

#include <algorithm>
#include <limits>

#include "app/kel/Visual.h"
#include "gameplay/common/SaveCursor.h"

CGameStats g_GameStats;
CGameStats g_LevelStats;

void CountOne(int32_t& counter) {
  if (counter < std::numeric_limits<int32_t>::max()) {
    ++counter;
  }
}

void CountBy(int32_t& counter, int32_t n) {
  // The sum is made in 64 bits, so a counter at its top plus n cannot overflow before it is
  // clamped.
  counter = KelClamp32(int64_t{counter} + n);
}

namespace {

// The eleven counters in save order.
template <class Stats>
auto CountersOf(Stats& s) {
  // Save() and Load() both walk this list, so they cannot disagree on the order; moving an entry
  // makes older saves load into the wrong counters.
  return std::array{&s.m_nRotations, &s.m_nPlaced,       &s.m_nDropped,  &s.m_nPerfectShips,
                    &s.m_nShippedHoles, &s.m_nShipsDocked, &s.m_nRetries, &s.m_nPowerupsBought,
                    &s.m_nPickedUp,  &s.m_nDumps,         &s.m_nEarlyLaunches};
}

}  // namespace

int32_t* StatCounterOf(CGameStats& stats, int32_t counter, int32_t index) {
  switch (counter) {
    case kStatRotations:
      return &stats.m_nRotations;
    case kStatPlaced:
      return &stats.m_nPlaced;
    case kStatDropped:
      return &stats.m_nDropped;
    case kStatPickedUp:
      return &stats.m_nPickedUp;
    case kStatDumps:
      return &stats.m_nDumps;
    case kStatShapePlaced:
      return index >= 0 && index < CGameStats::kShapeSlots
                 ? &stats.m_ShapePlaced[static_cast<size_t>(index)]
                 : nullptr;
    case kStatColourPlaced:
      return index >= 0 && index < CGameStats::kColourSlots
                 ? &stats.m_ColourPlaced[static_cast<size_t>(index)]
                 : nullptr;
    case kStatPowerupsBought:
      return &stats.m_nPowerupsBought;
    default:
      return nullptr;
  }
}

// Raises just the counter named: kStatShapePlaced does not touch m_nPlaced, whereas CountPlaced()
// raises the total as well.
void CountStat(int32_t counter, int32_t index) {
  for (CGameStats* stats : {&g_GameStats, &g_LevelStats}) {
    if (int32_t* count = StatCounterOf(*stats, counter, index)) {
      CountOne(*count);
    }
  }
}

void CGameStats::AddFillSample(float percent) {
  m_fFillSum += std::clamp(percent, 0.0f, 100.0f);
  CountOne(m_nFillSamples);
  // Samples of 80 and 120 add up to 180, as the second is cut to 100, and average 90. The test
  // covers a loaded sample count of zero or below.
  m_fFillAverage = m_nFillSamples > 0 ? m_fFillSum / static_cast<float>(m_nFillSamples) : 0.0f;
}

int32_t CGameStats::GetFavouriteColour() {
  const auto& placed = g_LevelStats.m_ColourPlaced;
  const auto best = std::max_element(placed.begin(), placed.end());
  const auto colour = static_cast<int32_t>(best - placed.begin());
  // With nothing placed the first slot wins and gives 0. A leading wild code also gives 0, even
  // when a plain colour comes second.
  return colour >= 7 ? 0 : colour;
}

void CGameStats::CountPlaced(int32_t shape, int32_t colour) {
  if (shape >= 0 && shape < kShapeSlots) {
    CountOne(m_ShapePlaced[static_cast<size_t>(shape)]);
  }
  if (colour >= 0 && colour < kColourSlots) {
    CountOne(m_ColourPlaced[static_cast<size_t>(colour)]);
  }
  CountOne(m_nPlaced);
}

uint8_t* CGameStats::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  for (const int32_t* counter : CountersOf(*this)) {
    out.Int(*counter);
  }
  out.Float(m_fFillSum);
  out.Float(m_fFillAverage);
  out.Int(m_nFillSamples);
  for (const int32_t count : m_ShapePlaced) {
    out.Int(count);
  }
  for (const int32_t count : m_ColourPlaced) {
    out.Int(count);
  }
  return out.End();
}

const uint8_t* CGameStats::Load(const uint8_t* ptr, const uint8_t* end) {
  SaveReader in(ptr, end);
  // Checked before any counter is written, so a short section leaves the record as it was. The 248
  // bytes are 11 counters, 3 fill values, 32 shapes and 16 colours, 4 bytes each.
  if (!in.Holds(1, kSaveSize)) {
    return nullptr;
  }
  for (int32_t* counter : CountersOf(*this)) {
    *counter = in.Int();
  }
  m_fFillSum = in.Float();
  m_fFillAverage = in.Float();
  m_nFillSamples = in.Int();
  for (int32_t& count : m_ShapePlaced) {
    count = in.Int();
  }
  for (int32_t& count : m_ColourPlaced) {
    count = in.Int();
  }
  return in.End();
}
