#pragma once

#include <cstdint>

class CZanGameState;
class CZanTouchHelper;

// The game's own parts that this build does not have yet: the e-mail dialog, the play state
// and the touch listener. Each is called where the game calls it and does the least: nothing.

bool PostCapturedEmail();

// The states whose classes are not built: null, so a change to them is refused.
CZanGameState* CreatePendingState(int32_t id);
// The play state's shutdown (it does not exist yet).
void TermPlayStateIfAny();

// The game's touch listener: the engine's base listener, which takes no action on a touch.
CZanTouchHelper* GetTouchGameHelper();
