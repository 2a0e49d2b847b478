#pragma once

#include <cstdint>

#include "platform/win32/WinMessages.h"

class CImage;
class CZanGui;

// The base of the clickable controls: an id, flags, a rectangle in its manager's coordinates
// with a centre, the window its commands go to, a user value and blinking. The control manager
// routes mouse input to it with points relative to the rectangle.
class CZanGuiCtrl {
public:
  // Control flags (m_dwFlags).
  enum : uint32_t {
    kFocused = 0x1,
    kOwned = 0x2,
    kDisabled = 0x8,
    kStaysOn = 0x10,
    kBlinkPhaseOn = 0x40,
    kHoverCapable = 0x80,
    kHovered = 0x100,
    kHoverHighlight = 0x200,
    kInputShield = 0x400,
    kRemove = 0x800,
    kFadeIn = 0x1000,
    kFadeOut = 0x2000,
    kHidden = 0x4000,
    kClipToBackFrame = 0x8000,
    kPixelHitTest = 0x10000,
  };
  // Feedback kinds.
  enum : int32_t { kFeedbackClick = 0, kFeedbackHover = 1 };
  // The longest step one blink update counts, so that a stalled frame does not end a blink.
  static constexpr uint32_t kMaxBlinkStep = 100;

  CZanGuiCtrl() { ResetOwn(); }
  CZanGuiCtrl(const CZanGuiCtrl&) = delete;
  CZanGuiCtrl& operator=(const CZanGuiCtrl&) = delete;
  virtual ~CZanGuiCtrl() { ResetOwn(); }

  virtual bool Create(int32_t id, const RECT& rect, int32_t user, uint32_t flags);
  virtual void Term() { Reset(); }
  virtual void Reset() { ResetOwn(); }
  virtual void SetTargetWindow(HWND hwnd) { m_hTarget = hwnd; }
  virtual void SetRect(const RECT& rect, bool recentre);
  virtual void SetCentre(int32_t x, int32_t y, bool move);
  virtual void AddWidth(int32_t pixels) { m_rc.right += pixels; }
  virtual bool OnMouseMove(WPARAM wParam, int32_t x, int32_t y);
  virtual bool OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) { return false; }
  virtual bool OnRButtonDown(WPARAM wParam, int32_t x, int32_t y) { return false; }
  virtual bool OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) { return false; }
  virtual void OnFocus(bool gained) {}
  virtual bool HitTest(int32_t x, int32_t y);
  virtual bool Update();
  virtual bool DrawTo(CImage* image, int32_t x, int32_t y) { return false; }
  virtual bool Feedback(int32_t kind) { return false; }
  virtual void ClientToGame(int32_t* x, int32_t* y) {}
  virtual void GameToClient(int32_t* x, int32_t* y) {}

  bool Has(uint32_t flags) const { return (m_dwFlags & flags) != 0; }
  // Blinks for forMs, flipping every periodMs, counted from now on the Kel clock.
  void StartBlinking(uint32_t forMs, uint32_t periodMs);

  int32_t m_nId = -1;
  uint32_t m_dwFlags = 0;
  RECT m_rc{-1, 0, 0, 0};
  int32_t m_nCentreX = -1;
  int32_t m_nCentreY = -1;
  HWND m_hTarget = nullptr;
  int32_t m_nUser = 0;
  uint32_t m_nBlinkTimeLeft = 0;
  uint32_t m_nBlinkPeriod = 0;
  uint32_t m_nBlinkPhaseLeft = 0;
  uint32_t m_nLastBlinkUpdate = 0;
  CZanGui* m_pOwner = nullptr;

protected:
  // The truncating midpoint of two coordinates.
  static int32_t Middle(int32_t low, int32_t high);
  // A coordinate moved by a change, wrapping at 32 bits.
  static LONG Shift(LONG value, int64_t by);
  // Ends the blinking at once (a pressed control shows its press instead).
  void StopBlinking();
  // The frame a sprite-drawn control shows: the active frame while active (which ends the
  // blinking), else the hovered frame while hovered, else 4 in the blink's on phase, else 1;
  // 3 whenever disabled.
  int32_t StateFrame(bool active, int32_t activeFrame, int32_t hoveredFrame);
  void Post(UINT message, int32_t commandId) const;

private:
  void ResetOwn();
  void Recentre();
};
