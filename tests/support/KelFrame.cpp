/*
 * Runs the steps of one frame by hand, with m_pPage1 as the screen and m_pPage2 as the background.
 */
#include "KelFrame.h"

#include "app/kel/DynamicMgr.h"
#include "app/kel/FixedMgr.h"
#include "app/kel/KelScreen.h"
#include "app/kel/PageMgr.h"
#include "app/kel/ZanKel.h"

void KelRunFrame(CZanKel& kel) {
  kel.DrawRenderPasses();
  kel.BeginFrame();
  kel.DrawBackgroundPage();
  CPage* screen = kel.m_pPageMgr->m_pPage1.get();
  CPage* background = kel.m_pPageMgr->m_pPage2.get();
  kel.m_pDynamicMgr->Update(true);
  kel.m_pFixedMgr->DrawAndFlush(screen, background);
  kel.m_pDynamicMgr->Draw(screen);
  KelScreenEndDrawing(&kel);
  // Nothing after this call resets the state, so it is left idle here.
  kel.m_nFrameState = CZanKel::kFrameIdle;
}
