/*
 * Creates the display device and works out how the work area is laid onto the window or the
 * screen, with a back frame around it unless 4:3 is forced. SetupScreenMgrInit builds the wanted
 * layout from the globals, TakeDeviceSize corrects it to the device's real size, and
 * ApplyFrameSetup hands it to the frame. The options, the window size and the full-screen size
 * must therefore be current before a layout is built. The current back texture and the one
 * replaced last are both held, so neither goes while the frame may still use it.
 */
#include "shell/kel/ViewFrameSetup.h"

#include <memory>
#include <string>

#include "foundation/log/ZanLogFile.h"
#include "foundation/log/ZanMissingItems.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/frame/ZanDisplayRenderViewFrameInit.h"
#include "graphics/frame/ZanHeldTex.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexMgrD3DWin.h"
#include "platform/win32/WinWindow.h"
#include "shell/kel/DisplayModes.h"
#include "shell/common/DesktopMetrics.h"
#include "shell/common/GameGlobals.h"
#include "shell/kel/KelRoot.h"
#include "shell/settings/GameSettings.h"
#include "shell/common/ShellLog.h"

// Holds a reference of its own, taken in LoadWidescreenFrame and given up through g_RetiredFrame
// or ForgetWidescreenFrame.
CZanTex* g_WidescreenFrame = nullptr;

namespace {

// The back frame replaced last: the frame may still be laid out with it, so it lives until the
// frame's next set-up.
CZanTex* g_RetiredFrame = nullptr;

// Loading A, B and C with no layout in between releases A when C arrives, while B waits as the
// retired one. With frameHasNew the frame already draws with the new texture, so the old one can
// go at once.
void ReplaceWidescreenFrame(CZanTex* tex, bool frameHasNew) {
  ZanReleaseHeldTex(g_RetiredFrame);
  g_RetiredFrame = g_WidescreenFrame;
  g_WidescreenFrame = tex;
  if (frameHasNew) {
    ZanReleaseHeldTex(g_RetiredFrame);
  }
}

constexpr size_t kMaxFrameName = 1019;

// The window keeps the frame's part that must stay visible when the desktop can show it whole.
const RECT* KeepArea(bool fullScreen) {
  // The added 1 and the strict comparison ask for a display at least two pixels larger than right
  // - left: a difference of 1278 needs a width of 1280.
  const bool fits = kFrameRect.right - kFrameRect.left + 1 < g_nFullScreenWidth &&
                    kFrameRect.bottom - kFrameRect.top + 1 < g_nFullScreenHeight;
  return !fullScreen && !g_bCustomWindowSize && fits ? &kFrameRect : nullptr;
}

CZanRezItem* FindFrameItem(const std::string& name) {
  CZanRezDir* root = g_RezMgr.GetRoot();
  if (root == nullptr) {
    return nullptr;
  }
  // The bare name is tried first and the first hit wins, so an item without a suffix hides one of
  // the same name with .PNG.
  for (const char* suffix : {"", ".PNG", ".JPG", ".JP2"}) {
    if (CZanRezItem* item = root->FindItemByPath((name + suffix).c_str())) {
      return item;
    }
  }
  return nullptr;
}

bool SameSize(const CZanTex* a, const CZanTex* b) {
  return a->GetXSizeInt() == b->GetXSizeInt() && a->GetYSizeInt() == b->GetYSizeInt();
}

// The manager goes, terminated, with the display global that named it.
bool DropDisplay(std::unique_ptr<CZanDisplayMgrD3DWin>& display, bool* outOfMemory) {
  *outOfMemory = display->m_nTexOutOfMemory > 0 || display->m_nSurfOutOfMemory > 0 ||
                 display->m_nDrawOutOfMemory > 0;
  // The out-of-memory counters had to be read before this point, since the manager is destroyed
  // next. The function returns false so that a failing caller can return its result directly.
  display->Term();
  display.reset();
  g_pZanDisplayMgr = nullptr;
  return false;
}

std::unique_ptr<CZanDisplayMgrD3DWin> MakeDisplay() {
  auto display = std::make_unique<CZanDisplayMgrD3DWin>();
  if (g_bLogOpen) {
    display->m_pLog = &g_Log;
    display->m_bLogDxErrors = true;
  }
  display->m_hWnd = g_hWnd;
  display->m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
  if (!display->m_pD3D) {
    return nullptr;
  }
  display->m_bD3DCreated = true;
  // The second adapter is taken only when it is asked for and exists; otherwise adapter 0 is used.
  g_nZanDisplayAdapter = g_bUseSecondDisplay && display->m_pD3D->GetAdapterCount() > 1 ? 1 : 0;
  return display;
}

}  // namespace

