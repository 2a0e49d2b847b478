/*
 * Shows a push button as a sprite and fades it in or out. Build makes the sprite with the control
 * as its user data and keeps only the serial, by which later calls look the sprite up. Two paths
 * then read the control's flags: Update picks the frame from the pressed, hovered, blinking and
 * disabled state, while Logic, run on the sprite, handles position, fades and hiding. A finished
 * fade-out sets kRemove, which CZanGui::Update acts on. A button made with another logic name gets
 * only the first path from this code.
 */
#include "app/gui/ZanGuiKelButtonCtrl.h"

#include "app/gui/ZanGuiKelSprite.h"
#include "app/gui/ZanGuiSound.h"
#include "app/gui/ZanInterpolate.h"
#include "app/kel/Image.h"
#include "app/kel/ImageSet.h"
#include "app/kel/KelClock.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "graphics/tex/ZanTex.h"

namespace {

constexpr uint8_t kFullyTransparent = 255;

// Kel time runs on past 2^32; compare by the signed distance.
bool Reached(uint32_t now, int32_t end) {
  // With end 0xFFFFFFF0 and now 5 the distance is 21, so the end counts as reached although now is
  // the smaller number. This holds for distances below 2^31.
  return static_cast<int32_t>(now - static_cast<uint32_t>(end)) >= 0;
}

}  // namespace

bool CZanGuiKelButtonCtrl::CreateWithLogic(int32_t id, int32_t x, int32_t y, int32_t layer,
                                           int32_t commandId, CZanKel* kel, const char* setName,
                                           const char* logicName, uint32_t flags) {
  if (logicName == nullptr) {
    return false;
  }
  return Build(id, x, y, layer, commandId, kel, ZanGuiFindSet(kel, setName), logicName, flags);
}

bool CZanGuiKelButtonCtrl::CreateFromImageSetName(int32_t id, int32_t x, int32_t y, int32_t layer,
                                                  int32_t commandId, CZanKel* kel,
                                                  const char* setName, uint32_t flags) {
  return CreateFromImageSet(id, x, y, layer, commandId, kel, ZanGuiFindSet(kel, setName), flags);
}

bool CZanGuiKelButtonCtrl::CreateFromImageSet(int32_t id, int32_t x, int32_t y, int32_t layer,
                                              int32_t commandId, CZanKel* kel, CImageSet* set,
                                              uint32_t flags) {
  return Build(id, x, y, layer, commandId, kel, set, nullptr, flags);
}

