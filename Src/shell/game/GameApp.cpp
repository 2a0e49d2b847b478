/*
 * Supplies the application with the static window and manager and takes them down again, and holds
 * the keyboard shortcuts. Because both objects are static, the Delete methods shut them down and
 * drop the pointers instead of freeing memory.
 */
#include "shell/game/GameApp.h"

#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinAccelerators.h"
#include "platform/win32/WinWindow.h"
#include "shell/common/GameGlobals.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/common/GameCommands.h"
#include "shell/game/GameMgr.h"
#include "shell/game/GameWnd.h"

CGameApp g_GameApp;

namespace {

constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;

// Letters stand as capitals because a letter key's virtual-key code equals its uppercase ASCII
// code.
constexpr ACCEL kGameAccelerators[] = {
    {FVIRTKEY | FALT, VK_RETURN, kCmdToggleScreen},
    {kCtrl, 'X', kCmdQuit},
    {kCtrl, 'O', kCmdOptions},
    {FVIRTKEY, VK_F5, kCmdRedraw},
    {kCtrl, 'A', kCmdAbout},
    {FVIRTKEY, VK_F1, kCmdHelp},
    {kCtrl, 'S', kCmdEyeDederPause},
    {kCtrl, 'P', kCmdEyeDederToggle},
    {kCtrl, 'E', kCmdEndGameConfirm},
    {kCtrl, 'Q', kCmdQuitDialog},
    {kCtrl, 'N', kCmdNextMusicTrack},
    {kCtrl, 'B', kCmdToggleAmbient},
    {kCtrl, 'U', kCmdUnlockLevels},
    {kCtrl, 'V', kCmdPaste},
};

}  // namespace

CZanGameWnd* CGameApp::NewWnd() { return &g_GameWnd; }

CZanGameMgr* CGameApp::NewMgr() { return &g_GameMgr; }

void CGameApp::DeleteWnd() {
  // The window may already have been destroyed by other means, so the handle is tested before use.
  // It has to go before the Reset below clears the object.
  if (m_pWnd != nullptr && m_pWnd->GetHwnd() != nullptr && IsWindow(m_pWnd->GetHwnd())) {
    DestroyWindow(m_pWnd->GetHwnd());
  }
  g_GameWnd.Reset();
  m_pWnd = nullptr;
}

void CGameApp::DeleteMgr() {
  g_GameMgr.Term();
  m_pMgr = nullptr;
}

void RegisterGameAccelerators() { RegisterAcceleratorTable(kGameResName, kGameAccelerators); }
