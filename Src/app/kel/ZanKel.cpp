/*
 * Brings a root up, switches its window between modes, takes it down again and steps its render
 * passes. Init first frees what an earlier start left, then saves the window, creates the managers
 * and starts display, screen, managers and sound in that order; the first of these to fail records
 * its code and ends the start. The manager pointers are plain, so kFlagChild decides at release
 * whether they are deleted or, apart from the dynamic and fixed managers, just dropped.
 * m_nFrameState and m_nCurRenderPass record which stage a frame has reached.
 */
#include "app/kel/ZanKel.h"

#include <algorithm>
#include <new>
#include <utility>

#include "app/kel/DynamicMgr.h"
#include "app/kel/FixedMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/KelClock.h"
#include "app/kel/KelScreen.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/PageMgr.h"
#include "app/sound/ZanDirectSoundMgr.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "graphics/tex/ZanTexMgrD3DWin.h"
#include "platform/win32/Clock.h"
#include "platform/win32/WinWindow.h"

ZAN_DEFINE_CLASS_NAME(CZanKel, "CZanKel")

CZanKel g_ZanKel;

namespace {

// Roots that are running; the Kel clock belongs to them.
int g_nActiveRoots = 0;

template <class T>
void DeleteAndClear(T*& pointer) {
  // The member is null before the destructor runs, so code reached from that destructor finds no
  // manager instead of a half-destroyed one.
  T* doomed = std::exchange(pointer, nullptr);
  delete doomed;
}

}  // namespace

CZanKel::CZanKel() {
  // A child root made while the game runs must not throw the running clock back.
  if (g_nActiveRoots == 0) {
    g_KelTime = 0;
    g_KelFrameDelta = 0;
  }
}

CZanKel::~CZanKel() {
  // Virtual calls made during destruction stop at this class, so a derived root that overrides
  // Free or FreeChild has to release its own things in its own destructor.
  CZanKel::Free();
  m_WindowMode.Clear();
}

void CZanKel::SetActive(bool active) {
  // Counting just the changes keeps g_nActiveRoots balanced: a second Free, or a Free after a
  // start that failed halfway, subtracts nothing.
  if (active != m_bActive) {
    g_nActiveRoots += active ? 1 : -1;
    m_bActive = active;
  }
}

void CZanKel::RecordError(uint32_t code) {
  if (m_nError == 0) {
    m_nError = code;
  }
}

bool CZanKel::Fail(uint32_t code) {
  RecordError(code);
  return false;
}

CZanTexMgr* CZanKel::GetTexMgr() const {
  return m_pDisplayMgr != nullptr ? m_pDisplayMgr->GetTexMgr() : nullptr;
}

KelRenderPass* CZanKel::GetRenderPass(int32_t index) {
  if (!m_pRenderPasses || index < 0 || index >= m_nRenderPassCount) {
    return nullptr;
  }
  return &m_pRenderPasses[index];
}

// The sound manager is left out because a root may run without one; see StartSound.
bool CZanKel::IsValid() {
  return m_pPageMgr != nullptr && m_pDynamicMgr != nullptr && m_pFixedMgr != nullptr &&
         m_pImageMgr != nullptr && m_pLogicMgr != nullptr && m_pPageMgr->IsValid();
}

CPageMgr* CZanKel::NewPageMgr() { return new CPageMgr(this); }
CDynamicMgr* CZanKel::NewDynamicMgr() { return new CDynamicMgr(this); }
CFixedMgr* CZanKel::NewFixedMgr() { return new CFixedMgr(this); }
CImageMgr* CZanKel::NewImageMgr() { return new CImageMgr(this); }
CLogicMgr* CZanKel::NewLogicMgr() { return new CLogicMgr(this); }
CZanDisplayMgrBase* CZanKel::NewDisplayMgr() { return new CZanDisplayMgrD3DWin(); }

