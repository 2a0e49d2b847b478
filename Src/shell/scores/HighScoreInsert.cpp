/*
 * Records the running game's score in the local table of its mode and remembers the resulting row
 * for the scores screen. The game's Guid ties the steps together: earlier rows with it are
 * removed, the new row carries it, and the sorted table is then searched for it.
 */
#include "shell/scores/HighScoreInsert.h"

#include <cstring>
#include <string_view>

#include "gameplay/common/GameplayGlobals.h"
#include "platform/win32/Clock.h"
#include "shell/common/GameGlobals.h"
#include "shell/scores/HighScoreTable.h"

LastInsertedHighScore g_LastInsertedHighScore;

namespace {

uint64_t FileTimeValue(const FILETIME& time) {
  return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

bool InsertHighScore(const char* name, int64_t score) {
  if (name == nullptr || name[0] == '\0') {
    return false;
  }
  HighScoreTable& table = g_HighScoreTables[static_cast<size_t>(
      g_PlayMode == kPlayModeDelivery ? kLocalDeliveryTable : kLocalRelaxTable)];
  // Done before the add, so the earlier row's place is free even in a full table. The earlier row
  // goes even when its score was higher.
  RemoveGameHighScores(&table);
  const std::string guid(g_sGameGuid, strnlen(g_sGameGuid, kGameGuidSize));
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  AddHighScoreFull(name, &table, score, g_CurrentLevel, guid.c_str(), FileTimeValue(g_ftGameStart),
                   FileTimeValue(g_GameStartTime), FileTimeValue(now));
  // Cleared first, so bValid stays false when the table took no row.
  g_LastInsertedHighScore = LastInsertedHighScore{};
  g_LastInsertedHighScore.nPlayMode = g_PlayMode;
  // The cursor is left on the game's row, or at count when there is none.
  for (table.cursor = 0; table.cursor < table.count; ++table.cursor) {
    const CHighScoreEntry& row = table.rows[static_cast<size_t>(table.cursor)];
    if (row.gameGuid == guid) {
      g_LastInsertedHighScore.bValid = true;
      g_LastInsertedHighScore.row = row;
      break;
    }
  }
  return true;
}
