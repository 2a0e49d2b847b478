/*
 * Ties a two-state control to a sprite that it keeps by serial rather than by pointer. The create
 * calls meet in Build, which sets up the base control, the logic and the sprite in that order.
 * From then on Update picks the sprite's frame from m_nState, while Logic copies the centre and
 * the hidden flag to it. Logic reaches the control through its user pointer, so ResetOwn must cut
 * that link before the control goes away.
 */
#include "app/gui/ZanGuiKelRadioCtrl.h"

#include "app/gui/ZanGuiKelSprite.h"
#include "app/gui/ZanGuiSound.h"
#include "app/kel/ImageSet.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"

bool CZanGuiKelRadioCtrl::CreateWithLogic(int32_t id, int32_t x, int32_t y, int32_t layer,
                                          int32_t offId, int32_t onId, CZanKel* kel,
                                          const char* setName, const char* logicName,
                                          uint32_t flags) {
  // Build reads a null name as a request for the control's own logic, so a null from the caller is
  // refused here.
  if (logicName == nullptr) {
    return false;
  }
  return Build(id, x, y, layer, offId, onId, kel, ZanGuiFindSet(kel, setName), logicName, flags);
}

bool CZanGuiKelRadioCtrl::CreateFromImageSetName(int32_t id, int32_t x, int32_t y, int32_t layer,
                                                 int32_t offId, int32_t onId, CZanKel* kel,
                                                 const char* setName, uint32_t flags) {
  return CreateFromImageSet(id, x, y, layer, offId, onId, kel, ZanGuiFindSet(kel, setName),
                            flags);
}

bool CZanGuiKelRadioCtrl::CreateFromImageSet(int32_t id, int32_t x, int32_t y, int32_t layer,
                                             int32_t offId, int32_t onId, CZanKel* kel,
                                             CImageSet* set, uint32_t flags) {
  return Build(id, x, y, layer, offId, onId, kel, set, nullptr, flags);
}

bool CZanGuiKelRadioCtrl::Build(int32_t id, int32_t x, int32_t y, int32_t layer, int32_t offId,
                                int32_t onId, CZanKel* kel, CImageSet* set,
                                const char* logicName, uint32_t flags) {
  // Building again first releases the sprite of an earlier build, while m_pKel and the serial
  // still name it.
  ResetOwn();
  RECT rect{};
  // This fails for a null kel or set, which is why the lines below can dereference both.
  if (!ZanGuiRectAround(kel, set, x, y, &rect) ||
      !CZanGuiRadioCtrl::Create(id, rect, offId, onId, 0, flags)) {
    return false;
  }
  const bool ownLogic = logicName == nullptr;
  if (ownLogic && !ZanGuiEnsureLogic(kel, &Logic, kLogicName)) {
    return false;
  }
  CSprite* sprite = ZanGuiMakeSprite(kel, ownLogic ? kLogicName : logicName, id, x, y, layer, set,
                                     set->m_nMinIndex, this);
  if (sprite == nullptr) {
    return false;
  }
  // Stored only once the sprite exists; after a failure the null root and serial 0 make Update,
  // DrawTo and GetSprite find no sprite.
  m_pKel = kel;
  m_pImageSet = set;
  m_nSpriteSerial = sprite->GetSerial();
  return true;
}

void CZanGuiKelRadioCtrl::Reset() {
  ResetOwn();
  CZanGuiRadioCtrl::Reset();
}

bool CZanGuiKelRadioCtrl::Update() {
  CZanGuiRadioCtrl::Update();
  ZanGuiShowFrame(m_pKel, m_nSpriteSerial, m_pImageSet, StateFrame(m_nState != 0, 2, 4));
  return true;
}

bool CZanGuiKelRadioCtrl::DrawTo(CImage* image, int32_t x, int32_t y) {
  if (image == nullptr) {
    return false;
  }
  Update();
  return ZanGuiDrawSpriteTo(m_pKel, m_nSpriteSerial, image, x, y);
}

bool CZanGuiKelRadioCtrl::Feedback(int32_t kind) {
  if (kind != kFeedbackClick) {
    return true;
  }
  if (m_pKel == nullptr) {
    return false;
  }
  ZanGuiPlaySound(m_pKel, "GAME_BUTTONCLICK");
  return true;
}

CSprite* CZanGuiKelRadioCtrl::GetSprite() { return ZanGuiFindSprite(m_pKel, m_nSpriteSerial); }

int CZanGuiKelRadioCtrl::Logic(CDynamic* dynamic) {
  auto* ctrl = static_cast<CZanGuiKelRadioCtrl*>(ZanGuiLogicUser(dynamic));
  if (ctrl == nullptr) {
    return 1;
  }
  if (ZanGuiResting(dynamic->m_pLogic)) {
    dynamic->m_nX = ctrl->m_nCentreX;
    dynamic->m_nY = ctrl->m_nCentreY;
  }
  ZanGuiApplyHidden(dynamic, ctrl->Has(kHidden));
  return 1;
}

void CZanGuiKelRadioCtrl::ResetOwn() {
  // Needs the root and the serial, so it runs before they are cleared; a second call finds a null
  // root and does nothing.
  ZanGuiReleaseSprite(m_pKel, m_nSpriteSerial);
  m_pKel = nullptr;
  m_pImageSet = nullptr;
  m_nSpriteSerial = 0;
}
