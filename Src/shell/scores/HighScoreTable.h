#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shell/scores/HighScoreEntry.h"

inline constexpr int32_t kHighScoreCapacity = 25;

// A fixed-size table of rows, best first.
struct HighScoreTable {
  std::string section;  // the settings-file section; empty for tables never saved
  int32_t count = 0;
  int32_t capacity = kHighScoreCapacity;
  std::array<CHighScoreEntry, kHighScoreCapacity> rows;
  int32_t cursor = 0;
};

// 0 local Delivery, 1..3 network Delivery, 4 local Relax, 5..7 network Relax. Only 0 and 4 are
// filled and saved; nothing fills the network tables.
inline constexpr int32_t kHighScoreTableCount = 8;
inline constexpr int32_t kLocalDeliveryTable = 0;
inline constexpr int32_t kLocalRelaxTable = 4;
extern std::array<HighScoreTable, kHighScoreTableCount> g_HighScoreTables;

// Every row reset, count 0, capacity 25, cursor 0, no section.
void InitHighScoreTable(HighScoreTable* table);
// Every row up to the capacity reset, count 0.
void ClearHighScoreTable(HighScoreTable* table);
// Every row reset; the count is kept (the shutdown path).
void ResetHighScoreEntries(HighScoreTable* table);

// Refused for a null or empty name, a full table, or a row SetHighScoreEntry refuses; else the
// row is added and the table sorted. AddHighScore leaves the three times 0.
bool AddHighScore(const char* name, HighScoreTable* table, const char* gameGuid, int64_t score,
                  int32_t level);
bool AddHighScoreFull(const char* name, HighScoreTable* table, int64_t score, int32_t level,
                      const char* gameGuid, uint64_t programStart, uint64_t gameStart,
                      uint64_t inserted);

// Higher score first, then lower level; rows equal in both keep their order.
void SortHighScoreTable(HighScoreTable* table);
// Both indices must lie in 0..count-1; equal indices change nothing and answer true.
bool SwapHighScores(HighScoreTable* table, int32_t a, int32_t b);
// The row, or null outside 0..count-1.
CHighScoreEntry* GetHighScoreEntry(int32_t index, HighScoreTable* table);
// Removes one row, moving the later ones up; an index outside 0..count-1 does nothing.
void RemoveHighScoreAt(int32_t index, HighScoreTable* table);
// Removes every row of the current game (g_sGameGuid, compared exactly), keeping the order.
void RemoveGameHighScores(HighScoreTable* table);

// Board types 0 and 1 give table 0, 2 gives period + 1, 3 gives table 4, 4 gives period + 5;
// null for another type or a table outside 0..7.
HighScoreTable* GetHighScoreTable(int32_t boardType, int32_t period);
