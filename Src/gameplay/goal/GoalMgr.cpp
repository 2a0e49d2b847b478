/*
 * Holds a level's goals, follows them during play and answers questions about a colour or shape.
 * SetupLevel clears the last level's state and may add a shape goal; Update then refreshes the
 * goals, posts the reminder and, when the shape goal is complete, queues the thank-yous that
 * PostThankYou carries out. The first m_nCount slots are filled without gaps, and the loops over
 * them rely on that. KeepForRetry has to run before the goals are cleared, because it copies their
 * values into fields that Clear leaves alone.
 */
#include "gameplay/goal/GoalMgr.h"

#include <algorithm>

#include "foundation/util/ZanRandom.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/special/SpecialMgr.h"

CGoalMgr g_GoalMgr;

namespace {

constexpr uint32_t kThankYouDelaysMs[] = {5000, 10000, 15000};
constexpr int32_t kOrderShapeFirst = 13;
constexpr int32_t kOrderShapeCount = 7;

bool IsColourGoal(const CGoalBase& goal) {
  return goal.GetType() == kGoalUnit || goal.GetType() == kGoalCargo;
}

int32_t ParamOf(const CGoalBase& goal) {
  int32_t target = 0;
  int32_t param = 0;
  goal.GetSpec(&target, &param);
  return param;
}

}  // namespace

void CGoalMgr::Clear() {
  for (auto& goal : m_Goals) {
    if (goal != nullptr) {
      goal->Reset();
      goal.reset();
    }
  }
  m_nCount = 0;
  m_nCursor = 0;
  m_bForceIncomplete = false;
  m_bForceComplete = false;
  m_bSpecialOrderFlag = false;
  m_bRetryFlag = false;
  m_bReminderPosted = false;
  m_bThankYouPosted = false;
  m_bSpecialDone = false;
}

void CGoalMgr::SetupLevel() {
  Clear();
  m_bSpecialOrderFlag = g_LevelMgr.m_bSpecialOrderFlag;
  // The retry flag is up only while CreateSpecialGoal runs, which then takes the kept target and
  // shape; it is down again before this returns.
  m_bRetryFlag = g_bRetry != 0;
  if (m_bSpecialOrderFlag) {
    CreateSpecialGoal();
  }
  m_bRetryFlag = false;
}

bool CGoalMgr::CreateSpecialGoal() {
  int32_t shape = g_LevelMgr.m_nSpecialShape;
  if (shape == 0) {
    // A remainder of 0 gives shape 13 and one of 6 gives 19, the highest CGoalShape accepts. The
    // draw comes before the retry test, so a retry uses up a random number too when the level
    // names no shape.
    shape = ZanRand() % kOrderShapeCount + kOrderShapeFirst;
  }
  int32_t target = g_LevelMgr.m_nSpecialTarget;
  if (m_bRetryFlag) {
    target = m_nRetrySpecialTarget;
    shape = m_nRetrySpecialShape;
  }
  auto goal = std::make_unique<CGoalShape>();
  if (!goal->Setup(target, shape) || m_nCount >= kMaxGoals) {
    return false;
  }
  const int32_t index = m_nCount;
  m_Goals[static_cast<size_t>(index)] = std::move(goal);
  ++m_nCount;
  // The item of the first goal is queued with 9000 ms, that of a second one with 9000 + 2000 =
  // 11000 ms.
  g_ActionMgr.Add(CActionMgr::kShowItem, kSpecialItemId, 0,
                  kSpecialItemDelayMs + kSpecialItemStaggerMs * static_cast<uint32_t>(index));
  return true;
}

void CGoalMgr::Update() {
  // Once all goals are complete they are no longer updated, so a count that falls later does not
  // reopen them. The reminder and the completion check below run outside this test.
  if (g_PlaySubState == kPlaySubStatePlay && g_bLevelDecided == 0 && !AreAllComplete()) {
    for (int32_t i = 0; i < m_nCount; ++i) {
      m_Goals[static_cast<size_t>(i)]->Update(true);
    }
  }
  PostReminder();
  CheckCompletion();
}

void CGoalMgr::PostReminder() {
  if (m_bReminderPosted) {
    return;
  }
  const CGoalBase* shape = FindShapeGoal();
  // With target 5 the reminder needs a count of 2 or less, as 5 - 2 = 3 is above 2; a target of 1
  // or 2 gets none. The flag takes the monitors' answer, so a post that was turned down is tried
  // again on the next update.
  if (shape != nullptr && shape->GetRemaining() > 2 &&
      GetLevelTimeLeftPercent() < kReminderBelowPercent) {
    m_bReminderPosted =
        g_GameplayLinks.monitors->PostSpecialReminder(g_SpecialMgr.GetCurrentSpecial());
  }
}

void CGoalMgr::CheckCompletion() {
  if (m_bSpecialDone) {
    return;
  }
  const CGoalBase* shape = FindShapeGoal();
  if (shape == nullptr || !shape->IsComplete()) {
    return;
  }
  // Three tries, after 5, 10 and 15 seconds: PostThankYou does nothing outside play or once it has
  // posted, so a later try can make up for a failed one.
  for (const uint32_t delay : kThankYouDelaysMs) {
    g_ActionMgr.Add(CActionMgr::kSpecialThankYou, 0, 0, delay);
  }
  g_GameplayLinks.playSigns->ShowSpecialGoalSplash();
  // Without this flag the thank-yous and the splash would be started again on every update while
  // the goal stays complete.
  m_bSpecialDone = true;
}