bool CZanGuiKelButtonCtrl::Build(int32_t id, int32_t x, int32_t y, int32_t layer,
                                 int32_t commandId, CZanKel* kel, CImageSet* set,
                                 const char* logicName, uint32_t flags) {
  // A repeated create replaces the earlier sprite; the serial is zeroed at once so that a failure
  // below leaves no reference to the released one.
  ZanGuiReleaseSprite(m_pKel, m_nSpriteSerial);
  m_nSpriteSerial = 0;
  RECT rect{};
  if (!ZanGuiRectAround(kel, set, x, y, &rect) ||
      !CZanGuiButtonCtrl::Create(id, rect, commandId, 0, flags)) {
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
  m_pKel = kel;
  m_pImageSet = set;
  m_nSpriteSerial = sprite->GetSerial();
  // Rest sets the same flag when it starts the fade; this covers the time until that first logic
  // call.
  if (ownLogic && Has(kFadeIn)) {
    // The fade starts from nothing.
    sprite->m_dwVisualFlags |= CVisual::kHidden;
  }
  if (ownLogic && Has(kClipToBackFrame)) {
    sprite->m_dwVisualFlags |= CVisual::kClipToBackFrame;
  }
  return true;
}

void CZanGuiKelButtonCtrl::Reset() {
  ResetOwn();
  CZanGuiButtonCtrl::Reset();
}

bool CZanGuiKelButtonCtrl::HitTest(int32_t x, int32_t y) {
  if (!Has(kPixelHitTest)) {
    return CZanGuiButtonCtrl::HitTest(x, y);
  }
  // Tests the image now shown, so the hit area can change with the button's state. Without an
  // image nothing is hit.
  CSprite* sprite = GetSprite();
  CImage* image = sprite != nullptr ? sprite->m_pImage : nullptr;
  if (image == nullptr || image->m_pTex == nullptr) {
    return false;
  }
  // The hot spot is the image pixel that sits on the sprite's position: with hot spot 16 and
  // sprite x 100, a pointer at 90 falls on column 6.
  const int64_t px = int64_t{image->m_nHotSpotX} + x - sprite->m_nX;
  const int64_t py = int64_t{image->m_nHotSpotY} + y - sprite->m_nY;
  if (px < 0 || px >= image->m_nWidth || py < 0 || py >= image->m_nHeight) {
    return false;
  }
  const uint32_t pixel =
      image->m_pTex->GetPixel(static_cast<int>(px), static_cast<int>(py));
  // The top byte must be exactly 0xFF; a pixel with 0xFE is a miss.
  return (pixel >> 24) == 0xFF;
}

bool CZanGuiKelButtonCtrl::Update() {
  // The blink advances first, because StateFrame reads its phase. Hover and blink share frame 4; a
  // press shows frame 2.
  CZanGuiButtonCtrl::Update();
  ZanGuiShowFrame(m_pKel, m_nSpriteSerial, m_pImageSet, StateFrame(m_nPressed != 0, 2, 4));
  return true;
}

bool CZanGuiKelButtonCtrl::DrawTo(CImage* image, int32_t x, int32_t y) {
  if (image == nullptr) {
    return false;
  }
  Update();
  return ZanGuiDrawSpriteTo(m_pKel, m_nSpriteSerial, image, x, y);
}

bool CZanGuiKelButtonCtrl::Feedback(int32_t kind) {
  // Hover succeeds silently without kHoverHighlight; any other kind is treated as a click.
  if (kind == kFeedbackHover && m_pKel != nullptr) {
    if (Has(kHoverHighlight)) {
      ZanGuiPlaySound(m_pKel, "GAME_BUTTONGROW");
    }
    return true;
  }
  if (m_pKel == nullptr) {
    return false;
  }
  ZanGuiPlaySound(m_pKel, "GAME_BUTTONCLICK");
  return true;
}

CSprite* CZanGuiKelButtonCtrl::GetSprite() { return ZanGuiFindSprite(m_pKel, m_nSpriteSerial); }

int CZanGuiKelButtonCtrl::Logic(CDynamic* dynamic) {
  auto* ctrl = static_cast<CZanGuiKelButtonCtrl*>(ZanGuiLogicUser(dynamic));
  if (ctrl == nullptr) {
    return 1;
  }
  CLogic* logic = dynamic->m_pLogic;
  const uint32_t now = g_KelTime;
  switch (logic->m_nState) {
    case kZanGuiLogicStart:
      logic->m_aData[kZanGuiHiddenMarkSlot] = 0;
      logic->m_nState = kZanGuiLogicResting;
      // Going straight on lets a fade requested at creation start on the first call.
      [[fallthrough]];
    case kZanGuiLogicResting:
      ctrl->Rest(dynamic, now);
      break;
    case kZanGuiLogicFadingIn:
      ctrl->Fade(dynamic, now, true);
      break;
    case kZanGuiLogicFadingOut:
      ctrl->Fade(dynamic, now, false);
      break;
    default:
      break;
  }
  // Comes after the state's step, since a running Fade clears CVisual::kHidden each time and would
  // undo it.
  ZanGuiApplyHidden(dynamic, ctrl->Has(kHidden));
  return 1;
}

void CZanGuiKelButtonCtrl::Rest(CDynamic* dynamic, uint32_t now) {
  CLogic* logic = dynamic->m_pLogic;
  dynamic->m_nX = m_nCentreX;
  dynamic->m_nY = m_nCentreY;
  // Clearing the flag makes a request count once. With both flags set the fade-in goes first and
  // the fade-out waits for the next resting step.
  if (Has(kFadeIn)) {
    m_dwFlags &= ~kFadeIn;
    dynamic->m_dwVisualFlags |= CVisual::kHidden;
    logic->m_aData[kZanGuiFadeStartSlot] = static_cast<int32_t>(now);
    logic->m_aData[kZanGuiFadeEndSlot] = static_cast<int32_t>(now + m_nFadeDuration);
    logic->m_nState = kZanGuiLogicFadingIn;
  } else if (Has(kFadeOut)) {
    m_dwFlags &= ~kFadeOut;
    // Only the fade-out is delayed: now 1000, delay 200 and duration 500 give start 1200 and end
    // 1700.
    const uint32_t start = now + m_nFadeDelay;
    logic->m_aData[kZanGuiFadeStartSlot] = static_cast<int32_t>(start);
    logic->m_aData[kZanGuiFadeEndSlot] = static_cast<int32_t>(start + m_nFadeDuration);
    // The dynamic manager holds the logic back until the fade begins.
    logic->m_nDelay = m_nFadeDelay;
    logic->m_nState = kZanGuiLogicFadingOut;
  }
}

void CZanGuiKelButtonCtrl::Fade(CDynamic* dynamic, uint32_t now, bool in) {
  CLogic* logic = dynamic->m_pLogic;
  const int32_t start = logic->m_aData[kZanGuiFadeStartSlot];
  const int32_t end = logic->m_aData[kZanGuiFadeEndSlot];
  // Checked before interpolating, so a duration of 0, where end equals start, finishes here
  // instead of producing a zero span.
  if (Reached(now, end)) {
    if (in) {
      dynamic->m_dwVisualFlags &= ~(CVisual::kHidden | CVisual::kTransparent);
      logic->m_nState = kZanGuiLogicResting;
    } else {
      // Only flagged, not deleted, since Logic still uses the control after this returns.
      m_dwFlags |= kRemove;
      dynamic->m_dwVisualFlags |= CVisual::kHidden;
      logic->m_nState = kZanGuiLogicDone;
    }
    return;
  }
  // Measured from the fade's start, so that the clock's wrap does not matter.
  const int32_t done = static_cast<int32_t>(now - static_cast<uint32_t>(start));
  const int32_t span =
      static_cast<int32_t>(static_cast<uint32_t>(end) - static_cast<uint32_t>(start));
  const int32_t from = in ? kFullyTransparent : 0;
  const int32_t to = in ? 0 : kFullyTransparent;
  dynamic->m_nTransparency = static_cast<uint8_t>(Zan_InterpolateOverTime(done, 0, from, span, to));
  dynamic->m_dwVisualFlags &= ~CVisual::kHidden;
  dynamic->m_dwVisualFlags |= CVisual::kTransparent;
}

void CZanGuiKelButtonCtrl::ResetOwn() {
  // The release needs the old pointer and serial, so it precedes clearing them.
  ZanGuiReleaseSprite(m_pKel, m_nSpriteSerial);
  m_pKel = nullptr;
  m_pImageSet = nullptr;
  m_nSpriteSerial = 0;
  // Fade times set by a caller are lost here, but Build leaves them alone.
  m_nFadeDelay = kDefaultFadeDelay;
  m_nFadeDuration = kDefaultFadeDuration;
}
