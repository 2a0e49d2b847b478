#pragma once

#include "app/gui/ZanGuiCtrl.h"

// A knob dragged along a straight track over an integer range. The minimum belongs to the
// track's start point and the maximum to its end, whichever way the track runs. Press, drag and
// release each post their own command (-1: none); while dragging, the cursor is confined to the
// track.
class CZanGuiSliderCtrl : public CZanGuiCtrl {
public:
  CZanGuiSliderCtrl() = default;
  ~CZanGuiSliderCtrl() override { ResetOwn(); }

  virtual bool Create(int32_t id, const RECT& rect, int32_t pressId, int32_t dragId,
                      int32_t releaseId, int32_t startX, int32_t startY, int32_t endX,
                      int32_t endY, int32_t minimum, int32_t maximum, int32_t initial,
                      int32_t knobWidth, int32_t knobHeight, HWND clipWindow, int32_t user,
                      uint32_t flags);
  using CZanGuiCtrl::Create;
  void Reset() override;
  void SetCentre(int32_t x, int32_t y, bool move) override;
  bool OnMouseMove(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) override;
  bool OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) override;
  void OnFocus(bool gained) override;
  virtual void BeginDrag();
  virtual void EndDrag();

  void SetValue(int32_t value);
  // Moves the knob to the point's place on the track and takes the value found there.
  void SetFromPoint(int32_t x, int32_t y);

  UINT m_nMessage = 0;
  int32_t m_nPressId = -1;
  int32_t m_nDragId = -1;
  int32_t m_nReleaseId = -1;
  int32_t m_nStartX = 0;
  int32_t m_nStartY = 0;
  int32_t m_nEndX = 0;
  int32_t m_nEndY = 0;
  int32_t m_nMinimum = 0;
  int32_t m_nMaximum = 0;
  int32_t m_nKnobX = 0;
  int32_t m_nKnobY = 0;
  int32_t m_nKnobWidth = 0;
  int32_t m_nKnobHeight = 0;
  int32_t m_nHalfKnobWidth = 0;
  int32_t m_nHalfKnobHeight = 0;
  int32_t m_nDragging = 0;
  int32_t m_nGrabX = 0;
  int32_t m_nGrabY = 0;
  HWND m_hClipWindow = nullptr;
  int32_t m_nValue = 0;

private:
  struct Stop {
    int32_t knob;
    int32_t value;
  };
  // The knob coordinate of the value on one axis of the track.
  int32_t KnobOnAxis(int32_t start, int32_t end) const;
  // The knob coordinate and value for a point coordinate on one axis of the track.
  Stop StopOnAxis(int32_t start, int32_t end, int32_t point) const;
  bool OnKnob(int32_t x, int32_t y) const;
  void PostIfSet(int32_t commandId) const;
  // A running drag ends without a message; the cursor is let go.
  void StopDragging();
  void ResetOwn();
};
