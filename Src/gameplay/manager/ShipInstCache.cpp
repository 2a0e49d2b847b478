/*
 * Keeps a queue of hidden ships built through g_ShipMgr, taking one reference for each on entry
 * and giving it back when the ship leaves or the queue is emptied.
 */
#include "gameplay/manager/ShipInstCache.h"

#include <algorithm>

#include "gameplay/manager/ShipMgr.h"
#include "gameplay/ship/ShipInst.h"
#include "platform/win32/Clock.h"

namespace {

constexpr float kCacheX = -712.0f;
constexpr float kCacheY = -336.0f;

}  // namespace

int32_t CShipInstCache::Fill(uint32_t maxMs, int32_t maxCount) {
  if (IsFull()) {
    return 0;
  }
  const int32_t wanted = std::min(m_nCapacity - GetCount(), maxCount);
  const uint32_t start = timeGetTime();
  int32_t built = 0;
  while (built < wanted) {
    CShipInst* inst = g_ShipMgr.CreateRandomShipInst(kCacheX, kCacheY);
    if (inst == nullptr) {
      break;
    }
    Append(inst);
    inst->m_bHidden = true;
    ++built;
    // The time is checked after a build, so even a tiny limit yields one ship. The unsigned
    // difference stays right when the millisecond counter wraps.
    if (maxMs != 0 && timeGetTime() - start >= maxMs) {
      break;
    }
  }
  return built;
}

void CShipInstCache::Append(CShipInst* inst) {
  inst->AddRef();
  m_Insts.push_back(inst);
}

CShipInst* CShipInstCache::TakeOldest() {
  if (m_Insts.empty()) {
    return nullptr;
  }
  CShipInst* inst = m_Insts.front();
  m_Insts.pop_front();
  inst->Release();
  return inst;
}

void CShipInstCache::Empty() {
  for (CShipInst* inst : m_Insts) {
    inst->Release();
  }
  m_Insts.clear();
}
