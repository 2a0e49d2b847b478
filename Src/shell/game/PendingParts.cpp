#include "shell/game/PendingParts.h"

#include "app/touch/ZanTouchHelper.h"
#include "platform/win32/WinMessageBox.h"

int ShowStartupOptionsDialog() { return IDOK; }

bool ShowQuitConfirmDialog() { return false; }

bool ShowAboutDialog() { return false; }

bool ShowLogoMessage(const char*, int32_t, bool) { return false; }

bool PostCapturedEmail() { return false; }

CZanGameState* CreatePendingState(int32_t) { return nullptr; }

void TermPlayStateIfAny() {}

CZanTouchHelper* GetTouchGameHelper() {
  static CZanTouchHelper s_Listener;
  return &s_Listener;
}

void UnloadStoppedMusic() {}

void ClearMusicQueue() {}

void ClearTalkStore() {}

void LoadHighScoreTables() {}

void SaveHighScoreTables() {}
