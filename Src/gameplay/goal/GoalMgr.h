#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "gameplay/common/LayoutItemIds.h"
#include "gameplay/goal/GoalBase.h"

// The level's goals: the special order's shape goal in Delivery, updated every frame of play,
// with the order's reminder and thank-you, and the queries of the belt and of placement scoring.
class CGoalMgr {
public:
  static constexpr int32_t kMaxGoals = 5;
  static constexpr int32_t kSpecialItemId = kItemSpecialBonus;
  static constexpr uint32_t kSpecialItemDelayMs = 9000;
  static constexpr uint32_t kSpecialItemStaggerMs = 2000;
  static constexpr int32_t kReminderBelowPercent = 60;
  static constexpr size_t kHeaderSize = 84;

  CGoalMgr() = default;
  CGoalMgr(const CGoalMgr&) = delete;
  CGoalMgr& operator=(const CGoalMgr&) = delete;
  CGoalMgr& operator=(CGoalMgr&&) = default;

  void Clear();
  // The Delivery level intro: the goals cleared, the level's special order flag taken and, when
  // set, its goal made (the kept one on a retry).
  void SetupLevel();
  bool CreateSpecialGoal();
  void Update();
  // Action 17: the special's thank-you, posted once and only during play.
  void PostThankYou();
  bool AreAllComplete() const;
  CGoalBase* FindShapeGoal() const;
  bool HasShapeGoal() const { return FindShapeGoal() != nullptr; }
  bool HasOpenShapeGoal() const;
  bool IsColourWanted(int32_t colour) const;
  bool IsColourGoalStep(int32_t colour) const;
  bool IsShapeGoalStep(int32_t shape) const;
  // The shape of the goal added last when it is a shape goal, else 0.
  int32_t GetNewestShapeGoalShape() const;
  void KeepForRetry();
  static std::unique_ptr<CGoalBase> CreateGoal(int32_t type);
  // g_LevelTimeLeft as a percent of the level's time limit.
  static int32_t GetLevelTimeLeftPercent();

  int32_t GetCount() const { return m_nCount; }
  CGoalBase* GetGoal(int32_t index) const;
  bool IsSpecialDone() const { return m_bSpecialDone; }
  void SetSpecialOrderFlag(bool flag) { m_bSpecialOrderFlag = flag; }
  void SetRetryFlag(bool flag) { m_bRetryFlag = flag; }

  uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  // Whole or nothing: a count outside 0..5, an unknown goal type or a short goal refuses the
  // section and leaves the goals as they were.
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);

private:
  void PostReminder();
  void CheckCompletion();

  std::array<std::unique_ptr<CGoalBase>, kMaxGoals> m_Goals;
  int32_t m_nCount = 0;
  mutable int32_t m_nCursor = 0;
  bool m_bForceIncomplete = false;
  bool m_bForceComplete = false;
  bool m_bSpecialOrderFlag = false;
  bool m_bRetryFlag = false;
  bool m_bReminderPosted = false;
  bool m_bThankYouPosted = false;
  bool m_bSpecialDone = false;
  std::array<int32_t, kMaxGoals> m_RetryTargets{};
  std::array<int32_t, kMaxGoals> m_RetryColours{};
  int32_t m_nRetrySpecialTarget = 0;
  int32_t m_nRetrySpecialShape = 0;
};

extern CGoalMgr g_GoalMgr;
