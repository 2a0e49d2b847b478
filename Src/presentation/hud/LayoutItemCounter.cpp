/*
 * Shows g_RelaxShipsLeft over the item's picture: Create sets up the number display at offset (11,
 * 0), and the inherited Update asks GetValue for the number.
 */
#include "presentation/hud/LayoutItemCounter.h"

#include "app/kel/Sprite.h"
#include "gameplay/common/GameplayGlobals.h"

bool CLayoutItemCounter::Create(int32_t id, const CZanInfo& info, const char* name) {
  return CreateWithDisplay(id, info, name, {"GAME_NUMBERS_COUNTER", GetBaseZ() + 1, 2, 1, 0x28}, 11,
                           0);
}

void CLayoutItemCounter::SetupSprite(CSprite* sprite) {
  sprite->SetImageSetByName("GAME_LAYOUT_ITEMS_COUNTER", 1);
}

int32_t CLayoutItemCounter::GetValue() { return g_RelaxShipsLeft; }
