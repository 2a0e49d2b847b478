#include "shell/scores/HighScoreEntry.h"

#include "shell/settings/GameSettings.h"
#include "presentation/util/ShellText.h"

bool CHighScoreEntry::IsEqual(const CHighScoreEntry& other) const {
  return kind == other.kind && score == other.score && level == other.level &&
         name == other.name;
}

bool SetHighScoreEntry(const char* name, CHighScoreEntry* row, int64_t score, int32_t level,
                       const char* gameGuid, uint64_t programStart, uint64_t gameStart,
                       uint64_t inserted) {
  if (name == nullptr || row == nullptr || name[0] == '0' || score <= 0 || level <= 0) {
    return false;
  }
  row->name = CutUtf8(name, kHighScoreNameMax);
  row->gameGuid = CutUtf8(gameGuid != nullptr ? gameGuid : "", kHighScoreGuidMax);
  row->appGuid = CutUtf8(g_Options.sAppGuid, kHighScoreGuidMax);
  row->programStart = programStart;
  row->gameStart = gameStart;
  row->inserted = inserted;
  row->score = score;
  row->level = level;
  return true;
}

void CopyHighScoreEntry(const CHighScoreEntry& source, CHighScoreEntry* destination) {
  if (destination != nullptr) {
    *destination = source;
  }
}

void ResetHighScoreEntry(CHighScoreEntry* row) {
  if (row == nullptr) {
    return;
  }
  const int32_t kind = row->kind;
  *row = CHighScoreEntry{};
  row->kind = kind;
}
