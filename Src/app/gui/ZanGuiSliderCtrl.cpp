/*
 * Keeps a value and a knob position on a track in step: SetValue goes from value to knob,
 * SetFromPoint from a point to both. A press stores the grab offset and confines the cursor; moves
 * then follow that offset until release, focus loss or a reset frees the cursor again. Mouse
 * points arrive relative to m_rc, while the knob and the track share the coordinates of m_rc
 * itself.
 */
#include "app/gui/ZanGuiSliderCtrl.h"

#include <algorithm>
#include <cstdlib>

#include "app/gui/ZanWideMath.h"
#include "platform/win32/WinCursor.h"

bool CZanGuiSliderCtrl::Create(int32_t id, const RECT& rect, int32_t pressId, int32_t dragId,
                               int32_t releaseId, int32_t startX, int32_t startY, int32_t endX,
                               int32_t endY, int32_t minimum, int32_t maximum, int32_t initial,
                               int32_t knobWidth, int32_t knobHeight, HWND clipWindow,
                               int32_t user, uint32_t flags) {
  if (!CZanGuiCtrl::Create(id, rect, user, flags)) {
    return false;
  }
  if ((startX == endX && startY == endY) || minimum >= maximum || knobWidth < 1 ||
      knobHeight < 1) {
    return false;
  }
  m_nPressId = pressId;
  m_nDragId = dragId;
  m_nReleaseId = releaseId;
  m_nStartX = startX;
  m_nStartY = startY;
  m_nEndX = endX;
  m_nEndY = endY;
  m_nMinimum = minimum;
  m_nMaximum = maximum;
  m_nKnobWidth = knobWidth;
  m_nKnobHeight = knobHeight;
  m_nHalfKnobWidth = knobWidth / 2;
  m_nHalfKnobHeight = knobHeight / 2;
  m_hClipWindow = clipWindow;
  m_nDragging = 0;
  m_nMessage = WM_COMMAND;
  SetValue(initial);
  return true;
}

void CZanGuiSliderCtrl::Reset() {
  ResetOwn();
  CZanGuiCtrl::Reset();
}

void CZanGuiSliderCtrl::SetCentre(int32_t x, int32_t y, bool move) {
  if (move) {
    // The shift is measured from the old centre, so the ends move before the base class takes the
    // new one. SetValue then places the knob on the moved track.
    const int64_t dx = int64_t{x} - m_nCentreX;
    const int64_t dy = int64_t{y} - m_nCentreY;
    m_nStartX = Shift(m_nStartX, dx);
    m_nStartY = Shift(m_nStartY, dy);
    m_nEndX = Shift(m_nEndX, dx);
    m_nEndY = Shift(m_nEndY, dy);
  }
  CZanGuiCtrl::SetCentre(x, y, move);
  SetValue(m_nValue);
}

bool CZanGuiSliderCtrl::OnMouseMove(WPARAM wParam, int32_t x, int32_t y) {
  if (Has(kHoverCapable)) {
    m_dwFlags |= kHovered;
  }
  if (m_nDragging == 0) {
    return false;
  }
  const int32_t oldX = m_nKnobX;
  const int32_t oldY = m_nKnobY;
  // With m_rc.left 100, x 30 and a grab offset of 4 the knob is asked to go to 126.
  SetFromPoint(m_rc.left + x - m_nGrabX, m_rc.top + y - m_nGrabY);
  if (m_nKnobX != oldX || m_nKnobY != oldY) {
    PostIfSet(m_nDragId);
  }
  return true;
}

bool CZanGuiSliderCtrl::OnLButtonDown(WPARAM, int32_t x, int32_t y) {
  PostIfSet(m_nPressId);
  const int32_t px = m_rc.left + x;
  const int32_t py = m_rc.top + y;
  m_nDragging = 1;
  // A press on the knob leaves it in place, and the grab offset keeps it from jumping at the first
  // move. Elsewhere the knob goes to the point, with no drag command for that jump.
  if (!OnKnob(px, py)) {
    SetFromPoint(px, py);
  }
  m_nGrabX = px - m_nKnobX;
  m_nGrabY = py - m_nKnobY;
  BeginDrag();
  return true;
}

bool CZanGuiSliderCtrl::OnLButtonUp(WPARAM, int32_t, int32_t) {
  if (m_nDragging == 0) {
    return false;
  }
  PostIfSet(m_nReleaseId);
  m_nDragging = 0;
  EndDrag();
  return true;
}

void CZanGuiSliderCtrl::OnFocus(bool gained) {
  if (!gained) {
    StopDragging();
  }
}