// Without a view, or with a size that is not positive, the requested size stays in place.
void TakeDeviceSize(CZanDisplayRenderViewFrameInit* init) {
  const CZanDisplayRenderViewD3DWin* view =
      g_pZanDisplayMgr != nullptr ? g_pZanDisplayMgr->GetRenderView() : nullptr;
  if (view != nullptr && view->GetWidth() > 0 && view->GetHeight() > 0) {
    init->m_nOutputSizeX = view->GetWidth();
    init->m_nOutputSizeY = view->GetHeight();
  }
}

void SetupScreenMgrInit(CZanDisplayRenderViewFrameInit* init, bool fullScreen) {
  init->m_pDisplayMgr = g_pZanDisplayMgr;
  init->m_nWorkSizeX = kWorkWidth;
  init->m_nWorkSizeY = kWorkHeight;
  init->m_nOutputSizeX = fullScreen ? g_nFullScreenWidth : g_nWindowWidth;
  init->m_nOutputSizeY = fullScreen ? g_nFullScreenHeight : g_nWindowHeight;
  init->m_nInitFlags = 0;
  init->m_fToleranceX = 0.0f;
  init->m_fToleranceY = 0.0f;
  if (g_Options.bForceAspect4By3) {
    // With 4:3 forced there is no back frame, so the rectangles that place the work area in one
    // are dropped as well.
    init->m_pBackFrame = nullptr;
    init->ReleaseRects();
  } else {
    init->m_pBackFrame = g_WidescreenFrame;
    init->SetRects(&kFrameRect, &kWorkRect, KeepArea(fullScreen));
  }
  DebugPrintf("SetupScreenMgrInit : m_nOutputSizeX = %i m_nOutputSizeY = %i m_nWorkSizeX = %i "
              "m_nWorkSizeY = %i bFullScreen = %s\n",
              init->m_nOutputSizeX, init->m_nOutputSizeY, init->m_nWorkSizeX, init->m_nWorkSizeY,
              fullScreen ? "true" : "false");
}

