#include "shell/devdialogs/GotoLevelDialog.h"

#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/LevelMgr.h"
#include "platform/win32/WinDialog.h"
#include "platform/win32/WinQueue.h"
#include "shell/devdialogs/DevDialogTemplates.h"
#include "shell/devdialogs/DevFieldReaders.h"
#include "shell/common/GameCommands.h"

namespace {

// The play state's restart of the current level.

INT_PTR GotoLevelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    // The level being played, which a jump not yet restarted has not changed.
    SetDlgItemInt(dialog, kIdGotoLevel, static_cast<UINT>(g_LevelMgr.m_nLevel), TRUE);
    return TRUE;
  }
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) {
    return FALSE;
  }
  if (LOWORD(wParam) == IDOK) {
    char text[31] = {};
    GetDlgItemTextA(dialog, kIdGotoLevel, text, sizeof text);
    g_CurrentLevel = ReadGotoLevel(text);
    EndDialog(dialog, IDOK);
    PostMessageA(g_hWnd, WM_COMMAND, kCmdRestartLevel, 1);
  } else if (LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
  }
  return TRUE;
}

}  // namespace

bool ShowGotoLevelDialog() {
  RegisterDevDialogTemplates();
  return DialogBoxParamA(g_hInstance, kGotoLevelDialog, g_hWnd, GotoLevelProc, 0) == IDOK;
}