void CZanKel::CreateManagers(CZanDisplayRenderViewFrameInit* frameInit) {
  m_pDisplayMgr = KelFrameInitDisplayMgr(frameInit);
  m_pPageMgr = NewPageMgr();
  m_pDynamicMgr = NewDynamicMgr();
  m_pFixedMgr = NewFixedMgr();
  m_pImageMgr = NewImageMgr();
  m_pLogicMgr = NewLogicMgr();
  m_pDirectSoundMgr = new CZanDirectSoundMgr();
  // A display manager handed over through frameInit takes precedence. Whichever one ends up here
  // is deleted by DeleteManagers.
  if (m_pDisplayMgr == nullptr) {
    m_pDisplayMgr = NewDisplayMgr();
  }
}

bool CZanKel::StartDisplay(int32_t width, int32_t height) {
  auto* display = dynamic_cast<CZanDisplayMgrD3DWin*>(m_pDisplayMgr);
  if (display == nullptr) {
    return Fail(kErrorDisplay);
  }
  // A display manager that came in already initialised, perhaps with a device, is taken as it is;
  // width and height then play no part in this step.
  if (!display->IsInit() && !display->Init(m_hWnd)) {
    return Fail(kErrorDisplay);
  }
  CZanDisplayRenderViewD3DWin* view = display->GetRenderView();
  if (view != nullptr && view->m_pD3DDevice) {
    return true;
  }
  int status = 0;
  const bool fullScreen = (m_dwFlags & kFlagWindowed) == 0;
  if (view == nullptr || !view->CreateDevice(fullScreen, width, height, 0, &status)) {
    display->Term();
    return Fail(kErrorDisplay);
  }
  return true;
}

bool CZanKel::InitManagers(int32_t width, int32_t height, int32_t depth) {
  if (!m_pDynamicMgr->Init()) {
    return Fail(kErrorDynamicMgr);
  }
  if (!m_pFixedMgr->Init()) {
    return Fail(kErrorFixedMgr);
  }
  if (!m_pImageMgr->Init()) {
    return Fail(kErrorImageMgr);
  }
  if (!m_pLogicMgr->Init()) {
    return Fail(kErrorLogicMgr);
  }
  // A windowed start passes depth 0 to the page manager; the requested depth reaches it in full
  // screen only.
  const int32_t pageDepth = (m_dwFlags & kFlagWindowed) != 0 ? 0 : depth;
  if (!m_pPageMgr->Init(width, height, pageDepth, m_dwFlags)) {
    return Fail(kErrorPageMgr);
  }
  return true;
}

// Missing sound is an error only under kFlagSoundRequired; otherwise the null manager means a
// silent game. kFlagNoSound is looked at after the device has started, so with both flags set a
// failing device still fails Init, while a working one is started and then deleted.
bool CZanKel::StartSound() {
  const uint32_t level = (m_dwFlags & kFlagPrioritySound) != 0 ? 2 : 1;
  if (!m_pDirectSoundMgr->Init(level, m_hWnd)) {
    DeleteAndClear(m_pDirectSoundMgr);
    if ((m_dwFlags & kFlagSoundRequired) != 0) {
      return Fail(kErrorSoundRequired);
    }
  }
  if (m_pDirectSoundMgr != nullptr && (m_dwFlags & kFlagNoSound) != 0) {
    DeleteAndClear(m_pDirectSoundMgr);
  }
  return true;
}

