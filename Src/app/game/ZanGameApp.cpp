/*
 * Starts the game, runs its message loop and tears it down again. Init copies the start record,
 * completes the missing names and parameters from it, registers the class and then builds window
 * and manager; Run alternates between draining the message queue and one idle step that drives the
 * manager. Quit only posts WM_CLOSE: the window's destruction then releases the manager and posts
 * WM_QUIT, which ends Run. The window keeps its own copy of the manager pointer, so the manager is
 * dropped through DropMgr before the window is deleted.
 */
#include "app/game/ZanGameApp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/game/ZanDesktop.h"
#include "app/game/ZanGameMgr.h"
#include "app/game/ZanGameWnd.h"
#include "platform/win32/Handle32.h"
#include "platform/win32/WinCursor.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinSystem.h"
#include "platform/win32/WinWindow.h"

namespace {

// Copies text into a fixed field, cut to fit with its terminator; null leaves it empty.
template <size_t N>
void CopyField(char (&field)[N], const char* text) {
  field[0] = '\0';
  if (text != nullptr) {
    std::snprintf(field, N, "%s", text);
  }
}

// The style of a windowed caption without the minimise and maximise boxes, as the start code
// expects it.
constexpr DWORD kCaptionStyleWithoutBoxes = 0x00CA0000;

bool IsEmpty(const char* text) { return text == nullptr || text[0] == '\0'; }

}  // namespace

// Inside a destructor virtual calls stay in this class, so a derived DeleteWnd or DeleteMgr is not
// reached from here; a derived class that overrides them has to call Term in its own destructor.
CZanGameApp::~CZanGameApp() { CZanGameApp::Term(); }

bool CZanGameApp::Init(const ZanGameAppStartInfo* startInfo, const WNDCLASSA* windowClass,
                       const CREATESTRUCTA* createParams) {
  if (startInfo == nullptr || startInfo->dwSize != kZanAppStartInfoSize ||
      (windowClass != nullptr && IsEmpty(windowClass->lpszClassName))) {
    return false;
  }
  m_nQuitA = 0;
  m_nQuitB = 0;
  m_bRunning = true;
  m_bQuitting = false;
  m_StartInfo = *startInfo;
  // The copied texts are used as C strings: make sure each ends inside its field.
  m_StartInfo.szCmdLine[sizeof m_StartInfo.szCmdLine - 1] = '\0';
  m_StartInfo.szResName[sizeof m_StartInfo.szResName - 1] = '\0';
  m_StartInfo.szTitle[sizeof m_StartInfo.szTitle - 1] = '\0';
  m_StartInfo.szClassName[sizeof m_StartInfo.szClassName - 1] = '\0';

  m_hInstance = static_cast<HINSTANCE>(ZanHandleFrom32(m_StartInfo.hInstance32));
  // The start record's instance wins, then the window class's, then the creation parameters'.
  // Without one Init fails, since resources and the class registration need it.
  if (m_hInstance == nullptr && windowClass != nullptr) {
    m_hInstance = windowClass->hInstance;
  }
  if (m_hInstance == nullptr && createParams != nullptr) {
    m_hInstance = createParams->hInstance;
  }
  if (m_hInstance == nullptr) {
    return false;
  }
  if (m_StartInfo.szClassName[0] == '\0') {
    // A resource name too long for the suffix is cut so that "Class" still fits.
    constexpr size_t kSuffixLength = 5;
    // The field has 128 bytes: at most 122 characters of the name, 5 of the suffix and the
    // terminator. "Game" gives "GameClass".
    const size_t keep = std::min(std::strlen(m_StartInfo.szResName),
                                 sizeof m_StartInfo.szClassName - kSuffixLength - 1);
    std::memcpy(m_StartInfo.szClassName, m_StartInfo.szResName, keep);
    std::memcpy(m_StartInfo.szClassName + keep, "Class", kSuffixLength + 1);
  }
  if (m_StartInfo.szTitle[0] == '\0') {
    std::snprintf(m_StartInfo.szTitle, sizeof m_StartInfo.szTitle, "%s", m_StartInfo.szResName);
  }
  if (windowClass != nullptr) {
    m_WndClass = *windowClass;
  } else {
    InitWindowClass();
  }
  if (createParams != nullptr) {
    m_CreateParams = *createParams;
  } else {
    InitCreateParams();
  }
  // Must precede Create, because CreateWindowExA finds the class by its name.
  if (RegisterClassA(&m_WndClass) == 0) {
    return false;
  }
  // The result is ignored: a program without an accelerator table still starts.
  LoadAccelerators(m_StartInfo.szResName);
  if ((m_pWnd = NewWnd()) == nullptr) {
    return false;
  }
  // The manager has to exist before Create, which copies its pointer into the window. Messages
  // sent during creation can therefore reach a manager whose Init has not run yet.
  if ((m_pMgr = NewMgr()) == nullptr) {
    return false;
  }
  // On failure the manager stays allocated until Term or the destructor deletes it.
  if (!m_pWnd->Create(&m_CreateParams, this, (m_StartInfo.dwFlags & kZanAppHidden) == 0)) {
    DeleteWnd();
    return false;
  }
  if (!m_pMgr->Init(m_pWnd, m_StartInfo.szCmdLine)) {
    DropMgr();
    DeleteWnd();
    return false;
  }
  return true;
}

