#pragma once

#include "platform/win32/WinMessages.h"

// A message box on the main window with the texts of the two ids (the caption defaults to the
// game's title); the box's answer. Texts are UTF-8 throughout, so no code-page conversion is
// needed for other languages.
int ShowLocalizedMessageBox(const char* textId, const char* captionId, UINT type);
