/*
 * Makes the in-game menu button and the item's picture, then widens the button's hit rectangle.
 */
#include "presentation/hud/LayoutItemMenu.h"

#include "app/gui/ZanGuiKelButtonCtrl.h"
#include "app/kel/Sprite.h"
#include "gameplay/common/GameplayCommands.h"

bool CLayoutItemMenu::Create(int32_t id, const CZanInfo& info, const char* name) {
  const bool made =
      CreateButton(id, info, name, -40, 6, "GAME_LAYOUT_ITEMS_MENU_BUTTON", kCmdHudMenu, 0x8280);
  if (CZanGuiKelButtonCtrl* button = GetButton()) {
    // The rectangle grows by 10 in width and 12 in height, a little more to the left and top.
    const RECT& rc = button->m_rc;
    button->SetRect(RECT{rc.left - 6, rc.top - 7, rc.right + 4, rc.bottom + 5}, false);
  }
  return made;
}

void CLayoutItemMenu::SetupSprite(CSprite* sprite) {
  sprite->SetImageSetByName("GAME_LAYOUT_ITEMS_MENU", 1);
}
