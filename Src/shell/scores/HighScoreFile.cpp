/*
 * Moves score tables between memory and sections of the settings file. Saving turns a table into a
 * list of key writes and hands the list over as one batch. Loading reads the keys row by row,
 * splits the Values text into score and level, and passes them to AddHighScore, which refuses bad
 * rows and keeps the table sorted. LoadHighScoreTables also gives the local tables their section
 * names, and LocalHighScoreWrites skips a table without one, so loading has to come before saving.
 */
#include "shell/scores/HighScoreFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>

#include "shell/common/GameGlobals.h"
#include "shell/settings/SettingsText.h"
#include "shell/util/ShellFormat.h"
#include "shell/common/ShellLog.h"

namespace {

// Higher than the table's 25 places because a refused row takes no place and reading goes on past
// it; 99 is also the last number that fits the two digits of RowKey.
constexpr int32_t kMostRowsRead = 99;
constexpr int kGroupDigits = 12;
constexpr size_t kTextRead = 127;
constexpr size_t kGuidRead = 125;

// One group read as a decimal number the way the C library reads one: leading blanks, an
// optional sign, then digits; held at the type's range.
int64_t GroupNumber(const char* text, size_t length) {
  constexpr uint64_t kMost = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  size_t i = 0;
  while (i < length && std::isspace(static_cast<unsigned char>(text[i]))) {
    ++i;
  }
  const bool negative = i < length && text[i] == '-';
  if (i < length && (text[i] == '-' || text[i] == '+')) {
    ++i;
  }
  uint64_t value = 0;
  for (; i < length && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    const auto digit = static_cast<uint64_t>(text[i] - '0');
    // Overflow is tested before multiplying: value * 10 + digit stays within kMost just when value
    // is at most (kMost - digit) / 10. Once held at kMost, the value fails that test for any
    // further digit and so stays there.
    value = value > (kMost - digit) / 10 ? kMost : value * 10 + digit;
  }
  const auto magnitude = static_cast<int64_t>(value);
  // The magnitude is at most the largest int64_t, so negating it cannot overflow.
  return negative ? -magnitude : magnitude;
}

bool AllDigits(const char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      return false;
    }
  }
  return true;
}

std::string RowKey(const char* name, int32_t row) {
  char key[32];
  // Row 7 of "Name" gives "Name07".
  std::snprintf(key, sizeof key, "%s%02i", name, static_cast<int>(row));
  return key;
}

std::string ReadText(const char* section, const std::string& key, const char* def, size_t size) {
  std::string buffer(size, '\0');
  // The call answers the number of characters copied without the closing NUL, at most size - 1, so
  // the resize below drops the unused tail and a longer value is cut.
  const DWORD length = GetPrivateProfileStringA(section, key.c_str(), def, buffer.data(),
                                                static_cast<DWORD>(size), g_sIniFile.c_str());
  buffer.resize(length);
  return buffer;
}

}  // namespace