bool CZanKel::Init(HWND hwnd, int32_t width, int32_t height, int32_t depth, uint32_t flags,
                   CZanDisplayRenderViewFrameInit* frameInit, const RECT* windowRect) {
  if (hwnd == nullptr) {
    return false;
  }
  // Must run before m_dwFlags is overwritten: Free reads the old kFlagChild to learn whether the
  // current managers are owned or borrowed.
  Free();
  m_nDepth = depth;
  // A caller cannot make a root a child through the flags. With kFlagChild set here, Free would
  // drop the managers created below without deleting them all.
  m_dwFlags = flags & ~kFlagChild;
  m_hWnd = hwnd;
  m_bBusy = true;
  // Comes before the style calls, so that it meets the window as the caller left it.
  m_WindowMode.Save(hwnd, width, height, windowRect);
  if ((m_dwFlags & kFlagWindowed) == 0) {
    SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(kKelFullScreenStyle));
    SetWindowLongA(hwnd, GWL_EXSTYLE, static_cast<LONG>(kKelFullScreenExStyle));
    SetMenu(hwnd, nullptr);
  }
  CreateManagers(frameInit);
  if (!StartDisplay(width, height)) {
    return false;
  }
  if (!KelScreenSetUp(this, frameInit, width, height)) {
    if (auto* display = dynamic_cast<CZanDisplayMgrD3DWin*>(m_pDisplayMgr)) {
      display->Term();
    }
    return Fail(kErrorFrame);
  }
  if (!InitManagers(width, height, depth) || !StartSound()) {
    return false;
  }
  m_nFrameState = kFrameIdle;
  m_bBusy = false;
  // Reached on full success only. After an earlier return the root stays inactive and keeps the
  // managers made so far until the next Free or Init.
  SetActive(true);
  return true;
}

// The display manager goes last, so GetTexMgr still answers while the other managers are being
// destroyed.
void CZanKel::DeleteManagers() {
  DeleteAndClear(m_pDirectSoundMgr);
  DeleteAndClear(m_pPageMgr);
  DeleteAndClear(m_pDynamicMgr);
  DeleteAndClear(m_pFixedMgr);
  DeleteAndClear(m_pImageMgr);
  DeleteAndClear(m_pLogicMgr);
  DeleteAndClear(m_pDisplayMgr);
}

void CZanKel::Free() {
  if (IsChild()) {
    FreeChild();
    return;
  }
  SetActive(false);
  m_pRenderPasses.reset();
  m_nRenderPassCount = 0;
  m_nCurRenderPass = -1;
  m_nFrameState = kFrameNotStarted;
  DeleteManagers();
  m_WindowMode.Clear();
  m_pfnLoadProgress = nullptr;
  m_pLoadItem = nullptr;
}

bool CZanKel::InitChild(CZanKel* parent) {
  // The parent may not be this root, since the Free below would delete the very managers about to
  // be borrowed.
  if (parent == nullptr || parent == this || !parent->IsValid()) {
    return false;
  }
  Free();
  // These are bare copies of the parent's pointers with no shared ownership. The child has to be
  // freed before its parent, or they are left dangling.
  m_pPageMgr = parent->m_pPageMgr;
  m_pImageMgr = parent->m_pImageMgr;
  m_pLogicMgr = parent->m_pLogicMgr;
  m_pDisplayMgr = parent->m_pDisplayMgr;
  m_pDirectSoundMgr = parent->m_pDirectSoundMgr;
  m_WindowMode = parent->m_WindowMode;
  m_hWnd = parent->m_hWnd;
  m_nDepth = parent->m_nDepth;
  // Marked a child before anything can fail, so that no Free ever deletes the parent's managers.
  m_dwFlags = parent->m_dwFlags | kFlagChild;
  m_pDynamicMgr = NewDynamicMgr();
  if (!m_pDynamicMgr->Init()) {
    return Fail(kErrorDynamicMgr);
  }
  m_pFixedMgr = NewFixedMgr();
  if (!m_pFixedMgr->Init()) {
    return Fail(kErrorFixedMgr);
  }
  SetActive(true);
  return true;
}

void CZanKel::FreeChild() {
  SetActive(false);
  DeleteAndClear(m_pDynamicMgr);
  DeleteAndClear(m_pFixedMgr);
  m_pPageMgr = nullptr;
  m_pImageMgr = nullptr;
  m_pLogicMgr = nullptr;
  m_pDisplayMgr = nullptr;
  m_pDirectSoundMgr = nullptr;
  // Clearing the flags also ends the child state, so a later Free takes the ordinary path. That is
  // harmless because the borrowed pointers are already null by then.
  m_dwFlags = 0;
  m_nError = 0;
  m_pfnLoadProgress = nullptr;
  m_pLoadItem = nullptr;
  m_WindowMode.Clear();
}

