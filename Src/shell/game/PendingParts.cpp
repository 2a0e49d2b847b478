#include "shell/game/PendingParts.h"

#include "gameplay/grabber/ZanTouchGameHelper.h"
#include "shell/play/PlayState.h"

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
