/*
 * Gives the shell its access to the global g_ZanKel: its mode flags, its display objects, the
 * steps of drawing a frame, and its release. The drawing functions use the page and tile managers
 * directly, so IsKelUp() must hold before they are called.
 */
#include "shell/kel/KelRoot.h"

#include "app/kel/DynamicMgr.h"
#include "app/kel/FixedMgr.h"
#include "app/kel/KelScreen.h"
#include "app/kel/PageMgr.h"
#include "app/kel/ZanKel.h"
#include "app/sound/ZanDirectSoundMgr.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/frame/ZanDisplayTransitions.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "shell/kel/DisplayModes.h"
#include "shell/kel/ViewFrameSetup.h"
#include "shell/common/ShellLog.h"

bool IsKelUp() { return g_ZanKel.IsValid(); }

bool IsKelWindowed() { return (g_ZanKel.m_dwFlags & CZanKel::kFlagWindowed) != 0; }

CZanDisplayMgrD3DWin* KelDisplayMgr() {
  return dynamic_cast<CZanDisplayMgrD3DWin*>(g_ZanKel.m_pDisplayMgr);
}

CZanDisplayRenderViewFrame* KelViewFrame() {
  return g_ZanKel.m_pDisplayMgr != nullptr ? g_ZanKel.m_pDisplayMgr->GetRenderViewFrame()
                                           : nullptr;
}

// Two flags say the same thing to the game and to the library, so both are set here together to
// keep them from disagreeing.
void SetModeChanging(bool changing) {
  g_bDisplayChanging = changing;
  g_ZanKel.m_bBusy = changing;
}

// Detail is 1000 only when eyeDeder is set and disable3D is not. A render pass that cannot be set
// up is logged, and the clip is still reset.
void SetUpKelDetail(bool eyeDeder, bool disable3D) {
  g_ZanKel.SetDetailLevel(eyeDeder && !disable3D ? 1000 : 0);
  KelRenderPass* pass = nullptr;
  if (!g_ZanKel.SetRenderPassCount(1)) {
    LogPrintf("ERROR - Unable to set number of render passes to 1! Render pass not set up!\n");
  } else if ((pass = g_ZanKel.GetRenderPass(0)) == nullptr) {
    LogPrintf("ERROR - Unable to get Render Pass 0! Render pass not set up!\n");
  } else {
    *pass = KelRenderPass{true, 0, true, true};
  }
  if (CZanDisplayRenderViewFrame* frame = KelViewFrame()) {
    frame->ResetClip();
  }
}

void BeginKelFrame() {
  g_ZanKel.DrawRenderPasses();
  g_ZanKel.BeginFrame();
  g_ZanKel.DrawBackgroundPage();
}

void DrawKelPages() {
  CPage* screen = g_ZanKel.m_pPageMgr->m_pPage1.get();
  g_ZanKel.m_pFixedMgr->DrawAndFlush(screen, g_ZanKel.m_pPageMgr->m_pPage2.get());
  g_ZanKel.m_pDynamicMgr->Draw(screen);
}

void EndKelFrame() {
  KelScreenEndDrawing(&g_ZanKel);
  g_ZanKel.m_nFrameState = CZanKel::kFrameIdle;
}

void PaintKelFrame() {
  g_ZanKel.BeginFrame();
  g_ZanKel.DrawBackgroundPage();
  g_ZanKel.m_pDynamicMgr->Draw(g_ZanKel.m_pPageMgr->m_pPage1.get());
  EndKelFrame();
}

void UpdateKelSound() {
  if (g_ZanKel.m_pDirectSoundMgr != nullptr) {
    g_ZanKel.m_pDirectSoundMgr->UpdateEffects();
  }
}

void HookKelSoundFades() { ZanDisplaySetSoundFadeHook(&UpdateKelSound); }

void FreeKel() {
  // The hook goes first because it reaches into g_ZanKel's sound manager, and the held textures go
  // while the library still exists. The display global is cleared last, so it does not name a
  // freed manager.
  ZanDisplaySetSoundFadeHook(nullptr);
  ForgetWidescreenFrame();
  g_ZanKel.Free();
  g_pZanDisplayMgr = nullptr;
}