bool CZanKel::BeginFrame() {
  const bool began = KelScreenBeginDrawing(this, false);
  m_nFrameState = kFrameDrawing;
  return began;
}

void CZanKel::DrawBackgroundPage() {
  CVirtPage* page = m_pPageMgr != nullptr ? m_pPageMgr->m_pPage2.get() : nullptr;
  CZanDisplayRenderBase* target = KelScreenTarget(this);
  // Without page 2, its texture or a screen target, nothing is drawn and no error is recorded.
  if (page == nullptr || page->m_pTex == nullptr || target == nullptr) {
    return;
  }
  const ZanRenderPoint origin{0, 0};
  target->DrawTexEx(page->m_pTex, 0, 0, 1, 1, 0, &origin, 0xFFFFFFFF, nullptr);
}

void CZanKel::UseFullScreenStyles() {
  m_dwFlags &= ~kFlagWindowed;
  // Without a valid saved window mode the flag still changes, but the window itself is left alone.
  if (m_WindowMode.m_bValid) {
    m_WindowMode.ApplyFullScreen();
    m_WindowMode.m_bFullScreenStyles = true;
  }
}

void CZanKel::UseWindowedStyles() {
  m_dwFlags |= kFlagWindowed;
  if (m_WindowMode.m_bValid) {
    m_WindowMode.RestoreWindowed();
    m_WindowMode.m_bFullScreenStyles = false;
  }
}

bool CZanKel::ChangeMode(bool fullScreen, CZanDisplayRenderViewFrameInit* frameInit) {
  if (IsChild() || !m_bActive) {
    return false;
  }
  // Asking for the current mode succeeds without touching the window. With kFlagWindowed set and
  // fullScreen false, both sides are false and the call returns true.
  if (((m_dwFlags & kFlagWindowed) == 0) == fullScreen) {
    return true;
  }
  // The earlier value is put back at the end, not plain false, so a switch made inside a longer
  // busy stretch does not end that stretch.
  const bool wasBusy = std::exchange(m_bBusy, true);
  if (fullScreen) {
    // Taken while the window is still windowed; once the full-screen styles are applied, its
    // windowed place can no longer be read from it.
    GetWindowRect(m_hWnd, &m_WindowMode.m_rcWindow);
    if (m_WindowMode.m_bValid) {
      ShowWindow(m_hWnd, SW_HIDE);
    }
    UseFullScreenStyles();
  } else {
    UseWindowedStyles();
  }
  int width = -1;
  int height = -1;
  KelFrameInitOutputSize(frameInit, &width, &height);
  const bool changed = KelScreenChange(this, fullScreen, width, height);
  if (!changed) {
    if (fullScreen) {
      UseWindowedStyles();
    } else {
      UseFullScreenStyles();
    }
  }
  m_bBusy = wasBusy;
  return changed;
}

bool CZanKel::SetFullScreen(CZanDisplayRenderViewFrameInit* frameInit) {
  return ChangeMode(true, frameInit);
}

bool CZanKel::SetWindowed(CZanDisplayRenderViewFrameInit* frameInit) {
  return ChangeMode(false, frameInit);
}

bool CZanKel::ResizeWindow(int32_t width, int32_t height, int32_t viewWidth,
                           int32_t viewHeight) {
  if (IsChild() || (m_dwFlags & kFlagWindowed) == 0) {
    return false;
  }
  const bool wasBusy = std::exchange(m_bBusy, true);
  // SWP_NOMOVE makes the 0, 0 position ignored. width and height are the outer size, borders
  // included, while viewWidth and viewHeight go to the screen.
  SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, width, height,
               SWP_NOOWNERZORDER | SWP_SHOWWINDOW | SWP_NOMOVE);
  const bool changed = KelScreenChange(this, false, viewWidth, viewHeight);
  if (!changed) {
    GetWindowRect(m_hWnd, &m_WindowMode.m_rcWindow);
  }
  m_bBusy = wasBusy;
  return changed;
}

