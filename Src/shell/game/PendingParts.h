#pragma once

#include <cstdint>

#include "gameplay/grabber/ZanTouchGameHelper.h"

class CZanGameState;

// The game manager's hooks into the play state and the touch listener, and the factory's answer
// for state ids that have no class in this game.

// A state id the factory has no class for: null, so a change to it is refused.
CZanGameState* CreatePendingState(int32_t id);
// The play state's shutdown when one is still running.
void TermPlayStateIfAny();

// The game's touch listener, which hands touches to the piece grabber.
extern CZanTouchGameHelper g_TouchGameHelper;
