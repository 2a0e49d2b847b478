/*
 * Fills and compares the parameter record of a frame Init. SetRects copies the caller's rectangles
 * into optionals, so the pointers need to be valid only during that call, and Get turns an absent
 * one back into null.
 */
#include "graphics/frame/ZanDisplayRenderViewFrameInit.h"

ZAN_DEFINE_CLASS_NAME(CZanDisplayRenderViewFrameInit, "CZanDisplayRenderViewFrameInit")

namespace {

// Past the first test both sides are present or both absent, so looking at a alone is enough
// before b is dereferenced.
bool SameRect(const std::optional<RECT>& a, const std::optional<RECT>& b) {
  if (a.has_value() != b.has_value()) {
    return false;
  }
  return !a.has_value() || (a->left == b->left && a->top == b->top && a->right == b->right &&
                            a->bottom == b->bottom);
}

std::optional<RECT> Copy(const RECT* rect) {
  return rect != nullptr ? std::optional<RECT>(*rect) : std::nullopt;
}

}  // namespace

// The manager and the back frame compare by address and the tolerances by exact value, so another
// texture object counts as a change.
bool CZanDisplayRenderViewFrameInit::IsEqual(const CZanDisplayRenderViewFrameInit& other) const {
  return m_pDisplayMgr == other.m_pDisplayMgr && m_nWorkSizeX == other.m_nWorkSizeX &&
         m_nWorkSizeY == other.m_nWorkSizeY && m_nOutputSizeX == other.m_nOutputSizeX &&
         m_nOutputSizeY == other.m_nOutputSizeY && m_pBackFrame == other.m_pBackFrame &&
         m_nInitFlags == other.m_nInitFlags && m_fToleranceX == other.m_fToleranceX &&
         m_fToleranceY == other.m_fToleranceY && SameRect(m_MaxArea, other.m_MaxArea) &&
         SameRect(m_WorkPlacement, other.m_WorkPlacement) && SameRect(m_KeepArea, other.m_KeepArea);
}

void CZanDisplayRenderViewFrameInit::SetRects(const RECT* maxArea, const RECT* workPlacement,
                                              const RECT* keepArea) {
  m_MaxArea = Copy(maxArea);
  m_WorkPlacement = Copy(workPlacement);
  m_KeepArea = Copy(keepArea);
}

void CZanDisplayRenderViewFrameInit::ReleaseRects() {
  m_MaxArea.reset();
  m_WorkPlacement.reset();
  m_KeepArea.reset();
}
