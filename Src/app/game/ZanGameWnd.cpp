/*
 * Wraps the game's single window and turns its messages into operations. The static window
 * procedure finds the object through s_pGameWnd, offers each message to OnMessage, then lets Route
 * pick the operation; true means handled, false passes the message on to Windows' default
 * processing. Keyboard, IME, paint and system operations go on to the manager as long as there is
 * one. Destruction runs through WM_DESTROY, which releases the manager and ends the application's
 * loop.
 */
#include "app/game/ZanGameWnd.h"

#include "app/game/ZanGameApp.h"
#include "app/game/ZanGameMgr.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinWindow.h"

CZanGameWnd* CZanGameWnd::s_pGameWnd = nullptr;

CZanGameWnd::CZanGameWnd() = default;

CZanGameWnd::~CZanGameWnd() { CZanGameWnd::Destroy(); }

bool CZanGameWnd::Create(const CREATESTRUCTA* createParams, CZanGameApp* app, bool show) {
  // One live window per process: the static pointer could not tell two apart.
  if (createParams == nullptr || app == nullptr || s_pGameWnd != nullptr) {
    return false;
  }
  m_pApp = app;
  // Copied once, so the application must have made its manager before this call.
  m_pMgr = app->GetMgr();
  m_bClosing = false;
  // Set before the window exists, so that the messages sent during creation reach this object.
  s_pGameWnd = this;
  const CREATESTRUCTA& cp = *createParams;
  // m_hWnd is still null while this call runs, so handlers of creation messages have to use the
  // handle passed to them.
  m_hWnd = CreateWindowExA(cp.dwExStyle, cp.lpszClass, cp.lpszName, static_cast<DWORD>(cp.style),
                           cp.x, cp.y, cp.cx, cp.cy, cp.hwndParent, cp.hMenu, cp.hInstance,
                           cp.lpCreateParams);
  if (m_hWnd == nullptr) {
    // The object stays hooked as the live window until Destroy, Reset or the destructor runs.
    return false;
  }
  ShowWindow(m_hWnd, show ? SW_SHOWNORMAL : SW_HIDE);
  return true;
}

void CZanGameWnd::Destroy() {
  // After OnClose the member still holds a handle that is already destroyed; the test avoids
  // destroying it twice.
  if (IsWindow(m_hWnd)) {
    DestroyWindow(m_hWnd);
  }
  m_hWnd = nullptr;
  // Comes after DestroyWindow, because WM_DESTROY is delivered during that call and still needs
  // the static pointer and the application.
  Reset();
}

void CZanGameWnd::Reset() {
  m_hWnd = nullptr;
  m_pApp = nullptr;
  m_pMgr = nullptr;
  m_bClosing = false;
  // Only the live object may unhook itself; a second window object must not cut off the first.
  if (s_pGameWnd == this) {
    s_pGameWnd = nullptr;
  }
}

bool CZanGameWnd::OnMessage(UINT, WPARAM, LPARAM) { return false; }
bool CZanGameWnd::OnCommand(int32_t, int32_t, LPARAM) { return false; }
bool CZanGameWnd::OnCreate(LPARAM) { return false; }

bool CZanGameWnd::OnClose() {
  // The flag is set before DestroyWindow and stays set, so a further WM_CLOSE does nothing.
  if (!m_bClosing) {
    m_bClosing = true;
    DestroyWindow(m_hWnd);
  }
  // Handled, or the default procedure would call DestroyWindow as well.
  return true;
}

bool CZanGameWnd::OnMove(int32_t, int32_t) { return false; }
bool CZanGameWnd::OnSize(WPARAM, int32_t, int32_t) { return false; }
// On false the default procedure validates the window. A manager that returns true must do so
// itself, with BeginPaint and EndPaint, or WM_PAINT keeps coming.
bool CZanGameWnd::OnPaint() { return m_pMgr != nullptr && m_pMgr->OnPaint(); }

