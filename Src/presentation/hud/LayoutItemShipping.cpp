/*
 * Shows the shipping goal through the base class's number and the shipped amount through a second
 * display. Both the panel frame and the shipped digits' image set are chosen again on each Update
 * from IsGoalMet, so they follow the amount in either direction.
 */
#include "presentation/hud/LayoutItemShipping.h"

#include "app/kel/Sprite.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/player/Player.h"
#include "presentation/layout/LayoutPlacement.h"
#include "presentation/number/SpriteNum.h"

namespace {

constexpr int32_t kShippedX = 25;
constexpr int32_t kShippedY = 57;

}  // namespace

CLayoutItemShipping::~CLayoutItemShipping() {
  if (IsCreated() || m_nNumber != 0 || m_nShippedNumber != 0) {
    CLayoutItemShipping::Term();
  }
}

bool CLayoutItemShipping::Create(int32_t id, const CZanInfo& info, const char* name) {
  const int32_t layer = GetBaseZ() + 1;
  if (!CreateWithDisplay(id, info, name, {"GAME_NUMBERS_GOAL", layer, 12, 2, 0x128}, 25, -7)) {
    return false;
  }
  m_nShippedNumber = CreateNumberDisplay({"GAME_NUMBERS_LEVEL", layer, 3, 2, 0x128});
  return m_nShippedNumber != 0;
}

void CLayoutItemShipping::Term() {
  DropNumberDisplay(&m_nShippedNumber);
  CLayoutItemNum::Term();
}

void CLayoutItemShipping::Reset() {
  CLayoutItemNum::Reset();
  m_nShippedNumber = 0;
}

void CLayoutItemShipping::Update() {
  CLayoutItemNum::Update();
  // The panel is set up again here because its frame depends on the goal. With a goal of 40, 39
  // shipped gives frame 1 and 40 gives frame 2.
  if (CSprite* sprite = GetSprite()) {
    SetupSprite(sprite);
  }
  ShowNumberAt(m_nShippedNumber, GetShipped(), ClampedSum(m_nX, kShippedX),
               ClampedSum(m_nY, kShippedY));
  // The lookup gives null for a serial of 0 or a display that is gone, and the digits are then
  // left alone.
  if (auto* shipped = FindNumberDisplay<CSpriteNum>(m_nShippedNumber)) {
    shipped->SetImageSetByNameFirst(IsGoalMet() ? "GAME_NUMBERS_GOAL" : "GAME_NUMBERS_CURRENT");
  }
}

void CLayoutItemShipping::SetupSprite(CSprite* sprite) {
  sprite->SetImageSetByName("GAME_LAYOUT_ITEMS_SHIPPING", IsGoalMet() ? 2 : 1);
}

int32_t CLayoutItemShipping::GetValue() { return g_LevelMgr.GetShippingGoal(); }

int32_t CLayoutItemShipping::GetShipped() const { return g_Player.GetShippingTotal(); }

bool CLayoutItemShipping::IsGoalMet() const {
  // Reaching the goal exactly is enough, and a goal of 0 counts as met from the start.
  return g_PlayMode != kPlayModeRelax && GetShipped() >= g_LevelMgr.GetShippingGoal();
}
