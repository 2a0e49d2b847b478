#pragma once

#include <cstdint>

// What the game manager asks of the screens and dialogs, which sit above it. The list of
// screens answers (shell/factory/ScreenParts.cpp), so the manager names no screen or dialog.

// Once the sprite library is up: the screens' sprite logics registered, and the tips bound to
// the current player's profile and the tip dialog.
void RegisterScreenParts();
// The play state's shutdown when one is still running.
void TermPlayStateIfAny();
// The running play state's snapshot into the saved-game buffer; false when no play state runs
// or the snapshot fails.
bool SavePlayStateSnapshot();
// The global commands' dialogs: the quit question over the play screen, the About box and a
// message under the logo header whose OK posts 53000 with resultParam. Each answers false when
// another dialog is open or the dialog could not start.
bool ShowQuitQuestion();
bool ShowAboutBox();
bool ShowMessageUnderLogo(int32_t resultParam, const char* text);
