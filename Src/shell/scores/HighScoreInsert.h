#pragma once

#include <cstdint>

#include "shell/scores/HighScoreEntry.h"

// The row the last game left in its table, which the scores screen shows above row 1 on the
// boards of the mode it was played in.
struct LastInsertedHighScore {
  bool bValid = false;
  int32_t nPlayMode = 0;
  CHighScoreEntry row;
};

extern LastInsertedHighScore g_LastInsertedHighScore;

// Puts the current game's score into its mode's local table, replacing the game's earlier row;
// a full table takes nothing. False only for a missing or empty name.
bool InsertHighScore(const char* name, int64_t score);
