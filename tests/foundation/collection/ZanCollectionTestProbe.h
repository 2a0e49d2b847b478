#pragma once

#include <cstdint>

#include "foundation/object/ZanObject.h"

// An object that tells the collection tests what happened to it: it counts its destruction in a
// shared log and the Compare calls made on it, and compares equal to probes of the same value.
struct ProbeLog {
  int destroyed = 0;
};

class CProbe : public CZanObject {
public:
  explicit CProbe(int value, ProbeLog* log = nullptr, uint32_t hash = 0)
      : m_nValue(value), m_nHash(hash), m_pLog(log) {}
  ~CProbe() override {
    if (m_pLog != nullptr) {
      ++m_pLog->destroyed;
    }
  }

  int32_t Compare(CZanObject* other) override {
    ++m_nCompareCalls;
    auto* probe = dynamic_cast<CProbe*>(other);
    if (probe == nullptr) {
      return kZanCompareInvalid;
    }
    return m_nValue < probe->m_nValue ? -1 : (m_nValue > probe->m_nValue ? 1 : 0);
  }
  uint32_t GetHash() override { return m_nHash; }

  int m_nValue;
  uint32_t m_nHash;
  int m_nCompareCalls = 0;

private:
  ProbeLog* m_pLog;
};

// A heap probe whose last release deletes it, as a collection's owned objects are.
inline CProbe* NewOwnedProbe(int value, ProbeLog& log, uint32_t hash = 0) {
  auto* probe = new CProbe(value, &log, hash);
  probe->SetHeapOwned(true);
  return probe;
}
