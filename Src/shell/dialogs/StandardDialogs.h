#pragma once

#include <cstdint>

// The game's standard messages and the openers of the in-game dialogs. Each answers false when
// another dialog is open or the dialog could not start.

// A message under the logo header with one OK button; result command kCmdDialogAnswered.
bool ShowLogoMessage(bool darken, int32_t resultParam, const char* text);
// "Quit the game?" with YES and NO; the game manager closes the window on YES (kCmdDialogAnswered
// with kAnswerQuitConfirm).
bool ShowQuitConfirmDialog();
// The About box, showing the game's version through the {$Version} variable of MSG_ABOUT.
bool ShowAboutDialog();
// The link in the user's browser; when the desktop's opener fails, an error message instead.
// An empty or null link does nothing.
bool OpenWebLink(const char* url);
bool OpenHelpDialog();
bool OpenDestinationsDialog(int32_t frame);
bool OpenModeSelectDialog();
// Refused also while the piece grabber holds a piece. tipRecord: the tip's arrow list (900
// bytes), or null for none.
bool ShowTipDialog(const char* tipTextId, const uint8_t* tipRecord, int32_t x, int32_t y);