// Tries the wide set-up first, then a 4:3 one. The local pointer owns the manager until a device
// exists; release() then leaves it alive behind g_pZanDisplayMgr. After a failed Init or device
// creation, DropDisplay destroys it and reports whether memory ran out.
bool InitDisplay(CZanDisplayRenderViewFrameInit* init, bool fullScreen, bool* outOfMemory) {
  *outOfMemory = false;
  std::unique_ptr<CZanDisplayMgrD3DWin> display = MakeDisplay();
  if (!display) {
    return false;
  }
  g_pZanDisplayMgr = display.get();
  // Must come before SetupScreenMgrInit, which reads the full-screen size from the globals filled
  // here.
  UpdateFullScreenDimensions();
  SetupScreenMgrInit(init, fullScreen);
  if (!display->Init(g_hWnd) || display->GetRenderView() == nullptr) {
    return DropDisplay(display, outOfMemory);
  }
  CZanDisplayRenderViewD3DWin* view = display->GetRenderView();
  const auto adapter = static_cast<UINT>(g_nZanDisplayAdapter);
  int status = 0;
  bool swapped = false;
  if (!g_Options.bForceAspect4By3) {
    if (view->CreateDevice(fullScreen, init->m_nOutputSizeX, init->m_nOutputSizeY, adapter,
                           &status)) {
      // The texture can only be made once the device exists, so the layout is built a second time
      // to take the frame in. A frame that fails to load does not stop the start.
      LoadWidescreenFrame("WIDESCREEN_FRAMES_BLACK", false, &swapped);
      SetupScreenMgrInit(init, fullScreen);
      TakeDeviceSize(init);
      display.release();
      return true;
    }
    // Too little texture memory for the wide surfaces, for example: the plain set-up may fit.
    g_Options.bForceAspect4By3 = true;
    // Cleared so that outOfMemory speaks for the second attempt alone.
    display->m_nTexOutOfMemory = 0;
    display->m_nSurfOutOfMemory = 0;
    display->m_nDrawOutOfMemory = 0;
  }
  // Changes the window size for good, for example from 1366 x 768 to 1024 x 768; the full-screen
  // size is not touched.
  HoldToFourByThree(&g_nWindowWidth, &g_nWindowHeight);
  SetupScreenMgrInit(init, fullScreen);
  int width = init->m_nOutputSizeX;
  int height = init->m_nOutputSizeY;
  if (!fullScreen) {
    // Done before the device is created, so that the device is asked for the size the client area
    // really got.
    SizeWindowOnceToFourByThree(&width, &height);
  }
  if (!view->CreateDevice(fullScreen, width, height, adapter, &status)) {
    return DropDisplay(display, outOfMemory);
  }
  LoadWidescreenFrame(nullptr, false, &swapped);
  SetupScreenMgrInit(init, fullScreen);
  TakeDeviceSize(init);
  display.release();
  return true;
}

// Works once per run: later calls return early and leave the caller's sizes as they were.
void SizeWindowOnceToFourByThree(int* outputWidth, int* outputHeight) {
  if (g_bWindowSizedOnce) {
    return;
  }
  SetWindowPos(g_hWnd, HWND_NOTOPMOST, 0, 0, g_nWindowWidth + 2 * g_Desktop.FrameHeight,
               g_nWindowHeight + g_Desktop.CaptionHeight + 2 * g_Desktop.FrameWidth,
               SWP_NOMOVE | SWP_NOOWNERZORDER | SWP_SHOWWINDOW);
  RECT client{};
  // Windows may grant another size than the one requested, so the measured client area is used.
  // The requested size stands in when the measurement fails or is empty.
  const bool known = GetClientRect(g_hWnd, &client) && client.right > client.left &&
                     client.bottom > client.top;
  *outputWidth = known ? client.right - client.left : g_nWindowWidth;
  *outputHeight = known ? client.bottom - client.top : g_nWindowHeight;
  g_bWindowSizedOnce = true;
}

void ClipToVisibleArea() {
  CZanDisplayRenderViewFrame* frame = KelViewFrame();
  if (frame != nullptr && frame->IsInit()) {
    // The default has to be set first, because ResetClip goes back to it.
    frame->SetDefaultClipToBackFrame();
    frame->ResetClip();
  }
}

void ApplyFrameSetup(const CZanDisplayRenderViewFrameInit* init) {
  if (CZanDisplayRenderViewFrame* frame = KelViewFrame()) {
    frame->ReInit(init);
    ClipToVisibleArea();
  }
  // Only after ReInit has the frame let go of the old set-up, so the retired texture is released
  // here and not earlier.
  ZanReleaseHeldTex(g_RetiredFrame);
}

