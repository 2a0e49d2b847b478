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
  // What the player sees of the back frame: on outputs wider or taller than its art the rest is
  // black border, and sprites are clipped to it.
  const RECT& visible = layout.visibleBackFrameInWork;
  return {visible.left, visible.top, visible.right + 1, visible.bottom + 1};
}

LayoutScreen CurrentLayoutScreen() {
  LayoutScreen screen;
  CZanDisplayMgrBase* display = g_ZanKel.m_pDisplayMgr;
  CZanDisplayRenderViewFrame* frame = display != nullptr ? display->GetRenderViewFrame() : nullptr;
  if (frame == nullptr || !frame->IsInit()) {
    return screen;
  }
  screen.bFrame = true;
  screen.bWide =
      UsesWideLayout(frame->GetViewWidth(), g_GameplayLinks.playScreen->IsForceAspectRation4By3());
  screen.rcVisible = LayoutVisibleRect(frame->GetLayout());
  return screen;
}
