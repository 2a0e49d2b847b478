/*
 * Shows the loading picture and moves its bar forward while images load. Init draws the first
 * frame and hooks LoadingImageCallback into the sprite library; the callback counts images, works
 * out the percentage and calls the current state's Update, which redraws at a limited rate. Count
 * and percentage are file-level values shared by the callback and the state. Term unhooks the
 * callback and sets both back to zero.
 */
#include "shell/logo/LoadingState.h"

#include "app/kel/PageMgr.h"
#include "app/kel/ZanKel.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "graphics/tex/ZanTex.h"
#include "platform/win32/Clock.h"
#include "platform/win32/WinCursor.h"
#include "platform/win32/WinQueue.h"
#include "shell/build/BuildParameters.h"
#include "shell/common/GameGlobals.h"
#include "shell/kel/KelRoot.h"
#include "shell/kel/ViewFrameSetup.h"
#include "shell/logo/LoadingBar.h"
#include "shell/state/StateMgr.h"
#include "shell/state/StateTable.h"
#include "shell/util/ExternalPictures.h"
#include "shell/util/ScreenChange.h"

namespace {

constexpr uint32_t kRedrawIntervalMs = 50;
constexpr uint32_t kTermPauseMs = 100;
constexpr int kDroppedInputMax = 64;
constexpr uint32_t kKelFlagThirdClear = 0x2;

int64_t s_nLoadedImages = 0;
int32_t s_nPercent = 0;
uint32_t s_nLastRedraw = 0;
bool s_bFirstCallSeen = false;
int32_t s_nFirstPercent = 0;

// Draws a whole frame by itself, from BeginFrame to EndKelFrame, because it is called from inside
// image loads as well as from Init, Term and OnPaint.
void DrawBackgroundFrame() {
  if (!IsKelUp()) {
    return;
  }
  g_ZanKel.BeginFrame();
  g_ZanKel.m_nFrameState = CZanKel::kFrameDrawing;
  g_ZanKel.DrawBackgroundPage();
  EndKelFrame();
}

void ClearScreenPage() {
  CZanTex* tex = g_ZanKel.m_pPageMgr != nullptr && g_ZanKel.m_pPageMgr->m_pPage1
                     ? g_ZanKel.m_pPageMgr->m_pPage1->GetTex()
                     : nullptr;
  if (tex == nullptr) {
    return;
  }
  const int passes = (g_ZanKel.m_dwFlags & kKelFlagThirdClear) != 0 ? 3 : 2;
  for (int pass = 0; pass < passes; ++pass) {
    tex->FillRegion(0, 0xFFFFFFFF, nullptr);
  }
}

// Clicks and keys made while loading are not meant for the screen that follows.
void DropWaitingInput(UINT message) {
  // The message serves as both ends of the filter, so other kinds stay queued. The limit of 64
  // keeps the loop finite even if input keeps arriving.
  MSG msg{};
  for (int n = 0; n < kDroppedInputMax && PeekMessageA(&msg, g_hWnd, message, message, PM_REMOVE);
       ++n) {
  }
}

}  // namespace

void LoadingImageCallback(CZanKel*) {
  ++s_nLoadedImages;
  if (!s_bFirstCallSeen) {
    s_bFirstCallSeen = true;
    // Keeps the percentage from before this image was counted. Starting from 0, updates begin when
    // the bar passes 0, which is at the 18th image: 1800 / 1770 gives 1, while 1700 / 1770 gives
    // 0.
    s_nFirstPercent = s_nPercent;
  }
  s_nPercent = LoadingPercent(s_nLoadedImages);
  // The state test keeps images loaded under another screen from driving that screen's Update;
  // they are still counted.
  if (s_nPercent > s_nFirstPercent && GetCurrentStateId() == kStateLoading) {
    if (CZanGameState* state = g_StateMgr.GetCurrentState()) {
      state->Update();
    }
  }
}

int64_t GetLoadedImageCount() { return s_nLoadedImages; }

int32_t GetLoadingPercent() { return s_nPercent; }

void ResetLoadingProgressForTests() {
  s_nLoadedImages = 0;
  s_nPercent = 0;
  s_nLastRedraw = 0;
  s_bFirstCallSeen = false;
  s_nFirstPercent = 0;
}

bool CLoadingState::Init(int32_t id, int32_t a, int32_t b, int32_t c) {
  CBaseState::Init(id, a, b, c);
  if (IsKelWindowed()) {
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  }
  SetWidescreenFrame("WIDESCREEN_FRAMES_LOGO");
  LoadBackground();
  DrawBackgroundFrame();
  // Hooked after the background is loaded and drawn, so this screen's own picture does not pass
  // through the callback set here.
  g_ZanKel.m_dwFlags |= CZanKel::kFlagProgressPerImage;
  g_ZanKel.m_pfnLoadProgress = &LoadingImageCallback;
  HideCursorInFullScreen();
  return true;
}

void CLoadingState::LoadBackground() {
  CVirtPage* page = g_ZanKel.m_pPageMgr != nullptr ? g_ZanKel.m_pPageMgr->m_pPage2.get() : nullptr;
  if (!LoadExternalPicture(page, g_BuildParams.sExternalLoadingScreen)) {
    SetBackground("Loading", 2);
  }
}

void CLoadingState::Term() {
  // The bar is shown full whatever the count reached, since fewer images than expected may have
  // loaded.
  DrawLoadingBar(100);
  DrawBackgroundFrame();
  Sleep(kTermPauseMs);
  ClearScreenPage();
  Sleep(kTermPauseMs);
  DropWaitingInput(WM_LBUTTONDOWN);
  DropWaitingInput(WM_KEYDOWN);
  if (IsKelWindowed()) {
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  }
  CBaseState::Term();
  if (IsKelUp()) {
    g_ZanKel.m_dwFlags &= ~CZanKel::kFlagProgressPerImage;
    g_ZanKel.m_pfnLoadProgress = nullptr;
  }
  Reset();
}

void CLoadingState::Reset() {
  s_nLoadedImages = 0;
  s_nPercent = 0;
  CBaseState::Reset();
}

bool CLoadingState::Update() {
  const uint32_t now = timeGetTime();
  // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms, still
  // under the 50 ms limit.
  if (now - s_nLastRedraw < kRedrawIntervalMs) {
    return true;
  }
  s_nLastRedraw = now;
  DrawLoadingBar(s_nPercent);
  DrawBackgroundFrame();
  return true;
}

bool CLoadingState::OnCommand(int32_t, int32_t, LPARAM) { return true; }

bool CLoadingState::OnPaint() {
  DrawLoadingBar(s_nPercent);
  DrawBackgroundFrame();
  return true;
}

bool CLoadingState::OnRePaint(int) {
  // Loading the picture again wipes the bar from the page, so OnPaint has to follow and fill it in
  // again.
  LoadBackground();
  return OnPaint();
}