// "000000012345000000000003" has 24 digits, so it splits at 12 into score 12345 and level 3.
// "1000000000000000000000007" has 25, so it splits at 13 and gives score 1000000000000 and level
// 7.
void ParseHighScoreValues(const char* text, int64_t* score, int32_t* level) {
  const size_t length = std::strlen(text);
  const size_t split = length > 2 * kGroupDigits && AllDigits(text, length)
                           ? length - kGroupDigits
                           : std::min<size_t>(length, kGroupDigits);
  *score = GroupNumber(text, split);
  // The length given may reach past the end of a short text, but reading stops at the closing NUL,
  // which is no blank, sign or digit. "500" thus gives score 500 and level 0, a row that
  // AddHighScore refuses.
  const int64_t levelValue = GroupNumber(text + split, kGroupDigits);
  *level = static_cast<int32_t>(std::clamp<int64_t>(levelValue,
                                                     std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
}

void AppendHighScoreWrites(const char* section, const HighScoreTable& table,
                           std::vector<PrivateProfileWrite>* writes) {
  // Rows beyond the count get no writes here. Loading stops at NumEntries, so keys left over from
  // a longer table are not read back as rows.
  writes->push_back({section, "NumEntries", std::to_string(table.count)});
  for (int32_t n = 1; n <= table.count && n <= kHighScoreCapacity; ++n) {
    const CHighScoreEntry& row = table.rows[static_cast<size_t>(n - 1)];
    std::string values;
    // SetHighScoreEntry lets in no score or level below 1, so the casts to unsigned keep the
    // values.
    FormatHighScoreValues(static_cast<uint64_t>(row.score), static_cast<uint64_t>(row.level),
                          &values);
    writes->push_back({section, RowKey("Name", n), ProtectSettingsText(row.name)});
    writes->push_back({section, RowKey("Values", n), values});
    writes->push_back({section, RowKey("GameGuid", n), ProtectSettingsText(row.gameGuid)});
  }
}

int SaveHighScoreTable(const char* section, const HighScoreTable& table) {
  if (g_sIniFile.empty() || section == nullptr || section[0] == '\0') {
    return 0;
  }
  std::vector<PrivateProfileWrite> writes;
  AppendHighScoreWrites(section, table, &writes);
  if (!WritePrivateProfileBatchA(writes, g_sIniFile.c_str())) {
    LogPrintf("Unable to write the high scores [%s] to the settings file.\n", section);
    return 0;
  }
  return table.count;
}

int LoadHighScoreTable(HighScoreTable* table, const char* section) {
  // Cleared before the checks, so a missing path or section leaves an empty table instead of the
  // earlier rows.
  ClearHighScoreTable(table);
  if (g_sIniFile.empty() || section == nullptr || section[0] == '\0') {
    return 0;
  }
  const auto entries = static_cast<int32_t>(
      GetPrivateProfileIntA(section, "NumEntries", 0, g_sIniFile.c_str()));
  for (int32_t n = 1; n <= entries && n <= kMostRowsRead && table->count < table->capacity;
       ++n) {
    // By the settings file's text rule, so a NUL in the name is a '?' rather than its end.
    const std::string name = ReadSettingsText(g_sIniFile.c_str(), section,
                                              RowKey("Name", n).c_str(), "---", kTextRead - 1);
    // A missing key reads as zeros; score and level come out as 0 and AddHighScore refuses the
    // row, so a gap in the numbering is skipped.
    const std::string values =
        ReadText(section, RowKey("Values", n), "000000000000000000000000000", kTextRead);
    const std::string guid = ReadText(section, RowKey("GameGuid", n), "", kGuidRead);
    int64_t score = 0;
    int32_t level = 0;
    ParseHighScoreValues(values.c_str(), &score, &level);
    AddHighScore(name.c_str(), table, guid.c_str(), score, level);
  }
  return table->count;
}

void LoadHighScoreTables() {
  for (const int32_t index : {kLocalDeliveryTable, kLocalRelaxTable}) {
    HighScoreTable& table = g_HighScoreTables[static_cast<size_t>(index)];
    table.section = "Scores" + std::to_string(index);
    table.capacity = kHighScoreCapacity;
    LoadHighScoreTable(&table, table.section.c_str());
  }
}

std::vector<PrivateProfileWrite> LocalHighScoreWrites() {
  std::vector<PrivateProfileWrite> writes;
  for (const int32_t index : {kLocalDeliveryTable, kLocalRelaxTable}) {
    const HighScoreTable& table = g_HighScoreTables[static_cast<size_t>(index)];
    // Before LoadHighScoreTables has named the sections no writes are collected, and
    // SaveHighScoreTables then answers false without touching the file.
    if (!table.section.empty()) {
      AppendHighScoreWrites(table.section.c_str(), table, &writes);
    }
  }
  return writes;
}

bool SaveHighScoreTables() {
  const std::vector<PrivateProfileWrite> writes = LocalHighScoreWrites();
  if (g_sIniFile.empty() || writes.empty()) {
    return false;
  }
  if (!WritePrivateProfileBatchA(writes, g_sIniFile.c_str())) {
    LogPrintf("Unable to write the high scores to the settings file.\n");
    return false;
  }
  return true;
}
