/*
 * Holds the state shared by clickable controls: rectangle and centre, hover flag and a timed
 * blink. StartBlinking sets the timers, Update runs them down and flips the phase flag, and
 * StateFrame turns flags and phase into a frame number. Commands leave through Post to the target
 * window.
 */
#include "app/gui/ZanGuiCtrl.h"

#include "platform/win32/Clock.h"
#include "platform/win32/WinQueue.h"

bool CZanGuiCtrl::Create(int32_t id, const RECT& rect, int32_t user, uint32_t flags) {
  m_nId = id;
  m_rc = rect;
  m_nUser = user;
  // Replaces all flags, including the kOwned that CZanGui::AddCtrl sets, so Create belongs before
  // AddCtrl.
  m_dwFlags = flags;
  Recentre();
  m_nLastBlinkUpdate = timeGetTime();
  m_nBlinkTimeLeft = 0;
  m_nBlinkPeriod = 0;
  m_nBlinkPhaseLeft = 0;
  return true;
}

void CZanGuiCtrl::StartBlinking(uint32_t forMs, uint32_t periodMs) {
  m_nBlinkTimeLeft = forMs;
  m_nBlinkPeriod = periodMs;
  m_nBlinkPhaseLeft = periodMs;
  m_nLastBlinkUpdate = timeGetTime();
}

void CZanGuiCtrl::SetRect(const RECT& rect, bool recentre) {
  m_rc = rect;
  if (recentre) {
    Recentre();
  }
}

void CZanGuiCtrl::SetCentre(int32_t x, int32_t y, bool move) {
  // With move, a rectangle from 10 to 20 with centre 15 goes to 20 to 30 for x 25; otherwise only
  // the centre changes.
  if (move) {
    const int64_t dx = int64_t{x} - m_nCentreX;
    const int64_t dy = int64_t{y} - m_nCentreY;
    m_rc = RECT{Shift(m_rc.left, dx), Shift(m_rc.top, dy), Shift(m_rc.right, dx),
                Shift(m_rc.bottom, dy)};
  }
  m_nCentreX = x;
  m_nCentreY = y;
}

LONG CZanGuiCtrl::Shift(LONG value, int64_t by) {
  // Wraps like the 32-bit arithmetic callers expect, without the overflow being undefined.
  return static_cast<LONG>(static_cast<uint32_t>(value) + static_cast<uint32_t>(by));
}

bool CZanGuiCtrl::OnMouseMove(WPARAM, int32_t, int32_t) {
  if (!Has(kHoverCapable)) {
    return false;
  }
  m_dwFlags |= kHovered;
  return true;
}

bool CZanGuiCtrl::HitTest(int32_t x, int32_t y) {
  // Both edges count: left 10 and right 20 cover 11 columns.
  return x >= m_rc.left && x <= m_rc.right && y >= m_rc.top && y <= m_rc.bottom;
}

bool CZanGuiCtrl::Update() {
  if (m_nBlinkTimeLeft == 0) {
    return true;
  }
  const uint32_t now = timeGetTime();
  uint32_t dt = now - m_nLastBlinkUpdate;
  dt = dt < kMaxBlinkStep ? dt : kMaxBlinkStep;
  m_nLastBlinkUpdate = now;
  if (dt >= m_nBlinkTimeLeft) {
    StopBlinking();
    return true;
  }
  m_nBlinkTimeLeft -= dt;
  // At most one flip per update. After StartBlinking(250, 100) with steps of 100 ms, the phase
  // flips at 100 and 200 and the third step ends the blink.
  if (dt >= m_nBlinkPhaseLeft) {
    m_dwFlags ^= kBlinkPhaseOn;
    m_nBlinkPhaseLeft = m_nBlinkPeriod;
  } else {
    m_nBlinkPhaseLeft -= dt;
  }
  return true;
}

void CZanGuiCtrl::StopBlinking() {
  // StartBlinking does not touch the phase flag, so one left on here would make the next blink
  // begin in its on phase.
  m_dwFlags &= ~kBlinkPhaseOn;
  m_nBlinkTimeLeft = 0;
}

int32_t CZanGuiCtrl::StateFrame(bool active, int32_t activeFrame, int32_t hoveredFrame) {
  int32_t frame = 1;
  if (active) {
    frame = activeFrame;
    StopBlinking();
  } else if (Has(kHovered)) {
    frame = hoveredFrame;
  } else if (m_nBlinkTimeLeft != 0 && Has(kBlinkPhaseOn)) {
    frame = 4;
  }
  return Has(kDisabled) ? 3 : frame;
}

void CZanGuiCtrl::Post(UINT message, int32_t commandId) const {
  if (m_hTarget != nullptr) {
    // Going through uint32_t keeps a negative id from sign-extending in a 64-bit WPARAM: -1
    // becomes 0xFFFFFFFF.
    PostMessageA(m_hTarget, message, static_cast<WPARAM>(static_cast<uint32_t>(commandId)), 0);
  }
}

void CZanGuiCtrl::ResetOwn() {
  m_nId = -1;
  m_rc = RECT{-1, 0, 0, 0};
  m_nCentreX = -1;
  m_nCentreY = -1;
  m_dwFlags = 0;
  m_hTarget = nullptr;
  m_nUser = 0;
  m_nBlinkTimeLeft = 0;
  m_nBlinkPeriod = 0;
  m_nBlinkPhaseLeft = 0;
  m_nLastBlinkUpdate = 0;
  m_pOwner = nullptr;
}

int32_t CZanGuiCtrl::Middle(int32_t low, int32_t high) {
  // The 64-bit difference cannot overflow; 10 and 15 give 12.
  return static_cast<int32_t>(low + (int64_t{high} - low) / 2);
}

void CZanGuiCtrl::Recentre() {
  m_nCentreX = Middle(m_rc.left, m_rc.right);
  m_nCentreY = Middle(m_rc.top, m_rc.bottom);
}
