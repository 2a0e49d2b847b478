/*
 * Resolves the serials that layout items keep into sprites and changes those sprites. A null
 * sprite is accepted throughout, so the result of FindFollower can be passed straight on.
 */
#include "presentation/hud/FollowerSprite.h"

#include "app/kel/DynamicMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/Logic.h"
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

void SetFollowerOffset(CSprite* sprite, int32_t x, int32_t y) {
  if (sprite != nullptr && sprite->m_pLogic != nullptr) {
    // The offset lives in the first two data slots of the sprite's logic.
    sprite->m_pLogic->m_aData[0] = x;
    sprite->m_pLogic->m_aData[1] = y;
  }
}

void AdvanceFrameWrapping(CSprite* sprite) {
  const CImageSet* set = sprite != nullptr ? sprite->m_pImageSet : nullptr;
  if (set == nullptr) {
    return;
  }
  // A frame outside the set also restarts it: in a set of 1 to 4, frames 4 and 0 both give 1, and
  // 2 gives 3.
  const int32_t next = sprite->m_nFrame >= set->m_nMaxIndex || sprite->m_nFrame < set->m_nMinIndex
                           ? set->m_nMinIndex
                           : sprite->m_nFrame + 1;
  sprite->SetFrame(next);
}
