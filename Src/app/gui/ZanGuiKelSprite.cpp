/*
 * Finds, makes, shows and releases the sprites that controls refer to by serial. A control looks
 * its sprite up anew for each use, so a sprite that has gone is met as null instead of as a stale
 * pointer. The link back is the logic's user pointer: ZanGuiMakeSprite sets it, ZanGuiLogicUser
 * reads it for a logic run, and ZanGuiReleaseSprite clears it.
 */
#include "app/gui/ZanGuiKelSprite.h"

#include "app/kel/Dynamic.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"

CSprite* ZanGuiFindSprite(CZanKel* kel, uint32_t serial) {
  if (kel == nullptr || serial == 0 || kel->m_pDynamicMgr == nullptr || !kel->IsValid()) {
    return nullptr;
  }
  return kel->m_pDynamicMgr->FindSpriteByBrand(serial);
}

void ZanGuiReleaseSprite(CZanKel* kel, uint32_t serial) {
  if (kel == nullptr || serial == 0 || kel->m_pDynamicMgr == nullptr) {
    return;
  }
  CDynamic* dynamic = kel->m_pDynamicMgr->LookupBrand(serial);
  if (dynamic == nullptr) {
    return;
  }
  // The flag only marks the sprite, so its logic may still be called; either the flag or the null
  // user pointer makes ZanGuiLogicUser return null.
  dynamic->m_dwKelFlags |= CDynamic::kDeleteMe;
  if (dynamic->m_pLogic != nullptr) {
    dynamic->m_pLogic->m_pUser = nullptr;
  }
}

bool ZanGuiEnsureLogic(CZanKel* kel, KelLogicFn function, const char* name) {
  CLogicMgr* logics = kel->m_pLogicMgr;
  if (logics == nullptr) {
    return false;
  }
  // Find comes first so that later controls share one registration; kel must not be null.
  return logics->Find(name) != nullptr || logics->Register(function, name, 0) != nullptr;
}

CImageSet* ZanGuiFindSet(CZanKel* kel, const char* name) {
  if (kel == nullptr || name == nullptr || kel->m_pImageMgr == nullptr) {
    return nullptr;
  }
  return kel->m_pImageMgr->FindImageSet(name);
}

bool ZanGuiRectAround(CZanKel* kel, CImageSet* set, int32_t x, int32_t y, RECT* rect) {
  if (kel == nullptr || set == nullptr) {
    return false;
  }
  const CImage* first = set->GetFirstImage();
  if (first == nullptr) {
    return false;
  }
  // Right and bottom lie inside the rectangle. Around x 100 a width of 21 gives 90 to 110, and a
  // width of 20 gives 90 to 109.
  rect->left = x - first->m_nWidth / 2;
  rect->top = y - first->m_nHeight / 2;
  rect->right = rect->left + first->m_nWidth - 1;
  rect->bottom = rect->top + first->m_nHeight - 1;
  return true;
}

CSprite* ZanGuiMakeSprite(CZanKel* kel, const char* logicName, int32_t id, int32_t x, int32_t y,
                          int32_t layer, CImageSet* set, int32_t frame, void* user) {
  if (kel->m_pDynamicMgr == nullptr) {
    return nullptr;
  }
  CSprite* sprite = kel->m_pDynamicMgr->CreateSpriteByLogicName(logicName, id, x, y, layer);
  if (sprite == nullptr) {
    return nullptr;
  }
  // Without a logic there is nowhere to keep the user pointer, so the sprite is given up for
  // deletion.
  if (sprite->m_pLogic == nullptr) {
    sprite->m_dwKelFlags |= CDynamic::kDeleteMe;
    return nullptr;
  }
  sprite->SetImageSet(set, frame);
  sprite->m_pLogic->m_pUser = user;
  sprite->SetDrawRole(ZanDrawRole::Control);
  return sprite;
}

bool ZanGuiBlit(CImage* target, CImage* source, int32_t x, int32_t y) {
  return target != nullptr && source != nullptr && target->BlitFrom(source, x, y);
}

bool ZanGuiDrawSpriteTo(CZanKel* kel, uint32_t serial, CImage* image, int32_t x, int32_t y) {
  CSprite* sprite = ZanGuiFindSprite(kel, serial);
  return sprite != nullptr && ZanGuiBlit(image, sprite->m_pImage, x, y);
}

void ZanGuiShowFrame(CZanKel* kel, uint32_t serial, CImageSet* set, int32_t frame) {
  CSprite* sprite = ZanGuiFindSprite(kel, serial);
  if (set != nullptr && sprite != nullptr) {
    sprite->SetImageSet(set, frame);
  }
}

bool ZanGuiResting(CLogic* logic) {
  // The first call passes on to resting at once, so the sprite is placed in that same run; other
  // phases return false.
  if (logic->m_nState == kZanGuiLogicStart) {
    logic->m_nState = kZanGuiLogicResting;
  }
  return logic->m_nState == kZanGuiLogicResting;
}

void* ZanGuiLogicUser(CDynamic* dynamic) {
  if (dynamic == nullptr || (dynamic->m_dwKelFlags & CDynamic::kDeleteMe) != 0 ||
      dynamic->m_pLogic == nullptr) {
    return nullptr;
  }
  return dynamic->m_pLogic->m_pUser;
}

void ZanGuiApplyHidden(CDynamic* dynamic, bool hidden) {
  // The mark records that the hiding was done here. Only then is kHidden cleared, so a sprite
  // hidden by other code while the mark is 0 stays hidden. m_pLogic must not be null.
  int32_t& mark = dynamic->m_pLogic->m_aData[kZanGuiHiddenMarkSlot];
  if (hidden && mark == 0) {
    dynamic->m_dwVisualFlags |= CVisual::kHidden;
    mark = 1;
  } else if (!hidden && mark != 0) {
    dynamic->m_dwVisualFlags &= ~CVisual::kHidden;
    mark = 0;
  }
}