void CZanKel::SetDetailLevel(int32_t level) {
  if (level == m_nDetailLevel) {
    return;
  }
  m_nDetailLevel = level;
  SYSTEMTIME now{};
  FILETIME fileTime{};
  GetSystemTime(&now);
  if (!SystemTimeToFileTime(&now, &fileTime)) {
    m_qwDetailChangeTime = 0;
    return;
  }
  const uint64_t units = (uint64_t{fileTime.dwHighDateTime} << 32) | fileTime.dwLowDateTime;
  // FILETIME counts steps of 100 nanoseconds, so dividing by 10000 gives milliseconds: 20,000,000
  // units become 2000.
  m_qwDetailChangeTime = units / 10000;
}

bool CZanKel::SetRenderPassCount(int32_t count) {
  if (count < 0) {
    return false;
  }
  if (count == m_nRenderPassCount && (count == 0 || m_pRenderPasses)) {
    return true;
  }
  std::unique_ptr<KelRenderPass[]> table;
  if (count > 0) {
    table.reset(new (std::nothrow) KelRenderPass[count]);
    if (!table) {
      return false;
    }
    // Growing from 2 to 5 records keeps the first 2 and leaves 3 at their disabled defaults;
    // shrinking from 5 to 2 keeps the first 2. The old table is released just below, so record
    // pointers from GetRenderPass do not survive a change of count.
    std::copy_n(m_pRenderPasses.get(), std::min(count, m_nRenderPassCount), table.get());
  }
  m_pRenderPasses = std::move(table);
  m_nRenderPassCount = count;
  return true;
}

bool CZanKel::BeginRenderPass(int32_t index) {
  KelRenderPass* pass = GetRenderPass(index);
  if (pass == nullptr) {
    return false;
  }
  m_nCurRenderPass = index;
  if (!pass->m_bSaveDeviceState) {
    // This state, unlike kFrameInSavedPass, tells DrawRenderPasses that there is no device state
    // to restore.
    m_nFrameState = kFrameInPass;
    return true;
  }
  CZanDisplayRenderViewD3DWin* view =
      m_pDisplayMgr != nullptr ? m_pDisplayMgr->GetRenderView() : nullptr;
  if (view == nullptr || !view->SaveDeviceState()) {
    // No pass runs; a render sprite must not take the failed one for the current pass.
    m_nCurRenderPass = -1;
    return false;
  }
  m_nFrameState = kFrameInSavedPass;
  return true;
}

void CZanKel::DrawRenderPasses() {
  // The count is read again on each turn, so the loop stays within a table that a pass step has
  // resized.
  for (int32_t i = 0; i < m_nRenderPassCount; ++i) {
    const KelRenderPass* pass = GetRenderPass(i);
    if (pass == nullptr || !pass->m_bEnabled || pass->m_nSpriteCount <= 0) {
      continue;
    }
    bool ok = BeginRenderPass(i);
    if (ok) {
      if (m_pDynamicMgr != nullptr) {
        m_pDynamicMgr->RenderPassStep();
      }
      if (m_nFrameState == kFrameInSavedPass) {
        CZanDisplayRenderViewD3DWin* view =
            m_pDisplayMgr != nullptr ? m_pDisplayMgr->GetRenderView() : nullptr;
        // A failed restore counts as a failure of the pass even though its step has already run.
        ok = view != nullptr && view->RestoreDeviceState();
      }
      m_nFrameState = kFrameIdle;
      m_nCurRenderPass = -1;
    }
    // The step may have changed the table; look the record up again.
    KelRenderPass* record = GetRenderPass(i);
    // Without m_bDisableOnFailure the pass stays enabled and is tried again on the next call.
    if (!ok && record != nullptr && record->m_bDisableOnFailure) {
      record->m_bEnabled = false;
    }
  }
}
