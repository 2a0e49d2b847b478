#include "presentation/layout/LayoutScreen.h"

#include "app/kel/ZanKel.h"
#include "gameplay/links/GameplayLinks.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/frame/ZanDisplayRenderViewFrameLayout.h"

bool UsesWideLayout(int viewWidth, bool force4By3) {
  return viewWidth >= kWideLayoutWidth && !force4By3;
}

RECT LayoutVisibleRect(const ZanFrameLayout& layout) {
  const RECT& view = layout.viewInWork;
  return {view.left, view.top, view.right + 1, view.bottom + 1};
}

LayoutScreen CurrentLayoutScreen() {
  LayoutScreen screen;
  CZanDisplayMgrBase* display = g_ZanKel.m_pDisplayMgr;
  CZanDisplayRenderViewFrame* frame = display != nullptr ? display->GetRenderViewFrame() : nullptr;
  if (frame == nullptr || !frame->IsInit()) {
    return screen;
  }
  screen.bFrame = true;
  screen.bWide = UsesWideLayout(frame->GetViewWidth(), links::IsForceAspectRation4By3());
  screen.rcVisible = LayoutVisibleRect(frame->GetLayout());
  return screen;
}
