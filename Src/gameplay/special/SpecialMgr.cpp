/*
 * Holds the special orders and deals them out by destination, least recently picked first.
 * LoadInfo must come before CreateSpecials, which builds the list from the info tree, and the list
 * must exist before Load, which lays saved values over it by position. The pick sequence stamps
 * each chosen order, and the last one handed out is remembered by id for GetCurrentSpecial.
 */
#include "gameplay/special/SpecialMgr.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "foundation/info/ZanInfoRezItem.h"
#include "foundation/log/ZanLogFile.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/common/SaveCursor.h"

CSpecialMgr g_SpecialMgr;

namespace {

constexpr const char* kItemPath = "SPECIALS_SPECIALS";
constexpr int32_t kSavedFields = 4;

}  // namespace

bool CSpecialMgr::LoadInfo() {
  return ZanLoadInfoRezItem(&m_Info, kItemPath, "CSpecialMgr::LoadInfo");
}

void CSpecialMgr::CreateSpecials() {
  const ZanInfoType* type = m_Info.FindType("SPECIAL");
  if (type == nullptr) {
    return;
  }
  for (const ZanInfoRecord* record : type->GetRecords()) {
    auto special = std::make_unique<CSpecial>();
    // The result is ignored on purpose: a refused record keeps its place in the list, because
    // saved entries are matched to specials by index.
    special->Load(*record, m_nIdCounter);
    m_Specials.push_back(std::move(special));
  }
}

void CSpecialMgr::Reset() {
  for (const auto& special : m_Specials) {
    special->m_nPickOrder = 0;
    special->m_nSpare = 0;
  }
}

void CSpecialMgr::Clear() {
  m_Specials.clear();
  m_Info.Clear();
  ZeroCounters();
  m_nCurrentSpecialId = 0;
}

void CSpecialMgr::ZeroCounters() {
  m_nPickSequence = 0;
  m_nIdCounter = 0;
}

// Finds the lowest pick order among the matching specials, then chooses at random between those
// that share it. With orders 0, 0 and 3 one of the first two is taken; at sequence 3 it is stamped
// 4 and now waits behind the others.
CSpecial* CSpecialMgr::PickSpecial(int32_t destination, int32_t avoidShape) {
  if (destination == 0) {
    return nullptr;
  }
  std::vector<CSpecial*> candidates;
  int32_t lowest = kNoPick;
  for (const auto& special : m_Specials) {
    if (special->IsAccepted() && !special->m_bTutorial &&
        special->m_nDestination == destination && special->m_nShape != avoidShape) {
      candidates.push_back(special.get());
      lowest = std::min(lowest, special->m_nPickOrder);
    }
  }
  std::erase_if(candidates, [lowest](const CSpecial* s) { return s->m_nPickOrder != lowest; });
  if (candidates.empty()) {
    return nullptr;
  }
  CSpecial* chosen = candidates[static_cast<size_t>(ZanRand()) % candidates.size()];
  // Stops at the largest integer instead of overflowing.
  if (m_nPickSequence < std::numeric_limits<int32_t>::max()) {
    ++m_nPickSequence;
  }
  chosen->m_nPickOrder = m_nPickSequence;
  m_nCurrentSpecialId = chosen->m_nId;
  return chosen;
}

// Makes the tutorial order current without stamping it, so the turn order of PickSpecial is
// unaffected.
CSpecial* CSpecialMgr::GetTutorialSpecial() {
  for (const auto& special : m_Specials) {
    if (special->m_bTutorial) {
      m_nCurrentSpecialId = special->m_nId;
      return special.get();
    }
  }
  return nullptr;
}

CSpecial* CSpecialMgr::FindSpecial(int32_t id) const {
  // Refused specials still carry id 0, so without this check a search for 0 would return one of
  // them.
  if (id <= 0) {
    return nullptr;
  }
  for (const auto& special : m_Specials) {
    if (special->m_nId == id) {
      return special.get();
    }
  }
  return nullptr;
}

CSpecial* CSpecialMgr::GetAt(int32_t index) const {
  return index >= 0 && index < GetCount() ? m_Specials[static_cast<size_t>(index)].get()
                                          : nullptr;
}

uint8_t* CSpecialMgr::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  out.Int(m_nPickSequence);
  out.Int(m_nIdCounter);
  out.Int(GetCount());
  for (const auto& special : m_Specials) {
    out.Int(special->m_nPickOrder);
    out.Int(special->m_nSpare);
    out.Int(special->m_nId);
    out.Int(special->m_bTutorial);
  }
  return out.End();
}

const uint8_t* CSpecialMgr::Load(const uint8_t* ptr, const uint8_t* end) {
  SaveReader in(ptr, end);
  const int32_t sequence = in.Int();
  const int32_t idCounter = in.Int();
  const int32_t count = in.Int();
  // Checked before any member changes, so an impossible count leaves the manager as it was. Each
  // entry takes four integers: 10 specials need 160 bytes.
  if (!in.Holds(count, kSavedFields * sizeof(int32_t))) {
    g_Log.PrintfAndKeep("g_SpecialMgr: the saved section claims %d specials\n", count);
    return nullptr;
  }
  m_nPickSequence = sequence;
  m_nIdCounter = idCounter;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t pickOrder = in.Int();
    const int32_t spare = in.Int();
    const int32_t id = in.Int();
    const bool tutorial = in.Flag();
    CSpecial* special = GetAt(i);
    // Entries beyond the current list are read and dropped, so the reader still ends at the close
    // of the section.
    if (special == nullptr) {
      continue;
    }
    special->m_nPickOrder = pickOrder;
    special->m_nSpare = spare;
    // A refused special must not gain an id, or FindSpecial could return it.
    if (special->IsAccepted()) {
      special->m_nId = id;
      special->m_bTutorial = tutorial;
    }
  }
  return in.End();
}
