/*
 * Builds, checks, copies and clears single score rows. SetHighScoreEntry runs its refusal tests
 * before it touches the row, so a refused call leaves nothing half filled. The name is judged in
 * its mended form, because that is the text a row would hold.
 */
#include "shell/scores/HighScoreEntry.h"

#include <algorithm>

#include "shell/settings/GameSettings.h"
#include "shell/settings/SettingsText.h"
#include "presentation/util/ShellText.h"

bool CHighScoreEntry::IsEqual(const CHighScoreEntry& other) const {
  return kind == other.kind && score == other.score && level == other.level &&
         name == other.name;
}

std::string MendHighScoreName(const char* name) {
  std::string mended = MendSettingsText(name != nullptr ? name : "", kHighScoreNameMax);
  // One byte replaces one byte, so the length limit applied above still holds.
  std::replace(mended.begin(), mended.end(), '\t', '?');
  return mended;
}

bool IsRefusedHighScoreName(const char* name) {
  if (name == nullptr) {
    return true;
  }
  const std::string mended = MendHighScoreName(name);
  // "0Max" is refused and "Max0" passes, since just the first byte is compared.
  return mended.empty() || mended.front() == '0';
}

bool SetHighScoreEntry(const char* name, CHighScoreEntry* row, int64_t score, int32_t level,
                       const char* gameGuid, uint64_t programStart, uint64_t gameStart,
                       uint64_t inserted) {
  if (IsRefusedHighScoreName(name) || row == nullptr || score <= 0 || level <= 0) {
    return false;
  }
  row->name = MendHighScoreName(name);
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
  // Assigning a fresh entry would put the kind back to 1, so it is carried across the reset.
  const int32_t kind = row->kind;
  *row = CHighScoreEntry{};
  row->kind = kind;
}
