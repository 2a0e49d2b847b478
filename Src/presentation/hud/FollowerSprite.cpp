#include "presentation/hud/FollowerSprite.h"

#include "app/kel/DynamicMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"

CSprite* FindFollower(uint32_t serial) {
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  return serial != 0 && dynamics != nullptr ? dynamics->FindSpriteByBrand(serial) : nullptr;
}

uint32_t SerialOf(const CSprite* sprite) { return sprite != nullptr ? sprite->GetSerial() : 0; }

void SetSpriteHidden(CSprite* sprite, bool hidden) {
  if (sprite == nullptr) {
    return;
  }
  if (hidden) {
    sprite->m_dwVisualFlags |= CVisual::kHidden;
  } else {
    sprite->m_dwVisualFlags &= ~CVisual::kHidden;
  }
}
