#include "shell/game/PendingParts.h"

#include "app/touch/ZanTouchHelper.h"
#include "platform/win32/WinMessageBox.h"

int32_t g_LastDialogButton = 0;

int ShowStartupOptionsDialog() { return IDOK; }

bool ShowQuitConfirmDialog() { return false; }

bool ShowAboutDialog() { return false; }

bool OpenDialog(int32_t, bool) { return false; }

bool ShowLogoMessage(const char*, int32_t, bool) { return false; }

bool ShowImageHeaderDialog(const char*, const char*, int32_t, bool) { return false; }

bool PostCapturedEmail() { return false; }

CZanGameState* CreatePendingState(int32_t) { return nullptr; }

void TermPlayStateIfAny() {}

CZanTouchHelper* GetTouchGameHelper() {
  static CZanTouchHelper s_Listener;
  return &s_Listener;
}

void ClearTalkStore() {}

void LoadHighScoreTables() {}

void SaveHighScoreTables() {}
