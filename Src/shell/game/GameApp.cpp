#include "shell/game/GameApp.h"

#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinAccelerators.h"
#include "platform/win32/WinWindow.h"
#include "shell/common/GameGlobals.h"
#include "shell/game/GameMgr.h"
#include "shell/game/GameWnd.h"

CGameApp g_GameApp;

namespace {

constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;

constexpr ACCEL kGameAccelerators[] = {
    {FVIRTKEY | FALT, VK_RETURN, 40008}, {kCtrl, 'X', 40003}, {kCtrl, 'O', 40012},
    {FVIRTKEY, VK_F5, 40066},            {kCtrl, 'A', 40007}, {FVIRTKEY, VK_F1, 40067},
    {kCtrl, 'S', 59013},                 {kCtrl, 'P', 59015}, {kCtrl, 'E', 40018},
    {kCtrl, 'Q', 40011},                 {kCtrl, 'N', 40203}, {kCtrl, 'B', 40201},
    {kCtrl, 'U', 40226},                 {kCtrl, 'V', 40102},
};

}  // namespace

CZanGameWnd* CGameApp::NewWnd() { return &g_GameWnd; }

CZanGameMgr* CGameApp::NewMgr() { return &g_GameMgr; }

void CGameApp::DeleteWnd() {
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