bool CZanGameApp::InitFromArgs(HINSTANCE instance, const char* title, const char* resName,
                               const char* cmdLine, uint32_t flags, int32_t width, int32_t height) {
  if (instance == nullptr) {
    return false;
  }
  // The zeroed record leaves szClassName empty, which makes Init derive the class name from the
  // resource name. Texts longer than their fields are cut.
  ZanGameAppStartInfo info{};
  info.dwSize = kZanAppStartInfoSize;
  info.dwFlags = flags;
  info.hInstance32 = ZanHandleTo32(instance);
  CopyField(info.szCmdLine, cmdLine);
  CopyField(info.szResName, resName);
  CopyField(info.szTitle, title);
  info.nWidth = width;
  info.nHeight = height;
  return Init(&info, nullptr, nullptr);
}

bool CZanGameApp::InitDefault(HINSTANCE instance, const char* name) {
  // Flags of 0 mean a full-screen popup, so the default width and height are not read;
  // InitCreateParams takes the screen size instead.
  return InitFromArgs(instance, name, name, "", 0, CW_USEDEFAULT, CW_USEDEFAULT);
}

void CZanGameApp::Term() {
  if (m_hAccel != nullptr) {
    DestroyAcceleratorTable(m_hAccel);
    m_hAccel = nullptr;
  }
  // Manager first: its removal still needs the window object, to clear the pointer held there.
  // Each pointer is tested and then nulled, so a second Term does nothing.
  if (m_pMgr != nullptr) {
    DropMgr();
  }
  if (m_pWnd != nullptr) {
    DeleteWnd();
  }
  m_pMgr = nullptr;
  m_pWnd = nullptr;
}

// Forgets the objects without deleting them; Term has to run first if the application still owns
// any.
void CZanGameApp::Reset() {
  m_pWnd = nullptr;
  m_pMgr = nullptr;
  m_hInstance = nullptr;
  m_hAccel = nullptr;
  m_bActive = false;
  m_bQuitting = false;
  m_nQuitA = 0;
  m_nQuitB = 0;
}

int CZanGameApp::Run() {
  if (m_pWnd == nullptr || m_pWnd->GetHwnd() == nullptr) {
    return 0;
  }
  // The handle is kept for the whole loop, because the window may be destroyed before WM_QUIT is
  // read.
  const HWND hwnd = m_pWnd->GetHwnd();
  while (RunPass(hwnd)) {
  }
  return 1;
}

bool CZanGameApp::RunPass(HWND hwnd) {
  MSG msg;
  // The null window filter takes the messages of every window on this thread, and WM_QUIT, which
  // belongs to no window. PeekMessageA does not wait, so an empty queue leads straight to the idle
  // step.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      return false;
    }
    if (m_hAccel != nullptr && msg.hwnd == hwnd) {
      TranslateAcceleratorA(hwnd, m_hAccel, &msg);
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  OnIdle();
  return true;
}

void CZanGameApp::Quit(int32_t a, int32_t b) {
  if (m_bQuitting) {
    return;
  }
  m_bQuitting = true;
  // Posting rather than sending lets the caller finish first: when Quit runs on the loop's thread,
  // the two quit values are stored before WM_CLOSE is handled. A window already closing needs no
  // second request.
  if (m_pWnd != nullptr && !m_pWnd->IsClosing()) {
    PostMessageA(m_pWnd->GetHwnd(), WM_CLOSE, 0, 0);
  }
  // From here OnIdle does nothing, though messages are still pumped until WM_QUIT.
  m_bRunning = false;
  m_nQuitA = a;
  m_nQuitB = b;
}

void CZanGameApp::OnIdle() {
  // After WM_DESTROY the manager is gone while the loop still runs until WM_QUIT.
  if (!m_bRunning || m_pMgr == nullptr) {
    return;
  }
  if (m_bActive) {
    m_pMgr->Update();
  } else {
    m_pMgr->UpdateInactive();
  }
}

void CZanGameApp::ReleaseMgr() {
  if (m_pMgr != nullptr) {
    DropMgr();
  }
  m_pMgr = nullptr;
}

void CZanGameApp::DropMgr() {
  // Cleared before the delete, so that a message arriving while the manager is being destroyed
  // cannot reach it through the window.
  if (m_pWnd != nullptr) {
    m_pWnd->ForgetMgr();
  }
  DeleteMgr();
}

bool CZanGameApp::OnCommand(int32_t, int32_t, LPARAM) { return false; }

bool CZanGameApp::LoadAccelerators(const char* resName) {
  // An empty name keeps the table already loaded; a name that fails to load leaves none, as the
  // old table is destroyed first.
  if (IsEmpty(resName)) {
    return false;
  }
  if (m_hAccel != nullptr) {
    DestroyAcceleratorTable(m_hAccel);
  }
  m_hAccel = LoadAcceleratorsA(m_hInstance, resName);
  return m_hAccel != nullptr;
}

