/*
 * Chooses which image of a set a dynamic shows and leaves the painting to that image. The frame
 * methods look the number up in the set and store number and image together; the number is kept
 * even if the lookup finds nothing, in which case Draw paints nothing. Init ties the animation
 * program m_AniProg to the sprite, and SetAni starts an animation on it.
 */
#include "app/kel/Sprite.h"

#include "app/kel/Ani.h"
#include "app/kel/AniMgr.h"
#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/ZanKel.h"
#include "foundation/log/ZanMissingItems.h"

ZAN_DEFINE_CLASS_NAME(CSprite, "CSprite")

CSprite::~CSprite() {
  CSprite::Free();
  m_AniProg.Free();
  // The member's own destructor runs after this body and then finds no root and an id of -1.
  m_AniProg.m_nId = -1;
  m_AniProg.m_pKel = nullptr;
}

void CSprite::Free() {
  m_nFrame = -1;
  m_pImage = nullptr;
  m_pImageSet = nullptr;
  CDynamic::Free();
}

bool CSprite::Init(int32_t x, int32_t y, int32_t layer, CLogic* logicTemplate) {
  m_nSpriteUser = 0;
  const bool deliverOnce = m_pKel != nullptr && (m_pKel->m_dwFlags & CZanKel::kFlagAniOption) != 0;
  m_AniProg.Reset(this, deliverOnce);
  return CDynamic::Init(x, y, layer, logicTemplate);
}

void CSprite::Draw(CPage* target) {
  if (m_pImage != nullptr) {
    m_pImage->Draw(this, target);
  }
}

const char* CSprite::DrawnName() const {
  return m_pImageSet != nullptr && m_pImageSet->m_szName[0] != 0 ? m_pImageSet->m_szName : "sprite";
}

void CSprite::SetAni(CAni* ani) { m_AniProg.Start(ani); }

bool CSprite::SetAniByName(const char* name) {
  CAni* ani = KelFindByName(name, m_pKel != nullptr ? m_pKel->m_pAniMgr : nullptr);
  if (ani == nullptr || ani->GetCommandCount() == 0) {
    ZanReportMissingItem("animation", name);
    return false;
  }
  SetAni(ani);
  return true;
}

CImage* CSprite::Lookup(int32_t n) { return m_pImageSet->FrameLookup(n); }

CImageSet* CSprite::SetImageSet(CImageSet* set, int32_t frame) {
  if (set == nullptr) {
    return nullptr;
  }
  m_pImageSet = set;
  m_pImage = Lookup(frame);
  m_nFrame = frame;
  return set;
}

CImageSet* CSprite::SetImageSetByName(const char* name, int32_t frame) {
  m_pImageSet = KelFindByName(name, m_pKel != nullptr ? m_pKel->m_pImageMgr : nullptr);
  if (m_pImageSet == nullptr) {
    ZanReportMissingItem("set", name);
  } else if (m_pImageSet->GetImage(frame) == nullptr) {
    ZanReportMissingFrame(name, frame);
  }
  return SetImageSet(m_pImageSet, frame);
}

CImageSet* CSprite::SetImageSetByNameFirst(const char* name) {
  CImageSet* set = KelFindByName(name, m_pKel != nullptr ? m_pKel->m_pImageMgr : nullptr);
  // An unknown name is passed on with frame 0, so that SetImageSetByName reports it, once.
  return SetImageSetByName(name, set != nullptr ? set->m_nMinIndex : 0);
}

void CSprite::SetFrame(int32_t n) {
  if (m_pImageSet == nullptr) {
    return;
  }
  m_pImage = Lookup(n);
  m_nFrame = n;
}

void CSprite::NextFrame() {
  if (m_pImageSet == nullptr) {
    return;
  }
  // The number stops at INT32_MAX, since adding one would overflow. A number without an image
  // wraps to the lowest index: in a set of 1 to 4, frame 4 tries 5 and lands on 1. A gap in the
  // numbering wraps in the same way.
  int32_t n = m_nFrame == INT32_MAX ? m_nFrame : m_nFrame + 1;
  m_pImage = Lookup(n);
  if (m_pImage == nullptr) {
    n = m_pImageSet->m_nMinIndex;
    m_pImage = Lookup(n);
  }
  m_nFrame = n;
}

void CSprite::PrevFrame() {
  if (m_pImageSet == nullptr) {
    return;
  }
  // This wraps by number alone: only the lowest index leads to the highest. Unlike NextFrame, it
  // can stop on a gap and show nothing.
  const int32_t n = m_nFrame == m_pImageSet->m_nMinIndex || m_nFrame == INT32_MIN
                        ? m_pImageSet->m_nMaxIndex
                        : m_nFrame - 1;
  SetFrame(n);
}

void CSprite::FirstFrame() {
  if (m_pImageSet != nullptr) {
    SetFrame(m_pImageSet->m_nMinIndex);
  }
}

void CSprite::LastFrame() {
  if (m_pImageSet != nullptr) {
    SetFrame(m_pImageSet->m_nMaxIndex);
  }
}

void CSprite::AdvanceFrames(int32_t k) {
  if (m_pImageSet == nullptr) {
    return;
  }
  SetFrame(KelClamp32(int64_t{m_nFrame} + k));
  // Overshooting stops at the last frame instead of wrapping: in a set of 1 to 4, frame 3 plus 5
  // gives 8, which has no image, so 4 is shown.
  if (m_pImage == nullptr) {
    LastFrame();
  }
}

void CSprite::RewindFrames(int32_t k) {
  if (m_pImageSet == nullptr) {
    return;
  }
  SetFrame(KelClamp32(int64_t{m_nFrame} - k));
  if (m_pImage == nullptr) {
    FirstFrame();
  }
}
