#pragma once

#include <string>

// The info files and language texts of the game, all parsed into g_GameInfo. Each file is
// looked for on disk in the working folder first; a disk file that parses is used alone (a
// developer's override), otherwise the archive's "info\<name>" is loaded.
extern std::string g_sLanguage;
extern bool g_bEnglish;

void LoadGameInfoFiles(const std::string& exePath);
void LoadGameLanguageFiles();
// The character translation table when the system's version lies in the file's range.
void LoadGameTranslationTable(int osVersion);
