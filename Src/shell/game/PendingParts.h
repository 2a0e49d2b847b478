#pragma once

#include <cstdint>

class CZanGameState;
class CZanTouchHelper;

// The game's own parts that this build does not have yet: the dialogs, the play state, the
// talk store, the high-score tables and the touch listener. Each is called where the game calls
// it and does the least: a dialog is not shown and answers Cancel (the start-up options dialog
// answers OK), the rest do nothing.

// The button that closed the last dialog.
extern int32_t g_LastDialogButton;

int ShowStartupOptionsDialog();
bool ShowQuitConfirmDialog();
bool ShowAboutDialog();
bool OpenDialog(int32_t stateId, bool darken);
bool ShowLogoMessage(const char* bodyText, int32_t resultParam, bool darken);
bool ShowImageHeaderDialog(const char* textId, const char* headerSet, int32_t resultParam,
                           bool darken);
bool PostCapturedEmail();

// The states whose classes are not built: null, so a change to them is refused.
CZanGameState* CreatePendingState(int32_t id);
// The play state's shutdown (it does not exist yet).
void TermPlayStateIfAny();

// The game's touch listener: the engine's base listener, which takes no action on a touch.
CZanTouchHelper* GetTouchGameHelper();

void ClearTalkStore();
// The local high-score tables; their settings sections stay untouched until they exist.
void LoadHighScoreTables();
void SaveHighScoreTables();
