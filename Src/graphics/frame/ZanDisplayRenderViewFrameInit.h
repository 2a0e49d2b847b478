#pragma once

#include <cstdint>
#include <optional>

#include "foundation/object/ZanObject.h"
#include "platform/win32/WinMessages.h"

class CZanDisplayMgrD3DWin;
class CZanTex;

// The parameters of one frame Init. The game builds one for the mode it wants, compares it with
// the frame's kept record and re-initialises the frame only when they differ. The three optional
// rectangles are copies the record owns.
class CZanDisplayRenderViewFrameInit : public CZanObject {
public:
  ZAN_DECLARE_CLASS_NAME();

  // Equal display manager, sizes, back frame, flags and tolerances, and each rectangle absent in
  // both or present in both with equal sides.
  bool IsEqual(const CZanDisplayRenderViewFrameInit& other) const;
  // Stores copies of the rectangles given (null: absent).
  void SetRects(const RECT* maxArea, const RECT* workPlacement, const RECT* keepArea);
  void ReleaseRects();

  static const RECT* Get(const std::optional<RECT>& rect) {
    return rect.has_value() ? &*rect : nullptr;
  }

  CZanDisplayMgrD3DWin* m_pDisplayMgr = nullptr;
  int m_nWorkSizeX = 0;
  int m_nWorkSizeY = 0;
  int m_nOutputSizeX = 0;
  int m_nOutputSizeY = 0;
  CZanTex* m_pBackFrame = nullptr;
  std::optional<RECT> m_MaxArea;
  std::optional<RECT> m_WorkPlacement;
  uint32_t m_nInitFlags = 0;
  std::optional<RECT> m_KeepArea;
  float m_fToleranceX = 0.0f;
  float m_fToleranceY = 0.0f;
};
