#include "gameplay/action/ActionMgr.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "gameplay/common/GameplayGlobals.h"
#include "foundation/util/ZanByteOrder.h"

CActionMgr g_ActionMgr;

bool CActionMgr::Add(int32_t type, int32_t param1, int32_t param2, uint32_t delayMs) {
  for (size_t i = 0; i < kCapacity; ++i) {
    if (m_Actions[i].nType == kFree) {
      Slot(i) = {type, param1, param2, 0, 0, delayMs};
      return true;
    }
  }
  return false;
}

void CActionMgr::TrimEnd() {
  while (m_nEnd > 0 && m_Actions[m_nEnd - 1].nType == kFree) {
    --m_nEnd;
  }
}

// By index, so an action queued during Execute into a later record runs in this same pass (the
// end of the used span is read again after every record). A record waiting for a game time still
// counts its delay, and whichever is reached first fires it.
void CActionMgr::Update() {
  for (size_t i = 0; i < m_nEnd; ++i) {
    QueuedAction& record = m_Actions[i];
    if (record.nType == kFree) {
      continue;
    }
    if (record.dwFireAt == 0 && record.dwDelay == 0) {
      Execute(record);
    } else if (record.dwFireAt != 0 && g_dwGameTime >= record.dwFireAt) {
      Execute(record);
    } else if (record.dwDelay == 0) {
      continue;
    } else if (record.dwDelay > g_dwFrameTime) {
      record.dwDelay -= g_dwFrameTime;
    } else {
      record.dwDelay = 0;
      Execute(record);
    }
  }
  TrimEnd();
}

int32_t CActionMgr::RemoveType(int32_t type) {
  if (type == kFree) {
    return 0;
  }
  int32_t removed = 0;
  for (size_t i = 0; i < m_nEnd; ++i) {
    if (m_Actions[i].nType == type) {
      m_Actions[i] = {};
      ++removed;
    }
  }
  TrimEnd();
  return removed;
}

void CActionMgr::Clear() {
  m_Actions.fill({});
  m_nEnd = 0;
}

bool CActionMgr::IsTypeQueued(int32_t type) const {
  // Past the used span every record is free.
  if (type == kFree && m_nEnd < kCapacity) {
    return true;
  }
  return std::any_of(m_Actions.begin(), m_Actions.begin() + static_cast<ptrdiff_t>(m_nEnd),
                     [type](const QueuedAction& record) { return record.nType == type; });
}

namespace {

// The table is most of a play snapshot and always saved and loaded whole: one room check, then
// plain stores or loads.
bool HoldsTable(const uint8_t* ptr, const uint8_t* end) {
  return ptr != nullptr && end >= ptr && static_cast<size_t>(end - ptr) >= CActionMgr::kSavedSize;
}

// A record is its six fields in saved order with nothing between them, so on a little-endian
// host the saved table is the table's own bytes.
static_assert(std::is_trivially_copyable_v<QueuedAction> && sizeof(QueuedAction) == 6 * 4);

}  // namespace

uint8_t* CActionMgr::Save(uint8_t* ptr, uint8_t* end) const {
  if (!HoldsTable(ptr, end)) {
    return nullptr;
  }
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(ptr, m_Actions.data(), kSavedSize);
    return ptr + kSavedSize;
  } else {
    for (const QueuedAction& record : m_Actions) {
      const uint32_t fields[6] = {static_cast<uint32_t>(record.nType),
                                  static_cast<uint32_t>(record.nParam1),
                                  static_cast<uint32_t>(record.nParam2),
                                  static_cast<uint32_t>(record.nReserved), record.dwFireAt,
                                  record.dwDelay};
      for (const uint32_t field : fields) {
        ZanStoreLe32(ptr, field);
        ptr += 4;
      }
    }
    return ptr;
  }
}

const uint8_t* CActionMgr::Load(const uint8_t* ptr, const uint8_t* end) {
  if (!HoldsTable(ptr, end)) {
    Clear();
    return nullptr;
  }
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(m_Actions.data(), ptr, kSavedSize);
  } else {
    const uint8_t* field = ptr;
    for (QueuedAction& record : m_Actions) {
      record.nType = static_cast<int32_t>(ZanLoadLe32(field));
      record.nParam1 = static_cast<int32_t>(ZanLoadLe32(field + 4));
      record.nParam2 = static_cast<int32_t>(ZanLoadLe32(field + 8));
      record.nReserved = static_cast<int32_t>(ZanLoadLe32(field + 12));
      record.dwFireAt = ZanLoadLe32(field + 16);
      record.dwDelay = ZanLoadLe32(field + 20);
      field += sizeof(QueuedAction);
    }
  }
  m_nEnd = kCapacity;
  TrimEnd();
  return ptr + kSavedSize;
}
