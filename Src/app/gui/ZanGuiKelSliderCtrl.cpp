/*
 * Shows a slider through one sprite and converts between client pixels and game coordinates for
 * it. Creation only records the root, the knob set and the layer; the first Update makes the
 * sprite, and later ones hand it the knob's frame and position. In the resting phase Logic repeats
 * the knob position or, with a value set, puts the value's frame on the centre instead. Both
 * conversions depend on Frame and leave the coordinates alone when it returns null.
 */
#include "app/gui/ZanGuiKelSliderCtrl.h"

#include "app/gui/ZanGuiKelSprite.h"
#include "app/gui/ZanWideMath.h"
#include "app/kel/ImageSet.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"

namespace {

// a * b / c - d in 64 bits, held to 32.
int32_t Convert(int64_t a, int64_t b, int64_t c, int64_t d) {
  // The product is formed in 64 bits and the offset comes off before the clamp. c must not be 0,
  // which Frame ensures for the callers. With a view width of 800, x 640, an output width of 1600
  // and an origin of 10 the result is 800 * 640 / 1600 - 10 = 310.
  return KelClamp32(a * b / c - d);
}

}  // namespace

bool CZanGuiKelSliderCtrl::CreateFromImageSetName(
    int32_t id, int32_t pressId, int32_t dragId, int32_t releaseId, CZanKel* kel,
    const char* knobSetName, int32_t startX, int32_t startY, int32_t endX, int32_t endY,
    int32_t minimum, int32_t maximum, int32_t initial, int32_t knobLayer, HWND clipWindow,
    int32_t user, uint32_t flags) {
  return CreateFromImageSet(id, pressId, dragId, releaseId, kel, ZanGuiFindSet(kel, knobSetName),
                            startX, startY, endX, endY, minimum, maximum, initial, knobLayer,
                            clipWindow, user, flags);
}

bool CZanGuiKelSliderCtrl::CreateFromImageSet(int32_t id, int32_t pressId, int32_t dragId,
                                              int32_t releaseId, CZanKel* kel,
                                              CImageSet* knobSet, int32_t startX, int32_t startY,
                                              int32_t endX, int32_t endY, int32_t minimum,
                                              int32_t maximum, int32_t initial,
                                              int32_t knobLayer, HWND clipWindow, int32_t user,
                                              uint32_t flags) {
  // The old knob goes first, while m_pKel still names the root that holds it. Serial 0 then makes
  // the next ShowKnob build a new sprite.
  ZanGuiReleaseSprite(m_pKel, m_nKnobSerial);
  m_nKnobSerial = 0;
  RECT knob{};
  if (!ZanGuiRectAround(kel, knobSet, 0, 0, &knob)) {
    return false;
  }
  // The rectangle includes its right and bottom pixels, hence the + 1: a picture 20 wide gives -10
  // to 9 and w = 20. The control's rectangle then reaches half a knob beyond the ends of the
  // track.
  const int32_t w = knob.right - knob.left + 1;
  const int32_t h = knob.bottom - knob.top + 1;
  const RECT rect{startX - w / 2, startY - h / 2, endX + w / 2, endY + h / 2};
  if (!CZanGuiSliderCtrl::Create(id, rect, pressId, dragId, releaseId, startX, startY, endX, endY,
                                 minimum, maximum, initial, w, h, clipWindow, user, flags) ||
      !ZanGuiEnsureLogic(kel, &Logic, kLogicName)) {
    return false;
  }
  m_pKel = kel;
  m_pKnobSet = knobSet;
  m_nKnobLayer = knobLayer;
  return true;
}

void CZanGuiKelSliderCtrl::Reset() {
  ResetOwn();
  CZanGuiSliderCtrl::Reset();
}

bool CZanGuiKelSliderCtrl::Update() {
  if (m_pKel == nullptr || m_pKnobSet == nullptr) {
    return false;
  }
  CZanGuiSliderCtrl::Update();
  ShowKnob(StateFrame(m_nDragging != 0, 4, 1));
  return true;
}

void CZanGuiKelSliderCtrl::ShowKnob(int32_t frame) {
  // If making the sprite fails, the serial stays 0 and the next update tries again.
  if (m_nKnobSerial == 0) {
    CSprite* made = ZanGuiMakeSprite(m_pKel, kLogicName, 0, m_nKnobX, m_nKnobY, m_nKnobLayer,
                                     m_pKnobSet, frame, this);
    m_nKnobSerial = made != nullptr ? made->GetSerial() : 0;
    return;
  }
  CSprite* sprite = GetSprite();
  if (sprite != nullptr) {
    // With a value set, Logic replaces this picture and position when it runs.
    sprite->SetImageSet(m_pKnobSet, frame);
    sprite->m_nX = m_nKnobX;
    sprite->m_nY = m_nKnobY;
  }
}

