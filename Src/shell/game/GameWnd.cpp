#include "shell/game/GameWnd.h"

#include "app/game/ZanGameApp.h"
#include "app/game/ZanGameMgr.h"
#include "app/touch/ZanTouchMgrWin.h"
#include "platform/win32/WinCursor.h"
#include "platform/win32/WinQueue.h"
#include "shell/common/GameCommands.h"
#include "shell/common/GameGlobals.h"
#include "shell/game/GameMgr.h"
#include "shell/kel/KelRoot.h"

CGameWnd g_GameWnd;

namespace {

using MgrMouseOp = bool (CZanGameMgr::*)(WPARAM, int32_t, int32_t);

// Mouse input goes on to the game manager; a window without one does not handle it.
bool OfferMouse(CZanGameMgr* mgr, MgrMouseOp op, WPARAM wParam, int32_t x, int32_t y) {
  return mgr != nullptr && (mgr->*op)(wParam, x, y);
}

}  // namespace

bool CGameWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TOUCH) {
    return g_TouchMgr != nullptr &&
           g_TouchMgr->OnTouch(LOWORD(wParam), reinterpret_cast<HTOUCHINPUT>(lParam));
  }
  if (message == WM_DISPLAYCHANGE) {
    if (auto* mgr = dynamic_cast<CGameMgr*>(GetMgr())) {
      mgr->OnDisplayChange();
    }
    return true;
  }
  if (message == WM_GETMINMAXINFO && GetApp() != nullptr) {
    // The window keeps the size start-up gave it: the player cannot drag it to another.
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    const ZanGameAppStartInfo& start = GetApp()->GetStartInfo();
    info->ptMinTrackSize = POINT{start.nWidth, start.nHeight};
    info->ptMaxTrackSize = info->ptMinTrackSize;
    return true;
  }
  if (message == WM_NCLBUTTONDBLCLK) {
    return true;  // a double click on the caption would maximize the window
  }
  return message == WM_SYSCOMMAND && OnSystemCommand(wParam & 0xFFF0);
}

bool CGameWnd::OnSystemCommand(WPARAM command) {
  const bool fullScreen = IsKelUp() && !IsKelWindowed();
  if (command == SC_MAXIMIZE && !fullScreen) {
    // Maximizing a window means playing full screen.
    PostMessageA(GetHwnd(), WM_COMMAND, static_cast<WPARAM>(kCmdToggleScreen), 0);
    return true;
  }
  // The menu key does nothing in full screen, where no menu could be shown.
  return command == SC_KEYMENU && fullScreen;
}

bool CGameWnd::OnActivateApp(WPARAM wParam, LPARAM lParam) {
  if (wParam == 0) {
    ClipCursor(nullptr);
  }
  CZanGameWnd::OnActivateApp(wParam, lParam);
  if (wParam != 0) {
    PostMessageA(GetHwnd(), WM_COMMAND, static_cast<WPARAM>(kCmdActivated), 0);
  }
  return false;
}

bool CGameWnd::OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) {
  return OfferMouse(GetMgr(), &CZanGameMgr::OnLButtonDown, wParam, x, y);
}

bool CGameWnd::OnRButtonDown(WPARAM wParam, int32_t x, int32_t y) {
  return OfferMouse(GetMgr(), &CZanGameMgr::OnRButtonDown, wParam, x, y);
}

bool CGameWnd::OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) {
  return OfferMouse(GetMgr(), &CZanGameMgr::OnLButtonUp, wParam, x, y);
}

bool CGameWnd::OnRButtonUp(WPARAM wParam, int32_t x, int32_t y) {
  return OfferMouse(GetMgr(), &CZanGameMgr::OnRButtonUp, wParam, x, y);
}

bool CGameWnd::OnMouseMove(WPARAM wParam, int32_t x, int32_t y) {
  return OfferMouse(GetMgr(), &CZanGameMgr::OnMouseMove, wParam, x, y);
}