void CZanGameApp::OnExit() {}

// The non-throwing new returns null when memory runs out, which Init tests for. An override that
// allocates differently needs a matching DeleteWnd; the same goes for NewMgr and DeleteMgr.
CZanGameWnd* CZanGameApp::NewWnd() { return new (std::nothrow) CZanGameWnd(); }

CZanGameMgr* CZanGameApp::NewMgr() { return new (std::nothrow) CZanGameMgr(); }

void CZanGameApp::DeleteWnd() {
  delete m_pWnd;
  m_pWnd = nullptr;
}

void CZanGameApp::DeleteMgr() {
  delete m_pMgr;
  m_pMgr = nullptr;
}

void CZanGameApp::InitWindowClass() {
  const uint32_t flags = m_StartInfo.dwFlags;
  m_WndClass = WNDCLASSA{};
  m_WndClass.style = ((flags & kZanAppDoubleClicks) != 0 ? CS_DBLCLKS : 0) |
                     ((flags & kZanAppOwnDC) != 0 ? CS_OWNDC : 0);
  m_WndClass.lpfnWndProc = &CZanGameWnd::WindowProc;
  m_WndClass.hInstance = m_hInstance;
  m_WndClass.hIcon = LoadIconA(m_hInstance, m_StartInfo.szResName);
  // A windowed game uses the system arrow, a full-screen one the cursor resource named like the
  // game.
  m_WndClass.hCursor = (flags & kZanAppWindowed) != 0
                           ? LoadCursorA(nullptr, IDC_ARROW)
                           : LoadCursorA(m_hInstance, m_StartInfo.szResName);
  m_WndClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  // Points into m_StartInfo, as the title and class name in m_CreateParams do, so these records
  // are good only as long as this object lives.
  m_WndClass.lpszClassName = m_StartInfo.szClassName;
}

void CZanGameApp::InitCreateParams() {
  const uint32_t flags = m_StartInfo.dwFlags;
  const bool windowed = (flags & kZanAppWindowed) != 0;
  m_CreateParams = CREATESTRUCTA{};
  m_CreateParams.hInstance = m_hInstance;
  m_CreateParams.hMenu = windowed && (flags & kZanAppNoMenu) == 0
                             ? LoadMenuA(m_hInstance, m_StartInfo.szResName)
                             : nullptr;
  if (!windowed) {
    m_CreateParams.cx = GetSystemMetrics(SM_CXSCREEN);
    m_CreateParams.cy = GetSystemMetrics(SM_CYSCREEN);
    m_CreateParams.style = static_cast<LONG>(WS_POPUP | WS_SYSMENU);
    m_CreateParams.dwExStyle = WS_EX_APPWINDOW | WS_EX_TOPMOST;
  } else {
    m_CreateParams.cx = m_StartInfo.nWidth;
    m_CreateParams.cy = m_StartInfo.nHeight;
    DWORD style =
        (flags & kZanAppNoMinMaxBox) != 0 ? kCaptionStyleWithoutBoxes : WS_OVERLAPPEDWINDOW;
    DWORD exStyle = WS_EX_APPWINDOW;
    // Replaces whatever style was chosen above, so kZanAppNoMinMaxBox has no effect together with
    // this flag.
    if ((flags & kZanAppBorderedPopup) != 0) {
      style = WS_POPUP | WS_BORDER;
      exStyle = 0;
    }
    // Of the possible styles only WS_OVERLAPPEDWINDOW contains WS_THICKFRAME; the others pass
    // unchanged.
    if ((flags & kZanAppNoSizingBorder) != 0) {
      style &= ~WS_THICKFRAME;
    }
    m_CreateParams.style = static_cast<LONG>(style);
    m_CreateParams.dwExStyle = exStyle;
    if ((flags & kZanAppCentred) != 0) {
      RECT area{};
      int areaWidth = -1;
      int areaHeight = -1;
      if (Zan_GetPrimaryDisplayWorkAreaInfo(&area)) {
        // The edges are inclusive, hence the 1: a right edge of 1919 gives a width of 1920.
        areaWidth = area.right - area.left + 1;
        areaHeight = area.bottom - area.top + 1;
      } else {
        area = RECT{};
      }
      // An 800x600 window in a 1920x1040 work area at the origin lands at 960 - 400 = 560 and 520
      // - 300 = 220.
      m_CreateParams.x = areaWidth / 2 - m_CreateParams.cx / 2 + area.left;
      m_CreateParams.y = areaHeight / 2 - m_CreateParams.cy / 2 + area.top;
    } else {
      m_CreateParams.x = CW_USEDEFAULT;
      m_CreateParams.y = CW_USEDEFAULT;
    }
  }
  m_CreateParams.lpszName = m_StartInfo.szTitle;
  m_CreateParams.lpszClass = m_StartInfo.szClassName;
}
