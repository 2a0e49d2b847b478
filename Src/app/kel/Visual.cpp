/*
 * Holds what visuals share when drawn: blinking, clipping, colour and the record of the last
 * drawing. A draw first asks PassesVisibility, then clamps its rectangle and, on the screen,
 * applies a clip before WriteRecord fills m_Drawn. A marker of -1 means nothing was drawn, 0 that
 * the record holds. Rectangles include their right and bottom edges.
 */
#include "app/kel/Visual.h"

#include <algorithm>

#include "app/kel/KelClock.h"
#include "app/kel/KelScreen.h"
#include "app/kel/Page.h"
#include "graphics/display/ZanDisplayRenderBase.h"

ZAN_DEFINE_CLASS_NAME(CVisual, "CVisual")

bool CVisual::InitVisual(int32_t x, int32_t y) {
  m_nX = x;
  m_nY = y;
  m_fX = m_fY = m_fRotation = 0;
  m_fCenterX = m_fCenterY = 0;
  m_nOffsetX = m_nOffsetY = 0;
  m_fScaleX = m_fScaleY = 1;
  m_dwVisualFlags = 0;
  m_nBlinkTimer = 0;
  m_nBlinkPeriod = 50;
  m_eDrawRole = ZanDrawRole::None;
  return true;
}

bool CVisual::PassesVisibility() {
  if (IsHidden()) {
    m_Drawn.marker = -1;
    return false;
  }
  if ((m_dwVisualFlags & kBlinking) != 0) {
    // Each call uses up a frame's time, so a second call in one frame makes the blinking run
    // faster.
    if (g_KelFrameDelta < m_nBlinkTimer) {
      m_nBlinkTimer -= g_KelFrameDelta;
    } else {
      m_nBlinkTimer = m_nBlinkPeriod;
      const bool wasOn = (m_dwVisualFlags & kBlinkPhaseOn) != 0;
      m_dwVisualFlags ^= kBlinkPhaseOn;
      // Only the off phase is shortened: a period of 50 then gives 50 on and 25 off.
      if (wasOn && (m_dwVisualFlags & kBlinkHalfOff) != 0) {
        m_nBlinkTimer = m_nBlinkPeriod / 2;
      }
    }
    if ((m_dwVisualFlags & kBlinkPhaseOn) == 0) {
      m_Drawn.marker = -1;
      return false;
    }
  }
  return true;
}

RECT CVisual::ClampDrawn(const RECT& drawn, const CPage* page) const {
  RECT bounds = m_rcClip;
  if (!HasOwnClip()) {
    const int32_t width = page != nullptr ? page->m_nWidth : 0;
    const int32_t height = page != nullptr ? page->m_nHeight : 0;
    // Without a page the bounds end at -1, before they begin, so the result is empty.
    bounds = {0, 0, KelClamp32(int64_t{width} - 1), KelClamp32(int64_t{height} - 1)};
  }
  return {std::max(drawn.left, bounds.left), std::max(drawn.top, bounds.top),
          std::min(drawn.right, bounds.right), std::min(drawn.bottom, bounds.bottom)};
}

uint32_t CVisual::ScreenColour() const {
  if ((m_dwVisualFlags & kTransparent) == 0) {
    return 0xFFFFFFFF;
  }
  // Transparency becomes inverse alpha over white: 55 gives alpha 200, or 0xC8FFFFFF.
  return (static_cast<uint32_t>(255 - m_nTransparency) << 24) | 0xFFFFFF;
}

CVisual::EClip CVisual::ChooseScreenClip(RECT* clip) const {
  // The visual's own clip comes first, then the view, then the back frame. Missed means there is
  // nothing to draw into, while None means drawing without a clip.
  if (HasOwnClip()) {
    RECT view{};
    if (!KelScreenViewRect(m_pKel, &view)) {
      return EClip::Missed;
    }
    *clip = {std::max(m_rcClip.left, view.left), std::max(m_rcClip.top, view.top),
             std::min(m_rcClip.right, view.right), std::min(m_rcClip.bottom, view.bottom)};
    const bool meet = clip->left <= clip->right && clip->top <= clip->bottom;
    return meet ? EClip::Set : EClip::Missed;
  }
  if ((m_dwVisualFlags & kClipToView) != 0) {
    return KelScreenViewRect(m_pKel, clip) ? EClip::Set : EClip::Missed;
  }
  if ((m_dwVisualFlags & kClipToBackFrame) != 0) {
    return KelScreenVisibleBackFrame(m_pKel, clip) ? EClip::Set : EClip::Missed;
  }
  return EClip::None;
}

void CVisual::SetTargetClip(CZanDisplayRenderBase* target, const RECT* clip) {
  if (target != nullptr) {
    target->SetClip(clip);
  }
}

void CVisual::WriteRecord(int32_t x, int32_t y, const RECT& rc) {
  m_Drawn.x = x;
  m_Drawn.y = y;
  m_Drawn.rc = rc;
  // The edges are inclusive, hence the added one: 75 to 124 is 50 wide.
  m_Drawn.width = KelClamp32(int64_t{rc.right} - rc.left + 1);
  m_Drawn.height = KelClamp32(int64_t{rc.bottom} - rc.top + 1);
  m_Drawn.marker = 0;
}
