#pragma once

#include <string>

// The game's resource archives, all looked for in the executable's folder. The main one is
// required; the partner, localize and extra archives are laid over it when one of their tries
// works (a file, another file, then a built-in resource).
bool OpenMainArchive(const std::string& exePath);
bool OpenPartnerArchive(const std::string& exePath);
bool OpenLocalizeArchive(const std::string& exePath);
bool OpenExtraArchive(const std::string& exePath);