bool CZanGuiKelSliderCtrl::DrawTo(CImage* image, int32_t x, int32_t y) {
  if (image == nullptr) {
    return false;
  }
  Update();
  if (m_pKel == nullptr || !m_pKel->IsValid()) {
    return false;
  }
  if (m_pValueSet != nullptr) {
    return ZanGuiBlit(image, m_pValueSet->GetImage(GetValueFrame()), x, y);
  }
  // The knob keeps its distance from the centre: knob 130, centre 100 and x 50 draw it at 80.
  return ZanGuiDrawSpriteTo(m_pKel, m_nKnobSerial, image, m_nKnobX + x - m_nCentreX,
                            m_nKnobY + y - m_nCentreY);
}

void CZanGuiKelSliderCtrl::ClientToGame(int32_t* x, int32_t* y) {
  const CZanDisplayRenderViewFrame* frame = Frame();
  if (frame == nullptr) {
    return;
  }
  *x = Convert(frame->GetViewWidth(), *x, frame->GetOutputWidth(), frame->GetWorkOriginX());
  *y = Convert(frame->GetViewHeight(), *y, frame->GetOutputHeight(), frame->GetWorkOriginY());
}

void CZanGuiKelSliderCtrl::GameToClient(int32_t* x, int32_t* y) {
  // Reverses ClientToGame, so the origin is added before scaling: (310 + 10) * 1600 / 800 = 640.
  const CZanDisplayRenderViewFrame* frame = Frame();
  if (frame == nullptr) {
    return;
  }
  *x = Convert(int64_t{*x} + frame->GetWorkOriginX(), frame->GetOutputWidth(),
               frame->GetViewWidth(), 0);
  *y = Convert(int64_t{*y} + frame->GetWorkOriginY(), frame->GetOutputHeight(),
               frame->GetViewHeight(), 0);
}

CZanDisplayRenderViewFrame* CZanGuiKelSliderCtrl::Frame() const {
  if (m_pKel == nullptr || !m_pKel->IsValid() || m_pKel->m_pDisplayMgr == nullptr) {
    return nullptr;
  }
  CZanDisplayRenderViewFrame* frame = m_pKel->m_pDisplayMgr->GetRenderViewFrame();
  // The output sizes are divisors in ClientToGame and the view sizes in GameToClient, so a 0 in
  // either is refused.
  if (frame == nullptr || frame->GetOutputWidth() == 0 || frame->GetOutputHeight() == 0 ||
      frame->GetViewWidth() == 0 || frame->GetViewHeight() == 0) {
    return nullptr;
  }
  return frame;
}

void CZanGuiKelSliderCtrl::SetValueImageSet(CImageSet* set) {
  if (set != nullptr) {
    m_pValueSet = set;
  }
}

void CZanGuiKelSliderCtrl::SetValueImageSetByName(const char* name) {
  // An unknown name gives null and so keeps the current set; the lookup needs the root that
  // creation stores.
  SetValueImageSet(ZanGuiFindSet(m_pKel, name));
}

int32_t CZanGuiKelSliderCtrl::GetValueFrame() const {
  if (m_pValueSet == nullptr) {
    return 0;
  }
  const int32_t first = m_pValueSet->m_nMinIndex;
  const int32_t last = m_pValueSet->m_nMaxIndex;
  if (first == last || m_nValue <= m_nMinimum) {
    return first;
  }
  if (m_nValue >= m_nMaximum) {
    return last;
  }
  // The value now lies strictly between the bounds, so range is at least 2. Value 30 of 0 to 100
  // over frames 0 to 10 is 30 * 10 / 100 = 3 steps: frame 3, or frame 7 when the set runs from 10
  // down to 0.
  const uint64_t offset = ZanSpan(m_nMinimum, m_nValue);
  const uint64_t range = ZanSpan(m_nMinimum, m_nMaximum);
  if (first < last) {
    return ZanStepFrom(first, static_cast<int64_t>(ZanScale(offset, ZanSpan(first, last), range)));
  }
  return ZanStepFrom(first, -static_cast<int64_t>(ZanScale(offset, ZanSpan(last, first), range)));
}

CSprite* CZanGuiKelSliderCtrl::GetSprite() { return ZanGuiFindSprite(m_pKel, m_nKnobSerial); }

int CZanGuiKelSliderCtrl::Logic(CDynamic* dynamic) {
  auto* ctrl = static_cast<CZanGuiKelSliderCtrl*>(ZanGuiLogicUser(dynamic));
  if (ctrl == nullptr) {
    return 1;
  }
  if (ZanGuiResting(dynamic->m_pLogic)) {
    dynamic->m_nX = ctrl->m_nKnobX;
    dynamic->m_nY = ctrl->m_nKnobY;
    if (ctrl->m_pValueSet != nullptr) {
      dynamic->m_nX = ctrl->m_nCentreX;
      dynamic->m_nY = ctrl->m_nCentreY;
      static_cast<CSprite*>(dynamic)->SetImageSet(ctrl->m_pValueSet, ctrl->GetValueFrame());
    }
  }
  ZanGuiApplyHidden(dynamic, ctrl->Has(kHidden));
  return 1;
}

void CZanGuiKelSliderCtrl::ResetOwn() {
  ZanGuiReleaseSprite(m_pKel, m_nKnobSerial);
  m_pKel = nullptr;
  m_pKnobSet = nullptr;
  m_nKnobSerial = 0;
  m_nKnobLayer = 0;
  m_pValueSet = nullptr;
}