bool CZanGameWnd::OnChar(WPARAM wParam, LPARAM lParam) {
  return m_pMgr != nullptr && m_pMgr->OnChar(wParam, lParam);
}

bool CZanGameWnd::OnImeChar(WPARAM wParam, LPARAM lParam) {
  return m_pMgr != nullptr && m_pMgr->OnImeChar(wParam, lParam);
}

bool CZanGameWnd::OnImeComposition(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  return m_pMgr != nullptr && m_pMgr->OnImeComposition(hwnd, wParam, lParam);
}

bool CZanGameWnd::OnImeStartComposition(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  return m_pMgr != nullptr && m_pMgr->OnImeStartComposition(hwnd, wParam, lParam);
}

bool CZanGameWnd::OnImeEndComposition(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  return m_pMgr != nullptr && m_pMgr->OnImeEndComposition(hwnd, wParam, lParam);
}

bool CZanGameWnd::OnUniChar(WPARAM wParam, LPARAM lParam) {
  return m_pMgr != nullptr && m_pMgr->OnUniChar(wParam, lParam);
}

bool CZanGameWnd::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  return m_pMgr != nullptr && m_pMgr->OnKeyDown(wParam, lParam);
}

bool CZanGameWnd::OnKeyUp(WPARAM wParam, LPARAM lParam) {
  return m_pMgr != nullptr && m_pMgr->OnKeyUp(wParam, lParam);
}

// Returning true also takes system keys such as Alt+F4 away from Windows.
bool CZanGameWnd::OnSysKeyDown(WPARAM wParam, LPARAM lParam) {
  return m_pMgr != nullptr && m_pMgr->OnSysKeyDown(wParam, lParam);
}

bool CZanGameWnd::OnSysCommand(WPARAM wParam) {
  return m_pMgr != nullptr && m_pMgr->OnSysCommand(wParam);
}

bool CZanGameWnd::OnActivateApp(WPARAM wParam, LPARAM) {
  if (m_pApp != nullptr) {
    // Decides whether the application's idle step calls Update or UpdateInactive. The false result
    // leaves the default processing in place.
    m_pApp->SetActive(wParam != 0);
  }
  return false;
}

bool CZanGameWnd::OnDestroy() {
  // The manager shuts down while the message loop still runs; from here on nothing may reach it.
  if (m_pApp != nullptr) {
    m_pApp->ReleaseMgr();
  }
  m_pMgr = nullptr;
  // OnExit runs only when the end was asked for through Quit, not when the user closes the window,
  // and the manager is already deleted by then.
  if (m_pApp != nullptr && m_pApp->IsQuitting()) {
    m_pApp->OnExit();
  }
  // Makes the application's RunPass return false once the queue reaches WM_QUIT.
  PostQuitMessage(0);
  return false;
}

// Unlike key messages, mouse messages are not forwarded to the manager here; it has only mapped
// their coordinates.
bool CZanGameWnd::OnLButtonDown(WPARAM, int32_t, int32_t) { return false; }
bool CZanGameWnd::OnRButtonDown(WPARAM, int32_t, int32_t) { return false; }
bool CZanGameWnd::OnLButtonUp(WPARAM, int32_t, int32_t) { return false; }
bool CZanGameWnd::OnRButtonUp(WPARAM, int32_t, int32_t) { return false; }
bool CZanGameWnd::OnMouseMove(WPARAM, int32_t, int32_t) { return false; }
bool CZanGameWnd::OnLButtonDblClk(WPARAM, int32_t, int32_t) { return false; }
bool CZanGameWnd::OnRButtonDblClk(WPARAM, int32_t, int32_t) { return false; }

// Offers a command to the application, then the window, then the manager, and stops at the first
// that takes it. A wParam of 0x00010064 gives code 1, which marks an accelerator, and id 100.
bool CZanGameWnd::OnWmCommand(WPARAM wParam, LPARAM lParam) {
  const int32_t code = HIWORD(wParam);
  const int32_t id = LOWORD(wParam);
  if (m_pApp != nullptr && m_pApp->OnCommand(code, id, lParam)) {
    return true;
  }
  if (OnCommand(code, id, lParam)) {
    return true;
  }
  return m_pMgr != nullptr && m_pMgr->OnCommand(code, id, lParam);
}

