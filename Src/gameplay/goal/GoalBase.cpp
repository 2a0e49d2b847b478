/*
 * Measures a level goal by comparing a live count with a target, and keeps the goal in the save.
 * Derived kinds supply the count, from the active ship's hold or from g_LevelStats, and Update
 * stores it along with the complete flag. A param goal needs Setup or Load before use, since after
 * a mere reset its target of 0 is met by a count of 0.
 */
#include "gameplay/goal/GoalBase.h"

#include "gameplay/common/SaveCursor.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/ship/ShipInst.h"

void CGoalBase::Reset() {
  m_bComplete = false;
  m_bNoAnnounce = false;
  m_nSpare1 = 0;
  m_nSpare2 = 0;
  m_nTarget = 0;
  m_nLastCount = -1;
}

// With target 5 this is true at count 4 only. The sum runs in 64 bits so that the highest count
// cannot overflow.
bool CGoalBase::IsOneAway() const { return int64_t{m_nTarget} == int64_t{GetCurrentCount()} + 1; }

bool CGoalBase::Update(bool /*announce*/) {
  m_nLastCount = GetCurrentCount();
  const bool satisfied = IsSatisfied();
  // The flag can also go back: with target 5, the counts 4, 5, 5, 4 after a reset answer false,
  // true, false, true.
  if (satisfied == m_bComplete) {
    return false;
  }
  m_bComplete = satisfied;
  return true;
}

void CGoalBase::GetSpec(int32_t* /*target*/, int32_t* /*param*/) const {}

uint8_t* CGoalBase::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  out.Int(m_bComplete);
  out.Int(m_bNoAnnounce);
  out.Int(m_nSpare1);
  out.Int(m_nSpare2);
  out.Int(m_nTarget);
  out.Int(m_nLastCount);
  return out.End();
}

const uint8_t* CGoalBase::Load(const uint8_t* ptr, const uint8_t* end) {
  SaveReader in(ptr, end);
  const bool complete = in.Flag();
  const bool noAnnounce = in.Flag();
  const int32_t spare1 = in.Int();
  const int32_t spare2 = in.Int();
  const int32_t target = in.Int();
  const int32_t lastCount = in.Int();
  // The values wait in locals until the whole block has been read, so a short one leaves these
  // fields as they were.
  if (!in.Ok()) {
    return nullptr;
  }
  m_bComplete = complete;
  m_bNoAnnounce = noAnnounce;
  m_nSpare1 = spare1;
  m_nSpare2 = spare2;
  m_nTarget = target;
  m_nLastCount = lastCount;
  return in.End();
}

void CGoalParam::Reset() {
  CGoalBase::Reset();
  m_nParam = 0;
}

void CGoalParam::GetSpec(int32_t* target, int32_t* param) const {
  if (target != nullptr) {
    *target = m_nTarget;
  }
  if (param != nullptr) {
    *param = m_nParam;
  }
}

uint8_t* CGoalParam::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(CGoalBase::Save(ptr, end), end);
  out.Int(m_nParam);
  return out.End();
}

const uint8_t* CGoalParam::Load(const uint8_t* ptr, const uint8_t* end) {
  const uint8_t* after = CGoalBase::Load(ptr, end);
  SaveReader in(after, end);
  const int32_t param = in.Int();
  if (!in.Ok()) {
    return nullptr;
  }
  m_nParam = param;
  return in.End();
}

bool CGoalParam::Setup(int32_t target, int32_t param) {
  // The reset comes before the checks, so a refused call leaves target and param at 0 instead of
  // their old values.
  Reset();
  if (target < 0 || param < 0 || param > GetMaxParam()) {
    return false;
  }
  m_nTarget = target == 0 ? 1 : target;
  m_nParam = param == 0 ? 1 : param;
  return true;
}

int32_t CGoalUnit::GetCurrentCount() const {
  const CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  return ship != nullptr && m_nParam >= 1 && m_nParam <= 8 ? ship->CountColourCells(m_nParam) : 0;
}

int32_t CGoalShape::GetCurrentCount() const {
  // Load takes the param without a range check, so it is tested here before it becomes an index.
  return m_nParam >= 0 && m_nParam < CGameStats::kShapeSlots
             ? g_LevelStats.m_ShapePlaced[static_cast<size_t>(m_nParam)]
             : 0;
}

int32_t CGoalCargo::GetCurrentCount() const {
  return m_nParam >= 0 && m_nParam < CGameStats::kColourSlots
             ? g_LevelStats.m_ColourPlaced[static_cast<size_t>(m_nParam)]
             : 0;
}
