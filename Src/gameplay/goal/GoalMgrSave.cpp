/*
 * Writes the goal manager into the save and reads it back. Both directions walk the same order,
 * first the counters, flags and retry values, then each goal's type and data, so a change to one
 * needs the same change in the other. Load fills a separate manager and takes it over only at the
 * end, which keeps the present goals when it fails.
 */
#include "gameplay/goal/GoalMgr.h"

#include "foundation/log/ZanLogFile.h"
#include "gameplay/common/SaveCursor.h"

uint8_t* CGoalMgr::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  out.Int(m_nCount);
  out.Int(m_nCursor);
  for (const bool flag : {m_bForceIncomplete, m_bForceComplete, m_bSpecialOrderFlag, m_bRetryFlag,
                          m_bReminderPosted, m_bThankYouPosted, m_bSpecialDone}) {
    out.Int(flag);
  }
  out.Int(m_nRetrySpecialTarget);
  out.Int(m_nRetrySpecialShape);
  for (size_t i = 0; i < m_RetryTargets.size(); ++i) {
    out.Int(m_RetryTargets[i]);
    out.Int(m_RetryColours[i]);
  }
  for (int32_t i = 0; i < m_nCount; ++i) {
    const CGoalBase& goal = *m_Goals[static_cast<size_t>(i)];
    // The type goes ahead of the goal's data because Load must create the right class before it
    // can read the rest.
    out.Int(goal.GetType());
    out.Run([&goal](uint8_t* p, uint8_t* e) { return goal.Save(p, e); });
  }
  return out.End();
}

const uint8_t* CGoalMgr::Load(const uint8_t* ptr, const uint8_t* end) {
  SaveReader in(ptr, end);
  CGoalMgr loaded;
  loaded.m_nCount = in.Int();
  loaded.m_nCursor = in.Int();
  for (bool* flag : {&loaded.m_bForceIncomplete, &loaded.m_bForceComplete,
                     &loaded.m_bSpecialOrderFlag, &loaded.m_bRetryFlag, &loaded.m_bReminderPosted,
                     &loaded.m_bThankYouPosted, &loaded.m_bSpecialDone}) {
    *flag = in.Flag();
  }
  loaded.m_nRetrySpecialTarget = in.Int();
  loaded.m_nRetrySpecialShape = in.Int();
  for (size_t i = 0; i < loaded.m_RetryTargets.size(); ++i) {
    loaded.m_RetryTargets[i] = in.Int();
    loaded.m_RetryColours[i] = in.Int();
  }
  if (!in.Ok()) {
    return nullptr;
  }
  // The count is checked before the loop uses it as an index limit; 5 still fits the array, 6
  // would not.
  if (loaded.m_nCount < 0 || loaded.m_nCount > kMaxGoals) {
    g_Log.PrintfAndKeep("g_GoalMgr: the saved section claims %d goals\n", loaded.m_nCount);
    return nullptr;
  }
  for (int32_t i = 0; i < loaded.m_nCount; ++i) {
    const int32_t type = in.Int();
    std::unique_ptr<CGoalBase> goal = CreateGoal(type);
    if (goal == nullptr) {
      g_Log.PrintfAndKeep("g_GoalMgr: goal %d has the unknown type %d\n", i, type);
      return nullptr;
    }
    in.Run([&goal](const uint8_t* p, const uint8_t* e) { return goal->Load(p, e); });
    if (!in.Ok()) {
      return nullptr;
    }
    // Recounts against the ship and level stats as they stand now, which may change the complete
    // flag just read.
    goal->Update(false);
    loaded.m_Goals[static_cast<size_t>(i)] = std::move(goal);
  }
  *this = std::move(loaded);
  return in.End();
}
