/*
 * Turns the level number and the feature table into one of seven destination types.
 * PickDestination reads m_nLevel, so the level has to be set before it is called; it also asks the
 * feature manager which unlock entries the progress level has reached. The static lookups convert
 * between type, name and unlock level without touching the object. Save and Load carry the level,
 * the destination and the retry destination, but not the previous one.
 */
#include "gameplay/level/DestinationMgr.h"

#include "foundation/string/ZanAsciiCase.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/common/SaveCursor.h"
#include "gameplay/level/FeatureMgr.h"

CDestinationMgr g_DestinationMgr;

namespace {

constexpr const char* kNames[] = {"MOON",    "MARS",  "JUPITER",  "SATURN",
                                  "NEPTUNE", "PLUTO", "BLACKHOLE"};

// Unlock entries by type 1..7: NEPTUNE unlocks by entry 73 and PLUTO by 72.
constexpr int32_t kUnlockEntries[] = {68, 69, 70, 71, 73, 72, 74};

// The destinations after MOON in the order they unlock: the count each raises, its entry.
struct Unlock {
  int32_t nCount;
  int32_t nEntry;
};
constexpr Unlock kUnlockOrder[] = {{2, 69}, {3, 70}, {4, 71}, {5, 73}, {6, 72}, {7, 74}};

}  // namespace

const char* CDestinationMgr::GetDestinationName(int32_t type) {
  if (type == 0) {
    return nullptr;
  }
  return type >= kDestMoon && type <= kDestBlackhole ? kNames[type - 1] : "";
}

int32_t CDestinationMgr::GetDestinationType(const char* name) {
  if (name == nullptr) {
    return 0;
  }
  for (int32_t type = kDestMoon; type <= kDestBlackhole; ++type) {
    if (ZanAsciiEqualNoCase(name, kNames[type - 1])) {
      return type;
    }
  }
  return 0;
}

int32_t CDestinationMgr::GetUnlockLevel(int32_t type) {
  if (type < kDestMoon || type > kDestBlackhole) {
    return 0;
  }
  return g_FeatureMgr.GetUnlockLevel(kUnlockEntries[type - 1]);
}

// Every entry is compared as it stands: an entry of 0 counts as unlocked here.
int32_t CDestinationMgr::CountUnlocked(int32_t level) {
  for (int32_t count = 7; count >= 1; --count) {
    // MOON has no row in kUnlockOrder, so count 2 reads row 0 and count 7 reads row 5.
    const int32_t entry = count == 1 ? 68 : kUnlockOrder[count - 2].nEntry;
    if (level >= g_FeatureMgr.GetUnlockLevel(entry)) {
      return count;
    }
  }
  return 0;
}

int32_t CDestinationMgr::PickDestination() {
  int32_t pick = kDestMoon;
  if (m_nLevel != 1) {
    int32_t count = 1;
    for (const Unlock& unlock : kUnlockOrder) {
      if (g_FeatureMgr.IsReached(unlock.nEntry)) {
        count = unlock.nCount;
      }
    }
    // The level that unlocks the newest destination shows it without a draw: in Delivery, level
    // and progress 30 reach entry 71, so count is 4 and SATURN is picked.
    if (m_nLevel == GetUnlockLevel(count)) {
      pick = count;
    } else {
      pick = ZanRand() % count + 1;
      // The cap ends the loop when count is 1, where a redraw can give nothing but 1 again.
      for (int32_t redraw = 0; redraw < kMaxRedraws && pick == m_nPreviousDestination; ++redraw) {
        pick = ZanRand() % count + 1;
      }
    }
  }
  m_nPreviousDestination = pick;
  m_nDestination = pick;
  return pick;
}

void CDestinationMgr::Clear() {
  m_nLevel = 0;
  m_nDestination = 0;
}

uint8_t* CDestinationMgr::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  out.Int(m_nLevel);
  out.Int(m_nDestination);
  out.Int(m_nRetryDestination);
  return out.End();
}

const uint8_t* CDestinationMgr::Load(const uint8_t* ptr, const uint8_t* end) {
  SaveReader in(ptr, end);
  const int32_t level = in.Int();
  const int32_t destination = in.Int();
  const int32_t retry = in.Int();
  if (!in.Ok()) {
    return nullptr;
  }
  m_nLevel = level;
  m_nDestination = destination;
  m_nRetryDestination = retry;
  return in.End();
}
