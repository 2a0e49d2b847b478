#pragma once

#include "shell/state/BaseState.h"

// A screen with nothing of its own but its folder, its media and the shared frame: what the
// start-up and logo screens are until their own behaviour exists.
class CBareState : public CBaseState {};