// True means that a frame exists and its layout is current, whether or not work was needed.
// laidOut is only ever set to true, so the caller must start it at false.
bool ReapplyFrameSetup(bool* laidOut) {
  CZanDisplayRenderViewFrame* frame = KelViewFrame();
  if (!IsKelUp() || frame == nullptr) {
    return false;
  }
  const bool fullScreen = !IsKelWindowed();
  if (fullScreen) {
    UpdateFullScreenDimensions();
  }
  CZanDisplayRenderViewFrameInit init;
  SetupScreenMgrInit(&init, fullScreen);
  // An unchanged layout ends here, which spares the device change and the new layout.
  if (frame->m_pInit != nullptr && init.IsEqual(*frame->m_pInit)) {
    return true;
  }
  // The device is changed only for a new output size; a change of back frame or rectangles alone
  // needs just the new layout.
  if (frame->GetOutputWidth() != init.m_nOutputSizeX ||
      frame->GetOutputHeight() != init.m_nOutputSizeY) {
    frame->Change(fullScreen, init.m_nOutputSizeX, init.m_nOutputSizeY);
    TakeDeviceSize(&init);
  }
  if (!fullScreen && g_Options.bForceAspect4By3) {
    SizeWindowOnceToFourByThree(&init.m_nOutputSizeX, &init.m_nOutputSizeY);
  }
  ApplyFrameSetup(&init);
  if (laidOut != nullptr) {
    *laidOut = true;
  }
  return true;
}

// False means that the texture could not be made, and the old frame then stays in use. Unless
// swapped comes back true, the frame still has its former layout and the caller must apply a new
// one.
bool LoadWidescreenFrame(const char* name, bool compare, bool* swapped) {
  *swapped = false;
  if (g_Options.bForceAspect4By3) {
    return true;
  }
  if (name == nullptr) {
    ReplaceWidescreenFrame(nullptr, false);
    return true;
  }
  CZanTexMgrD3DWin* texMgr = g_pZanDisplayMgr != nullptr ? g_pZanDisplayMgr->GetTexMgr() : nullptr;
  CZanRezItem* item = FindFrameItem(std::string(name).substr(0, kMaxFrameName));
  if (item == nullptr) {
    ZanReportMissingItem("archive", name);
  }
  CZanTex* tex = item != nullptr && texMgr != nullptr ? texMgr->CreateTexFromRezItem(item, 0, 0)
                                                      : nullptr;
  if (tex == nullptr) {
    return false;
  }
  // This reference belongs to g_WidescreenFrame and is matched by the release when the texture is
  // retired or forgotten.
  tex->AddRef();
  CZanDisplayRenderViewFrame* frame = KelViewFrame();
  const bool frameShowsOne = frame != nullptr && frame->IsInit() && frame->m_pInit != nullptr &&
                             frame->m_pInit->m_pBackFrame != nullptr;
  // A swap in place needs a frame already laid out with a back frame and a new texture of the same
  // size, since the existing layout is kept.
  if (compare && g_WidescreenFrame != nullptr && frameShowsOne &&
      SameSize(tex, g_WidescreenFrame)) {
    *swapped = frame->SetBackFrame(tex);
    if (*swapped) {
      // The frame's kept set-up names its back frame too; it must not name the one that goes.
      frame->m_pInit->m_pBackFrame = tex;
    }
  }
  ReplaceWidescreenFrame(tex, *swapped);
  return true;
}

// Lays the frame out again only when the texture could not be swapped in place. With 4:3 forced
// there is no frame to set, which counts as success.
bool SetWidescreenFrame(const char* name) {
  if (g_Options.bForceAspect4By3) {
    return true;
  }
  bool swapped = false;
  if (!LoadWidescreenFrame(name, true, &swapped)) {
    return false;
  }
  if (!swapped) {
    CZanDisplayRenderViewFrameInit init;
    SetupScreenMgrInit(&init, !IsKelWindowed());
    ApplyFrameSetup(&init);
  }
  return true;
}

// Releases both held textures. FreeKel calls it before it frees the library.
void ForgetWidescreenFrame() {
  ZanReleaseHeldTex(g_RetiredFrame);
  ZanReleaseHeldTex(g_WidescreenFrame);
}
