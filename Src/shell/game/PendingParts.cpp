/*
 * Refuses every state id passed to it by returning null, and ends the play state if one exists.
 */
#include "shell/game/PendingParts.h"

#include "shell/play/PlayState.h"
#include "shell/util/ShellLog.h"

CZanGameState* CreatePendingState(int32_t) { return nullptr; }

void TermPlayStateIfAny() {
  if (g_pPlayState != nullptr) {
    LogPrintf("Terminating the play state...\n");
    g_pPlayState->Term();
  }
}

CZanTouchGameHelper g_TouchGameHelper;
