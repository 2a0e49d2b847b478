#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/info/ZanInfo.h"
#include "gameplay/special/Special.h"

// The special orders of "SPECIALS_SPECIALS", loaded once a run; picks an order for a
// destination so that its orders come round in turn, and finds one again by id.
class CSpecialMgr {
public:
  static constexpr int32_t kNoPick = 9'999'999;

  CSpecialMgr() = default;
  CSpecialMgr(const CSpecialMgr&) = delete;
  CSpecialMgr& operator=(const CSpecialMgr&) = delete;

  // The archive item "SPECIALS_SPECIALS" (ZNF, text or XML) into the info tree; false when it is
  // missing, unreadable or does not parse.
  bool LoadInfo();
  // One special per record of every "SPECIAL" node, in file order, accepted or not.
  void CreateSpecials();
  // The pick orders and spare ints 0; the sequence and id counter stay.
  void Reset();
  // Everything gone: specials, info, counters.
  void Clear();
  // Only accepted orders are candidates: a refused record has no id to be found again by.
  CSpecial* PickSpecial(int32_t destination, int32_t avoidShape);
  CSpecial* GetTutorialSpecial();
  CSpecial* FindSpecial(int32_t id) const;
  CSpecial* GetCurrentSpecial() const { return FindSpecial(m_nCurrentSpecialId); }

  int32_t GetCount() const { return static_cast<int32_t>(m_Specials.size()); }
  CSpecial* GetAt(int32_t index) const;
  int32_t GetPickSequence() const { return m_nPickSequence; }
  int32_t GetIdCounter() const { return m_nIdCounter; }
  int32_t GetCurrentSpecialId() const { return m_nCurrentSpecialId; }
  void SetCurrentSpecialId(int32_t id) { m_nCurrentSpecialId = id; }
  // The first play-state start's zeroing before the orders load.
  void ZeroCounters();

  uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  // Refuses a count that does not fit the section; a refused record keeps id and tutorial 0.
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);

private:
  std::vector<std::unique_ptr<CSpecial>> m_Specials;
  CZanInfo m_Info;
  int32_t m_nPickSequence = 0;
  int32_t m_nIdCounter = 0;
  int32_t m_nCurrentSpecialId = 0;
};

extern CSpecialMgr g_SpecialMgr;
