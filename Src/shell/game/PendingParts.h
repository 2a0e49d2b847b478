#pragma once

#include <cstdint>

class CZanGameState;
class CZanTouchHelper;

// The one game part this build does not have yet, the start-up options dialog (not shown; it
// answers OK), and the hooks the game manager calls into the play state and the touch listener.

int ShowStartupOptionsDialog();

// The states whose classes are not built: null, so a change to them is refused.
CZanGameState* CreatePendingState(int32_t id);
// The play state's shutdown when one is still running.
void TermPlayStateIfAny();

// The game's touch listener, which hands touches to the piece grabber.
CZanTouchHelper* GetTouchGameHelper();
