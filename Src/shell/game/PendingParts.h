#pragma once

#include <cstdint>

class CZanGameState;
class CZanTouchHelper;

// The game's own parts that this build does not have yet: the start-up options and e-mail
// dialogs. Each is called where the game calls it and does the least: the start-up options
// dialog is not shown and answers OK, the e-mail post does nothing.

int ShowStartupOptionsDialog();
bool PostCapturedEmail();

// The states whose classes are not built: null, so a change to them is refused.
CZanGameState* CreatePendingState(int32_t id);
// The play state's shutdown when one is still running.
void TermPlayStateIfAny();

// The game's touch listener, which hands touches to the piece grabber.
CZanTouchHelper* GetTouchGameHelper();
