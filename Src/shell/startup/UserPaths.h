#pragma once

#include <string>

// The folders start-up settles before anything is written.

// The folder of a program path, ending in '/'.
std::string FolderOfPath(const std::string& programPath);
// A maker folder name that can stand as one folder: not empty, no '/', not "." or "..".
bool IsUsableFolderName(const std::string& name);
// $XDG_DATA_HOME (when absolute), else $HOME/.local/share, then the maker folder and the game's
// folder, ending in '/'; empty when neither variable gives a base.
std::string UserDataFolder(const std::string& makerFolder);
// Makes the folder and its parents (mode 0700 for new ones); false when it cannot be made.
bool MakeFolders(const std::string& folder);
