#pragma once

#include <algorithm>
#include <cstdint>

#include "app/kel/KelObj.h"
#include "graphics/frame/ZanDrawReport.h"
#include "platform/win32/WinMessages.h"

class CPage;
class CZanDisplayRenderBase;

// Marks a position or rectangle that was never set.
inline constexpr int32_t kKelUnset = INT32_MIN;

// Position arithmetic is done wide and held to 32 bits, so far-off or unset positions draw
// nowhere instead of wrapping.
inline int32_t KelClamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
// A float position truncated toward zero and held to 32 bits (NaN gives 0).
inline int32_t KelTruncate(float value) {
  if (!(value == value)) {
    return 0;
  }
  if (value >= 2147483647.0f) {
    return INT32_MAX;
  }
  if (value <= -2147483648.0f) {
    return INT32_MIN;
  }
  return static_cast<int32_t>(value);
}

// What the last Draw of a visual put where; 36 bytes in the save layout.
struct KelDrawRecord {
  int32_t x = 0;
  int32_t y = 0;
  RECT rc{kKelUnset, 0, 0, 0};
  int32_t width = 0;
  int32_t height = 0;
  // 0: drawn by the last Draw; -1: not drawn.
  int32_t marker = -1;
};

// The drawable part shared by dynamics and tiles, and the draw rules every drawer follows.
class CVisual : public CKelObj {
public:
  enum : uint32_t {
    kHidden = 0x1,
    kBlinking = 0x8,
    kTransparent = 0x10,
    kFloatPlacement = 0x200,
    kClipToBackFrame = 0x400,
    kClipToView = 0x800,
    kBlinkPhaseOn = 0x10000000,
    kBlinkHalfOff = 0x20000000,
  };

  CVisual(CZanKel* kel, int32_t id) : CKelObj(kel, id) {}

  ZAN_DECLARE_CLASS_NAME();

  virtual bool InitVisual(int32_t x, int32_t y);

  bool HasOwnClip() const { return m_rcClip.left != kKelUnset; }
  bool IsHidden() const { return (m_dwVisualFlags & kHidden) != 0; }

  // The hidden and blink steps of a draw: false, with the record marked not drawn, when the
  // visual shows nothing this time.
  bool PassesVisibility();
  // The drawn rectangle clamped to the own clip, else to the page.
  RECT ClampDrawn(const RECT& drawn, const CPage* page) const;
  // The modulation colour on the screen page.
  uint32_t ScreenColour() const;
  // Runs draw under the screen clip the visual's flags choose. False, drawing nothing, when an
  // own clip does not meet the view: the record is then left as it was.
  template <class Draw>
  bool DrawUnderScreenClip(CZanDisplayRenderBase* target, Draw draw);
  void WriteRecord(int32_t x, int32_t y, const RECT& rc);
  // What the visual is to the screen check, reported under its name.
  void SetDrawRole(ZanDrawRole role) { m_eDrawRole = role; }
  virtual const char* DrawnName() const { return "visual"; }

  int32_t m_nX = kKelUnset;
  int32_t m_nY = 0;
  RECT m_rcClip{kKelUnset, 0, 0, 0};
  float m_fX = 0;
  float m_fY = 0;
  float m_fRotation = 0;
  float m_fScaleX = 1;
  float m_fScaleY = 1;
  float m_fCenterX = 0;
  float m_fCenterY = 0;
  int32_t m_nOffsetX = 0;
  int32_t m_nOffsetY = 0;
  KelDrawRecord m_Drawn;
  uint32_t m_dwVisualFlags = 0;
  uint32_t m_nBlinkTimer = 0;
  uint32_t m_nBlinkPeriod = 50;
  uint8_t m_nTransparency = 128;
  ZanDrawRole m_eDrawRole = ZanDrawRole::None;

private:
  enum class EClip { None, Missed, Set };
  EClip ChooseScreenClip(RECT* clip) const;
  static void SetTargetClip(CZanDisplayRenderBase* target, const RECT* clip);
};

template <class Draw>
bool CVisual::DrawUnderScreenClip(CZanDisplayRenderBase* target, Draw draw) {
  // Drawn wholly transparent, a picture shows nothing to report.
  const ZanDrawRole role = ScreenColour() >> 24 == 0 ? ZanDrawRole::None : m_eDrawRole;
  const ZanDrawReport::CScope report(role, role != ZanDrawRole::None ? DrawnName() : nullptr);
  RECT clip{};
  switch (ChooseScreenClip(&clip)) {
    case EClip::Missed:
      return false;
    case EClip::None:
      draw();
      return true;
    case EClip::Set:
      if (clip.right >= clip.left && clip.bottom >= clip.top) {
        SetTargetClip(target, &clip);
        draw();
        SetTargetClip(target, nullptr);
      }
      return true;
  }
  return true;
}
