/*
 * Sets up two single-button items for the screens between levels, start and menu; the start item
 * also watches the play state and hides itself.
 */
#include "presentation/panels/LayoutItemTweenStart.h"

#include "app/kel/Sprite.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/common/GameplayGlobals.h"

bool CLayoutItemTweenStart::Create(int32_t id, const CZanInfo& info, const char* name) {
  return CreateButton(id, info, name, -84, -6, "GAME_LAYOUT_ITEMS_TWEEN_BUTTONS_START",
                      kCmdTweenStart, 0x8280);
}

void CLayoutItemTweenStart::Update() {
  const bool levelBegun =
      g_PlaySubState == kPlaySubStateIntroLevel || g_PlaySubState == kPlaySubStatePlay;
  // The kOn test keeps an item that is already leaving from being told again. It comes before the
  // base Update, which then runs on the new state.
  if (levelBegun && m_nState == kOn) {
    Hide();
  }
  CLayoutItemButton::Update();
}

void CLayoutItemTweenStart::SetupSprite(CSprite* sprite) {
  sprite->SetImageSetByName("GAME_LAYOUT_ITEMS_TWEEN_START", 1);
}

bool CLayoutItemTweenMenu::Create(int32_t id, const CZanInfo& info, const char* name) {
  return CreateButton(id, info, name, 80, -5, "GAME_LAYOUT_ITEMS_TWEEN_BUTTONS_MENU", kCmdTweenMenu,
                      0x8280);
}

void CLayoutItemTweenMenu::SetupSprite(CSprite* sprite) {
  sprite->SetImageSetByName("GAME_LAYOUT_ITEMS_TWEEN_MENU", 1);
}