void CZanGuiSliderCtrl::BeginDrag() {
  RECT clip{m_rc.left, m_rc.top, m_rc.right, m_rc.bottom};
  // Knob plus grab offset is the cursor's own position, so across a straight track the cursor is
  // held to about a pixel: knob 50 and grab 3 give 52 to 54.
  if (m_nStartX == m_nEndX) {
    clip.left = m_nKnobX + m_nGrabX - 1;
    clip.right = m_nKnobX + m_nGrabX + 1;
  } else if (m_nStartY == m_nEndY) {
    clip.top = m_nKnobY + m_nGrabY - 1;
    clip.bottom = m_nKnobY + m_nGrabY + 1;
  }
  GameToClient(&clip.left, &clip.top);
  GameToClient(&clip.right, &clip.bottom);
  if (m_hClipWindow == nullptr) {
    return;
  }
  POINT topLeft{clip.left, clip.top};
  POINT bottomRight{clip.right, clip.bottom};
  ClientToScreen(m_hClipWindow, &topLeft);
  ClientToScreen(m_hClipWindow, &bottomRight);
  const RECT screen{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  ClipCursor(&screen);
}

void CZanGuiSliderCtrl::EndDrag() {
  if (m_hClipWindow != nullptr) {
    ClipCursor(nullptr);
  }
}

void CZanGuiSliderCtrl::SetValue(int32_t value) {
  // std::clamp needs a lower bound no greater than the upper one, hence the std::max.
  m_nValue = std::clamp(value, m_nMinimum, std::max(m_nMinimum, m_nMaximum));
  m_nKnobX = KnobOnAxis(m_nStartX, m_nEndX);
  m_nKnobY = KnobOnAxis(m_nStartY, m_nEndY);
}

void CZanGuiSliderCtrl::SetFromPoint(int32_t x, int32_t y) {
  if (m_nStartX != m_nEndX) {
    const Stop stop = StopOnAxis(m_nStartX, m_nEndX, x);
    m_nKnobX = stop.knob;
    m_nValue = stop.value;
  } else {
    const Stop stop = StopOnAxis(m_nStartY, m_nEndY, y);
    m_nKnobY = stop.knob;
    m_nValue = stop.value;
  }
}

int32_t CZanGuiSliderCtrl::KnobOnAxis(int32_t start, int32_t end) const {
  if (m_nMaximum < m_nMinimum || start == end) {
    return start;
  }
  // Both counts include their ends, so the values share the pixels equally and the knob sits at
  // the start of its share. Ten values on 100 pixels put offset 3 at 100 * 3 / 10 = 30.
  const uint64_t range = ZanSpan(m_nMinimum, m_nMaximum) + 1;
  const uint64_t offset = ZanSpan(m_nMinimum, m_nValue);
  if (start < end) {
    return ZanStepFrom(start,
                       static_cast<int64_t>(ZanScale(ZanSpan(start, end) + 1, offset, range)));
  }
  return ZanStepFrom(start,
                     -static_cast<int64_t>(ZanScale(ZanSpan(end, start) + 1, offset, range)));
}

CZanGuiSliderCtrl::Stop CZanGuiSliderCtrl::StopOnAxis(int32_t start, int32_t end,
                                                      int32_t point) const {
  const bool forward = start < end;
  // Distances run in the track's direction, so a track from 200 down to 100 sees point 150 as 50
  // along.
  const int64_t along = forward ? int64_t{point} - start : int64_t{start} - point;
  const int64_t last = forward ? int64_t{end} - start : int64_t{start} - end;
  if (along <= 0 || m_nMaximum < m_nMinimum) {
    return {start, m_nMinimum};
  }
  if (along >= last) {
    return {end, m_nMaximum};
  }
  const uint64_t range = ZanSpan(m_nMinimum, m_nMaximum) + 1;
  // Reverses KnobOnAxis: 30 along 100 pixels with ten values is 10 * 30 / 100 = 3. The knob keeps
  // the exact point, so it can move while the value stays.
  const uint64_t value =
      ZanScale(range, static_cast<uint64_t>(along), static_cast<uint64_t>(last) + 1);
  return {point, ZanStepFrom(m_nMinimum, static_cast<int64_t>(value))};
}

bool CZanGuiSliderCtrl::OnKnob(int32_t x, int32_t y) const {
  // The edges count as hits: a half width of 10 around 50 accepts 40 to 60.
  return std::abs(int64_t{x} - m_nKnobX) <= m_nHalfKnobWidth &&
         std::abs(int64_t{y} - m_nKnobY) <= m_nHalfKnobHeight;
}

void CZanGuiSliderCtrl::PostIfSet(int32_t commandId) const {
  // Only -1 means no command; an id of 0 is posted like the rest.
  if (commandId != -1) {
    Post(m_nMessage, commandId);
  }
}

void CZanGuiSliderCtrl::StopDragging() {
  if (m_nDragging != 0) {
    // Frees the cursor without posting the release command; the value stays where the drag left
    // it.
    EndDrag();
    m_nDragging = 0;
  }
}

void CZanGuiSliderCtrl::ResetOwn() {
  // A slider cleared or deleted mid-drag must not leave the cursor confined.
  if (m_nDragging != 0 && m_hClipWindow != nullptr) {
    ClipCursor(nullptr);
  }
  m_nMessage = 0;
  m_nPressId = -1;
  m_nDragId = -1;
  m_nReleaseId = -1;
  m_nStartX = m_nStartY = m_nEndX = m_nEndY = 0;
  m_nMinimum = m_nMaximum = 0;
  m_nKnobX = m_nKnobY = 0;
  m_nKnobWidth = m_nKnobHeight = 0;
  m_nHalfKnobWidth = m_nHalfKnobHeight = 0;
  m_nDragging = 0;
  m_nGrabX = m_nGrabY = 0;
  m_hClipWindow = nullptr;
  m_nValue = 0;
}
