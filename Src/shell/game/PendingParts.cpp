#include "shell/game/PendingParts.h"

#include "app/touch/ZanTouchHelper.h"
#include "platform/win32/WinMessageBox.h"

int ShowStartupOptionsDialog() { return IDOK; }

CZanGameState* CreatePendingState(int32_t) { return nullptr; }

void TermPlayStateIfAny() {}

CZanTouchHelper* GetTouchGameHelper() {
  static CZanTouchHelper s_Listener;
  return &s_Listener;
}