bool CZanGameWnd::RouteMouse(UINT message, WPARAM wParam, LPARAM lParam, bool* known) {
  // Both halves unsigned, as packed: a negative coordinate arrives as 65536 plus the value.
  int32_t x = LOWORD(static_cast<uintptr_t>(lParam));
  int32_t y = HIWORD(static_cast<uintptr_t>(lParam));
  if (m_pMgr != nullptr) {
    // Runs before the message is known, so it is also called with the halves of unrelated lParam
    // values; an override should only compute. WM_MOVE and WM_SIZE pairs are mapped too.
    m_pMgr->TransformPoint(x, y);
  }
  switch (message) {
    case WM_MOVE:
      return OnMove(x, y);
    case WM_SIZE:
      return OnSize(wParam, x, y);
    case WM_LBUTTONDOWN:
      return OnLButtonDown(wParam, x, y);
    case WM_RBUTTONDOWN:
      return OnRButtonDown(wParam, x, y);
    case WM_LBUTTONUP:
      return OnLButtonUp(wParam, x, y);
    case WM_RBUTTONUP:
      return OnRButtonUp(wParam, x, y);
    case WM_MOUSEMOVE:
      return OnMouseMove(wParam, x, y);
    case WM_LBUTTONDBLCLK:
      return OnLButtonDblClk(wParam, x, y);
    case WM_RBUTTONDBLCLK:
      return OnRButtonDblClk(wParam, x, y);
    default:
      *known = false;
      return false;
  }
}

bool CZanGameWnd::Route(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* known) {
  *known = true;
  switch (message) {
    case WM_COMMAND:
      return OnWmCommand(wParam, lParam);
    case WM_CREATE:
      return OnCreate(lParam);
    case WM_CLOSE:
      return OnClose();
    case WM_PAINT:
      return OnPaint();
    case WM_CHAR:
      return OnChar(wParam, lParam);
    case WM_IME_CHAR:
      return OnImeChar(wParam, lParam);
    case WM_IME_COMPOSITION:
      return OnImeComposition(hwnd, wParam, lParam);
    case WM_IME_STARTCOMPOSITION:
      return OnImeStartComposition(hwnd, wParam, lParam);
    case WM_IME_ENDCOMPOSITION:
      return OnImeEndComposition(hwnd, wParam, lParam);
    case WM_UNICHAR:
      return OnUniChar(wParam, lParam);
    case WM_KEYDOWN:
      return OnKeyDown(wParam, lParam);
    case WM_KEYUP:
      return OnKeyUp(wParam, lParam);
    case WM_SYSKEYDOWN:
      return OnSysKeyDown(wParam, lParam);
    case WM_SYSCOMMAND:
      return OnSysCommand(wParam);
    case WM_ACTIVATEAPP:
      return OnActivateApp(wParam, lParam);
    case WM_DESTROY:
      return OnDestroy();
    default:
      // RouteMouse clears known when it has no case for the message either.
      return RouteMouse(message, wParam, lParam, known);
  }
}

LRESULT CZanGameWnd::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null before Create and after Reset; such messages get default processing only.
  CZanGameWnd* wnd = s_pGameWnd;
  if (wnd == nullptr) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  // Sees every message first; true here keeps it from all other operations and from Windows.
  if (wnd->OnMessage(message, wParam, lParam)) {
    return 0;
  }
  bool known = false;
  if (wnd->Route(hwnd, message, wParam, lParam, &known)) {
    return 0;
  }
  // Keeps this message from the default procedure, which would use it to hold a sizable window
  // within the system's minimum and maximum size.
  if (!known && message == WM_WINDOWPOSCHANGING) {
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}
