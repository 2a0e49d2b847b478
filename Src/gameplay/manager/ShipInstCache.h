#pragma once

#include <cstdint>
#include <deque>

#include "foundation/object/ZanObject.h"

class CShipInst;

// Ships built ahead of their turn, hidden, oldest first; each entry holds a reference.
class CShipInstCache : public CZanObject {
public:
  CShipInstCache() = default;
  CShipInstCache(const CShipInstCache&) = delete;
  CShipInstCache& operator=(const CShipInstCache&) = delete;
  ~CShipInstCache() override { Empty(); }

  // Builds up to min(room, maxCount) random ships at (-712, -336), stopping once maxMs of real
  // time have passed (0: no limit); the number built.
  int32_t Fill(uint32_t maxMs, int32_t maxCount);
  void Empty();
  // The oldest ship, out of the cache; it lives on in the manager's list until the next purge
  // unless the caller holds it. Null when empty.
  CShipInst* TakeOldest();
  void Append(CShipInst* inst);
  bool IsFull() const { return static_cast<int32_t>(m_Insts.size()) >= m_nCapacity; }
  int32_t GetCount() const { return static_cast<int32_t>(m_Insts.size()); }
  const std::deque<CShipInst*>& GetInsts() const { return m_Insts; }

  int32_t m_nCapacity = 0;

private:
  std::deque<CShipInst*> m_Insts;
};
