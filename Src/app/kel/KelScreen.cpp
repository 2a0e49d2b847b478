/*
 * Passes the root's screen calls on to the render-view frame of its display manager. Every call
 * that takes a root fetches the frame afresh through FrameOf, so nothing is cached here and a root
 * that gains or loses its display manager is noticed at the next call. The two rectangle queries
 * also need a frame that was set up, which KelScreenSetUp does; the other calls need just the
 * frame. The last two functions read a frame-init record and touch no frame.
 */
#include "app/kel/KelScreen.h"

#include "app/kel/ZanKel.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/frame/ZanDisplayRenderViewFrameInit.h"

namespace {

CZanDisplayRenderViewFrame* FrameOf(CZanKel* kel) {
  if (kel == nullptr || kel->m_pDisplayMgr == nullptr) {
    return nullptr;
  }
  return kel->m_pDisplayMgr->GetRenderViewFrame();
}

// The frame's layout only means something once it was set up.
CZanDisplayRenderViewFrame* ReadyFrameOf(CZanKel* kel) {
  CZanDisplayRenderViewFrame* frame = FrameOf(kel);
  return frame != nullptr && frame->IsInit() ? frame : nullptr;
}

}  // namespace

// Hands the frame out even before it is set up, unlike the rectangle queries below.
CZanDisplayRenderBase* KelScreenTarget(CZanKel* kel) { return FrameOf(kel); }

bool KelScreenViewRect(CZanKel* kel, RECT* out) {
  const CZanDisplayRenderViewFrame* frame = ReadyFrameOf(kel);
  // On false the caller's rectangle is left untouched, so the result must be checked before it is
  // used.
  if (frame == nullptr) {
    return false;
  }
  *out = frame->GetLayout().viewInWork;
  return true;
}

bool KelScreenVisibleBackFrame(CZanKel* kel, RECT* out) {
  const CZanDisplayRenderViewFrame* frame = ReadyFrameOf(kel);
  if (frame == nullptr) {
    return false;
  }
  *out = frame->GetLayout().visibleBackFrameInWork;
  return true;
}

bool KelScreenSetUp(CZanKel* kel, CZanDisplayRenderViewFrameInit* frameInit, int width,
                    int height) {
  CZanDisplayRenderViewFrame* frame = FrameOf(kel);
  if (frame == nullptr) {
    return false;
  }
  // A given record wins: width and height are then ignored.
  if (frameInit != nullptr) {
    return frame->ReInit(frameInit);
  }
  // Without a record one is built here: 800 by 600 gives a work size and an output size of 800 by
  // 600, so work and output coordinates have the same extent.
  CZanDisplayRenderViewFrameInit record;
  // The cast yields null when the display manager is of another class.
  record.m_pDisplayMgr = dynamic_cast<CZanDisplayMgrD3DWin*>(kel->m_pDisplayMgr);
  record.m_nWorkSizeX = record.m_nOutputSizeX = width;
  record.m_nWorkSizeY = record.m_nOutputSizeY = height;
  record.m_nInitFlags = 1;
  return frame->ReInit(&record);
}

bool KelScreenChange(CZanKel* kel, bool fullScreen, int width, int height) {
  CZanDisplayRenderViewFrame* frame = FrameOf(kel);
  return frame != nullptr && frame->Change(fullScreen, width, height);
}

bool KelScreenBeginDrawing(CZanKel* kel, bool clear) {
  CZanDisplayRenderViewFrame* frame = FrameOf(kel);
  return frame != nullptr && frame->BeginDrawing(clear);
}

void KelScreenEndDrawing(CZanKel* kel) {
  // Without a frame this does nothing, in step with KelScreenBeginDrawing answering false.
  if (CZanDisplayRenderViewFrame* frame = FrameOf(kel)) {
    frame->EndDrawing();
  }
}

CZanDisplayMgrBase* KelFrameInitDisplayMgr(const CZanDisplayRenderViewFrameInit* frameInit) {
  return frameInit != nullptr ? frameInit->m_pDisplayMgr : nullptr;
}

void KelFrameInitOutputSize(const CZanDisplayRenderViewFrameInit* frameInit, int* width,
                            int* height) {
  *width = frameInit != nullptr ? frameInit->m_nOutputSizeX : -1;
  *height = frameInit != nullptr ? frameInit->m_nOutputSizeY : -1;
}
