/*
 * Puts goals and score into the global managers through their own Load methods, using save bytes
 * built here. The constructor moves the goal manager aside and the destructor moves it back,
 * before the scoped members are destroyed.
 */
#include "LevelState.h"

#include <cstddef>
#include <utility>

#include "gameplay/common/SaveCursor.h"

std::vector<uint8_t> GoalSection(const std::vector<SavedGoal>& goals, SavedHeader header) {
  // Room for eight four-byte ints a goal; a kGoalNone entry writes seven, so the end is trimmed
  // below.
  std::vector<uint8_t> bytes(CGoalMgr::kHeaderSize + goals.size() * 32);
  SaveWriter out(bytes.data(), bytes.data() + bytes.size());
  // A count of zero or more is written as it is, even when it disagrees with the goals.
  out.Int(header.nCount < 0 ? static_cast<int32_t>(goals.size()) : header.nCount);
  out.Int(0);
  for (const bool flag : {false, false, true, false, header.bReminderPosted, false,
                          header.bSpecialDone}) {
    out.Int(flag);
  }
  for (int32_t i = 0; i < 12; ++i) {
    out.Int(0);
  }
  for (const SavedGoal& goal : goals) {
    out.Int(goal.nType);
    for (const int32_t value : {int32_t{goal.bComplete}, 0, 0, 0, goal.nTarget, -1}) {
      out.Int(value);
    }
    if (goal.nType != kGoalNone) {
      out.Int(goal.nParam);
    }
  }
  bytes.resize(static_cast<size_t>(out.End() - bytes.data()));
  return bytes;
}

LevelState::LevelState() {
  m_Goals = std::move(g_GoalMgr);
  g_GoalMgr.Clear();
  g_FeatureMgr.SetProgressLevel(1);
  g_LevelMgr.m_nShippingGoal = kShippingGoal;
  g_LevelMgr.m_nTimeLimit = kTimeLimit;
}

LevelState::~LevelState() {
  g_GoalMgr.Clear();
  g_GoalMgr = std::move(m_Goals);
}

bool LevelState::SetGoals(const std::vector<SavedGoal>& goals, SavedHeader header) {
  const std::vector<uint8_t> bytes = GoalSection(goals, header);
  // A load that stops anywhere but the exact end counts as refused.
  return g_GoalMgr.Load(bytes.data(), bytes.data() + bytes.size()) == bytes.data() + bytes.size();
}

void LevelState::SetScore(int64_t score) {
  std::vector<uint8_t> bytes(CPlayer::kSaveInts * 4);
  // Saving first keeps the rest of the account; only the first two ints are replaced, low half
  // first. A score of 5000000000 becomes 705032704 and 1.
  g_Player.Save(bytes.data(), bytes.data() + bytes.size());
  SaveWriter out(bytes.data(), bytes.data() + bytes.size());
  const auto value = static_cast<uint64_t>(score);
  out.Int(static_cast<int32_t>(static_cast<uint32_t>(value)));
  out.Int(static_cast<int32_t>(static_cast<uint32_t>(value >> 32)));
  g_Player.Load(bytes.data(), bytes.data() + bytes.size());
}

namespace {

int32_t CountIn(CGameStats& stats, int32_t counter, int32_t index) {
  const int32_t* count = StatCounterOf(stats, counter, index);
  return count != nullptr ? *count : -1;
}

}  // namespace

int32_t LevelState::Stat(int32_t counter, int32_t index) {
  const int32_t count = CountIn(g_GameStats, counter, index);
  // A counter missing from both records also gives -1.
  return count == CountIn(g_LevelStats, counter, index) ? count : -1;
}
