#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/PrivateProfile.h"
#include "shell/scores/HighScoreTable.h"

// The tables' sections of the settings file (g_sIniFile), rows numbered from 1: NumEntries,
// then Name%02i, Values%02i (score and level, twelve zero-padded digits each) and GameGuid%02i.

// The score and level of a Values text: two twelve-character groups, each read as a decimal
// number (leading blanks and a sign allowed, so a negative value is refused later). A text of more
// than 24 digits and nothing else holds a score of more than twelve digits: its last twelve are the
// level, the rest the score. Values past the types' ranges are held at their ends.
void ParseHighScoreValues(const char* text, int64_t* score, int32_t* level);

// The keys that save the table into its section, in the order a save writes them.
void AppendHighScoreWrites(const char* section, const HighScoreTable& table,
                           std::vector<PrivateProfileWrite>* writes);
// Writes the table in one replacement of the file; answers the rows written, 0 when the
// settings path or the section is empty or the write failed (logged).
int SaveHighScoreTable(const char* section, const HighScoreTable& table);
// Clears the table, then adds the section's rows by AddHighScore's rules (so the table ends
// sorted). Reading stops when the table is full or after row 99, whatever NumEntries says.
// Answers the count.
int LoadHighScoreTable(HighScoreTable* table, const char* section);

// The local tables: [Scores0] and [Scores4] get their names and are read; saving writes both
// in one replacement of the file, so an interrupted save leaves the old rows or the new.
void LoadHighScoreTables();
bool SaveHighScoreTables();
// The keys of both local tables in the order a save writes them (the settings save puts them
// into its own single replacement of the file).
std::vector<PrivateProfileWrite> LocalHighScoreWrites();
