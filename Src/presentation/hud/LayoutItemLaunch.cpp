/*
 * Runs the launch button and its glow. Update moves the button, enables it only while there is an
 * active ship that is ready, and compares the shipping total with the goal to start or clear the
 * glow. The glow is a follower sprite driven through m_Glow, which is attached to its serial.
 */
#include "presentation/hud/LayoutItemLaunch.h"

#include "app/kel/Sprite.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/player/Player.h"
#include "gameplay/ship/ShipInst.h"
#include "presentation/hud/FollowerSprite.h"
#include "presentation/layout/LayoutMgr.h"

CLayoutItemLaunch::~CLayoutItemLaunch() {
  if (IsCreated()) {
    CLayoutItemLaunch::Term();
  }
}

bool CLayoutItemLaunch::Create(int32_t id, const CZanInfo& info, const char* name) {
  if (!CreateButton(id, info, name, -69, 2, "GAME_LAYOUT_ITEMS_LAUNCH_BUTTON", kCmdLaunchButton,
                    0x8080)) {
    return false;
  }
  // A glow that cannot be made leaves serial 0 and does not fail Create.
  m_nGlowSprite = SerialOf(SpawnFollower(-70, 0, GetBaseZ() + 1, "GAME_LAYOUT_ITEMS_LAUNCH", 2));
  m_Glow = CSpriteController{};
  m_Glow.Attach(m_nGlowSprite);
  return true;
}

void CLayoutItemLaunch::Term() {
  DeleteSprite(&m_nGlowSprite);
  CLayoutItemButton::Term();
}

void CLayoutItemLaunch::Reset() {
  CLayoutItemButton::Reset();
  m_nGlowSprite = 0;
  m_Glow = CSpriteController{};
}

void CLayoutItemLaunch::Update() {
  CLayoutItemButton::Update();
  if (g_LayoutMgr.GetGui() == nullptr) {
    return;
  }
  const CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  SetButtonEnabled(GetButton(), ship != nullptr && ship->IsReady());
  if (g_Player.GetShippingTotal() >= g_LevelMgr.GetShippingGoal()) {
    // Transparency 0 marks a fade not yet begun. Falling below the goal sets it back to 0, so
    // reaching the goal again starts a new fade.
    if (m_Glow.m_fTransparency == 0) {
      m_Glow.SetAlpha(0, 255, kGlowFadeMs);
    }
  } else {
    m_Glow.m_fTransparency = 0;
  }
  m_Glow.Update();
}

void CLayoutItemLaunch::SetupSprite(CSprite* sprite) {
  sprite->SetImageSetByName("GAME_LAYOUT_ITEMS_LAUNCH", 1);
}
