#pragma once

#include <string>

#include "shell/devdialogs/StartupOptions.h"

// The advanced start-up window, shown before the game's window exists: it loads the start-up
// keys from the settings file, lets the player change them and, on "Play Game", saves them and
// answers IDOK (special debugging is then on for this run when chosen); Cancel answers IDCANCEL
// and saves nothing.
int ShowStartupOptionsDialog();
// The same on a settings file of the caller's choice.
int ShowStartupOptionsDialogFor(const std::string& iniFile);
