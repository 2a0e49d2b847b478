/*
 * Thin entry points through which other code reaches the game logics, the play state and the
 * standard dialogs without including their headers. The play state may not exist, so both
 * functions that use it test the pointer first.
 */
#include "shell/game/ScreenParts.h"

#include "shell/common/ShellLog.h"
#include "shell/dialogs/StandardDialogs.h"
#include "shell/dialogs/TipProfileBinding.h"
#include "shell/logic/GameLogics.h"
#include "shell/play/PlayState.h"

void RegisterScreenParts() {
  RegisterGameLogics();
  BindTipProfile();
}

void TermPlayStateIfAny() {
  if (g_pPlayState != nullptr) {
    LogPrintf("Terminating the play state...\n");
    g_pPlayState->Term();
  }
}

// A null answer from Save counts as failure, the same as having no play state.
bool SavePlayStateSnapshot() { return g_pPlayState != nullptr && g_pPlayState->Save() != nullptr; }

bool ShowQuitQuestion() { return ShowQuitConfirmDialog(); }

bool ShowAboutBox() { return ShowAboutDialog(); }

bool ShowMessageUnderLogo(int32_t resultParam, const char* text) {
  return ShowLogoMessage(true, resultParam, text);
}
