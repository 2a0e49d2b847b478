#include "shell/game/PendingParts.h"

#include "gameplay/grabber/ZanTouchGameHelper.h"
#include "platform/win32/WinMessageBox.h"
#include "shell/play/PlayState.h"

int ShowStartupOptionsDialog() { return IDOK; }

CZanGameState* CreatePendingState(int32_t) { return nullptr; }

void TermPlayStateIfAny() {
  if (g_pPlayState != nullptr) {
    g_pPlayState->Term();
  }
}

CZanTouchHelper* GetTouchGameHelper() {
  static CZanTouchGameHelper s_Listener;
  return &s_Listener;
}