void CGoalMgr::PostThankYou() {
  if (m_bThankYouPosted || g_PlaySubState != kPlaySubStatePlay) {
    return;
  }
  m_bThankYouPosted =
      g_GameplayLinks.monitors->PostSpecialThankYou(g_SpecialMgr.GetCurrentSpecial());
}

bool CGoalMgr::AreAllComplete() const {
  // Forced incomplete wins over forced complete, and without goals the answer is false even when
  // completion is forced.
  if (m_nCount == 0 || m_bForceIncomplete) {
    return false;
  }
  if (m_bForceComplete) {
    return true;
  }
  for (int32_t i = 0; i < m_nCount; ++i) {
    if (!m_Goals[static_cast<size_t>(i)]->IsComplete()) {
      return false;
    }
  }
  return true;
}

CGoalBase* CGoalMgr::GetGoal(int32_t index) const {
  return index >= 0 && index < m_nCount ? m_Goals[static_cast<size_t>(index)].get() : nullptr;
}

CGoalBase* CGoalMgr::FindShapeGoal() const {
  // The searches share the member cursor, which Save writes out as well, so one search must not be
  // run inside another's loop.
  for (m_nCursor = 0; m_nCursor < m_nCount; ++m_nCursor) {
    CGoalBase* goal = m_Goals[static_cast<size_t>(m_nCursor)].get();
    if (goal->GetType() == kGoalShape) {
      return goal;
    }
  }
  return nullptr;
}

bool CGoalMgr::HasOpenShapeGoal() const {
  for (m_nCursor = 0; m_nCursor < m_nCount; ++m_nCursor) {
    const CGoalBase& goal = *m_Goals[static_cast<size_t>(m_nCursor)];
    if (goal.GetType() == kGoalShape && !goal.IsComplete()) {
      return true;
    }
  }
  return false;
}

bool CGoalMgr::IsColourWanted(int32_t colour) const {
  for (m_nCursor = 0; m_nCursor < m_nCount; ++m_nCursor) {
    const CGoalBase& goal = *m_Goals[static_cast<size_t>(m_nCursor)];
    if (IsColourGoal(goal) && !goal.IsComplete() && ParamOf(goal) == colour) {
      return true;
    }
  }
  return false;
}

// The first unit or cargo goal of the colour decides: a unit goal always pays, a cargo goal when
// this piece completes it.
bool CGoalMgr::IsColourGoalStep(int32_t colour) const {
  for (m_nCursor = 0; m_nCursor < m_nCount; ++m_nCursor) {
    const CGoalBase& goal = *m_Goals[static_cast<size_t>(m_nCursor)];
    if (IsColourGoal(goal) && ParamOf(goal) == colour) {
      // A unit goal answers true even when already complete. A cargo goal with target 5 does so
      // only at count 4, so the question must come before the piece is counted.
      return goal.GetType() == kGoalUnit || goal.IsOneAway();
    }
  }
  return false;
}

bool CGoalMgr::IsShapeGoalStep(int32_t shape) const {
  for (m_nCursor = 0; m_nCursor < m_nCount; ++m_nCursor) {
    const CGoalBase& goal = *m_Goals[static_cast<size_t>(m_nCursor)];
    if (goal.GetType() == kGoalShape && !goal.IsComplete() && ParamOf(goal) == shape) {
      return goal.IsOneAway();
    }
  }
  return false;
}

int32_t CGoalMgr::GetNewestShapeGoalShape() const {
  // Without goals the index is -1, which GetGoal answers with null.
  const CGoalBase* newest = GetGoal(m_nCount - 1);
  return newest != nullptr && newest->GetType() == kGoalShape ? ParamOf(*newest) : 0;
}

void CGoalMgr::KeepForRetry() {
  for (size_t i = 0; i < m_Goals.size(); ++i) {
    const CGoalBase* goal = m_Goals[i].get();
    if (goal == nullptr) {
      continue;
    }
    // Slots without a goal keep their older retry values. With several shape goals the last one is
    // what a retry gets.
    m_RetryTargets[i] = goal->GetTarget();
    if (goal->GetType() == kGoalCargo) {
      m_RetryColours[i] = ParamOf(*goal);
    }
    if (goal->GetType() == kGoalShape) {
      m_nRetrySpecialTarget = goal->GetTarget();
      m_nRetrySpecialShape = ParamOf(*goal);
    }
  }
}

std::unique_ptr<CGoalBase> CGoalMgr::CreateGoal(int32_t type) {
  std::unique_ptr<CGoalBase> goal;
  switch (type) {
    case kGoalNone:
      goal = std::make_unique<CGoalNone>();
      break;
    case kGoalUnit:
      goal = std::make_unique<CGoalUnit>();
      break;
    case kGoalShape:
      goal = std::make_unique<CGoalShape>();
      break;
    case kGoalCargo:
      goal = std::make_unique<CGoalCargo>();
      break;
    default:
      return nullptr;
  }
  goal->Init();
  return goal;
}

// Saved time and limit may be anything, so the product runs in 64 bits.
int32_t CGoalMgr::GetLevelTimeLeftPercent() {
  int64_t divisor = int64_t{g_LevelMgr.GetTimeLimit()} * 1000;
  // A limit of 60 gives 60000, so 30000 left is 30000 * 100 / 60000 = 50 percent. With a limit of
  // 0 the 100s cancel out and the answer is the time left itself.
  if (divisor == 0) {
    divisor = 100;
  }
  const int64_t percent = int64_t{g_LevelTimeLeft} * 100 / divisor;
  return static_cast<int32_t>(std::clamp<int64_t>(percent, INT32_MIN, INT32_MAX));
}
