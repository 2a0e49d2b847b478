/*
 * Follows one shape goal of the level and shows its shape with either the remaining count or a
 * checkmark. Update settles which goal is followed before the base class updates the number,
 * because GetValue reads that same goal. The goal is kept as an index and looked up again at each
 * use, so no pointer to it outlives a call.
 */
#include "presentation/hud/LayoutItemSpecialBonus.h"

#include <algorithm>
#include <limits>

#include "app/kel/Sprite.h"
#include "gameplay/goal/GoalBase.h"
#include "gameplay/goal/GoalMgr.h"
#include "presentation/hud/FollowerSprite.h"
#include "presentation/number/SpriteNum.h"

namespace {

constexpr const char* kShapes = "GAME_LAYOUT_ITEMS_SPECIALBONUS_SHAPES";
constexpr const char* kOwnSet = "GAME_LAYOUT_ITEMS_SPECIALBONUS";

CGoalBase* ShapeGoalAt(int32_t index) {
  // An index of -1 or one past the goal count gives null, so callers need no range check of their
  // own.
  CGoalBase* goal = index >= 0 && index < g_GoalMgr.GetCount() ? g_GoalMgr.GetGoal(index) : nullptr;
  return goal != nullptr && goal->GetType() == kGoalShape ? goal : nullptr;
}

}  // namespace

CLayoutItemSpecialBonus::~CLayoutItemSpecialBonus() {
  if (IsCreated() || m_nNumber != 0) {
    CLayoutItemSpecialBonus::Term();
  }
}

bool CLayoutItemSpecialBonus::Create(int32_t id, const CZanInfo& info, const char* name) {
  m_nGoalIndex = -1;
  const int32_t layer = GetBaseZ() + 1;
  if (!CreateWithDisplay(id, info, name, {"GAME_NUMBERS_CARGOBONUS", layer, 2, 1, 0x432}, 79,
                         -16)) {
    return false;
  }
  // Frame 14 stands only until Update sets the frame from the followed goal.
  m_nShape = SerialOf(SpawnFollower(66, 34, layer, kShapes, 14));
  CSprite* checkmark = SpawnFollower(74, 38, layer, "GAME_LAYOUT_ITEMS_SPECIALBONUS_CHECKMARKS", 1);
  SetSpriteHidden(checkmark, true);
  m_nCheckmark = SerialOf(checkmark);
  return true;
}

void CLayoutItemSpecialBonus::Term() {
  DeleteSprite(&m_nShape);
  DeleteSprite(&m_nCheckmark);
  CLayoutItemNum::Term();
}

void CLayoutItemSpecialBonus::Reset() {
  CLayoutItemNum::Reset();
  m_nGoalIndex = -1;
  m_nShape = m_nCheckmark = 0;
}

CGoalBase* CLayoutItemSpecialBonus::FollowedGoal() const { return ShapeGoalAt(m_nGoalIndex); }

void CLayoutItemSpecialBonus::FollowGoal() {
  // An index whose slot no longer holds a shape goal is given up, and the search starts over.
  if (FollowedGoal() == nullptr) {
    m_nGoalIndex = -1;
  }
  // The first match wins and ends the loop. If slot 0 holds another type and slots 1 and 3 hold
  // shapes, 1 is followed and kept while it stays valid.
  for (int32_t i = 0; m_nGoalIndex < 0 && i < kMaxGoals; ++i) {
    if (ShapeGoalAt(i) != nullptr) {
      m_nGoalIndex = i;
    }
  }
}

void CLayoutItemSpecialBonus::Update() {
  FollowGoal();
  if (CGoalBase* goal = FollowedGoal()) {
    int32_t shape = 0;
    int32_t target = 0;
    goal->GetSpec(&target, &shape);
    const bool complete = goal->IsComplete();
    if (CSprite* sprite = FindFollower(m_nShape)) {
      sprite->SetImageSetByName(kShapes, shape);
    }
    SetSpriteHidden(FindFollower(m_nCheckmark), !complete);
    if (CSprite* own = GetSprite()) {
      own->SetImageSetByName(kOwnSet, complete ? 2 : 1);
    }
    SetDigitsHidden(FindNumberDisplay<CSpriteNum>(m_nNumber), complete);
  } else {
    // This repeats on each Update without a goal, so a Show in between cannot bring the item in.
    SetState(kOff);
  }
  CLayoutItemNum::Update();
}

void CLayoutItemSpecialBonus::SetupSprite(CSprite* sprite) {
  sprite->SetImageSetByName(kOwnSet, 1);
}

int32_t CLayoutItemSpecialBonus::GetValue() {
  const CGoalBase* goal = FollowedGoal();
  const int64_t remaining = goal != nullptr ? goal->GetRemaining() : 0;
  return static_cast<int32_t>(
      std::clamp<int64_t>(remaining, 0, std::numeric_limits<int32_t>::max()));
}
