#include "shell/game/PendingParts.h"

#include "app/touch/ZanTouchHelper.h"

bool PostCapturedEmail() { return false; }

CZanGameState* CreatePendingState(int32_t) { return nullptr; }

void TermPlayStateIfAny() {}

CZanTouchHelper* GetTouchGameHelper() {
  static CZanTouchHelper s_Listener;
  return &s_Listener;
}
