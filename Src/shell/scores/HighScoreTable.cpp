/*
 * Keeps score tables in which rows 0 to count - 1 are in use and the rest are spare.
 * AddHighScoreFull fills the first spare row in place, counts it and sorts; RemoveHighScoreAt
 * closes the gap and clears the slot it frees. Boards reach their table through GetHighScoreTable
 * and then ask GetHighScoreEntry row by row, where null marks a place past the count.
 */
#include "shell/scores/HighScoreTable.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "gameplay/common/GameplayGlobals.h"

std::array<HighScoreTable, kHighScoreTableCount> g_HighScoreTables;

namespace {

bool InRange(const HighScoreTable& table, int32_t index) {
  return index >= 0 && index < table.count;
}

// At 500 points each, level 3 ranks above level 7. Two rows equal in both values rank above
// neither way.
bool RanksAbove(const CHighScoreEntry& a, const CHighScoreEntry& b) {
  return a.score > b.score || (a.score == b.score && a.level < b.level);
}

}  // namespace

void InitHighScoreTable(HighScoreTable* table) {
  *table = HighScoreTable{};
}

void ClearHighScoreTable(HighScoreTable* table) {
  // The second bound keeps the loop inside the array should the capacity be set above 25.
  for (int32_t i = 0; i < table->capacity && i < kHighScoreCapacity; ++i) {
    ResetHighScoreEntry(&table->rows[static_cast<size_t>(i)]);
  }
  table->count = 0;
}

void ResetHighScoreEntries(HighScoreTable* table) {
  for (CHighScoreEntry& row : table->rows) {
    ResetHighScoreEntry(&row);
  }
}

bool AddHighScore(const char* name, HighScoreTable* table, const char* gameGuid, int64_t score,
                  int32_t level) {
  return AddHighScoreFull(name, table, score, level, gameGuid, 0, 0, 0);
}

bool AddHighScoreFull(const char* name, HighScoreTable* table, int64_t score, int32_t level,
                      const char* gameGuid, uint64_t programStart, uint64_t gameStart,
                      uint64_t inserted) {
  // A full table refuses even a score that would rank first; no lower row is dropped to make room.
  if (IsRefusedHighScoreName(name) || table == nullptr || table->count < 0 ||
      table->count >= table->capacity || table->count >= kHighScoreCapacity) {
    return false;
  }
  CHighScoreEntry& row = table->rows[static_cast<size_t>(table->count)];
  // The row is written while still outside the count, and a refusal leaves it unchanged, so
  // returning here leaves the table as it was.
  if (!SetHighScoreEntry(name, &row, score, level, gameGuid, programStart, gameStart, inserted)) {
    return false;
  }
  ++table->count;
  SortHighScoreTable(table);
  return true;
}

void SortHighScoreTable(HighScoreTable* table) {
  // Pass i swaps any better later row into place i, so afterwards rows 0 to i are final.
  for (int32_t i = 0; i + 1 < table->count; ++i) {
    for (int32_t j = i + 1; j < table->count; ++j) {
      if (RanksAbove(table->rows[static_cast<size_t>(j)], table->rows[static_cast<size_t>(i)])) {
        SwapHighScores(table, i, j);
      }
    }
  }
}

bool SwapHighScores(HighScoreTable* table, int32_t a, int32_t b) {
  if (!InRange(*table, a) || !InRange(*table, b)) {
    return false;
  }
  if (a != b) {
    std::swap(table->rows[static_cast<size_t>(a)], table->rows[static_cast<size_t>(b)]);
  }
  return true;
}

// The pointer leads into the table's own array, so a later add, sort or removal can put another
// row behind it.
CHighScoreEntry* GetHighScoreEntry(int32_t index, HighScoreTable* table) {
  return table != nullptr && InRange(*table, index) ? &table->rows[static_cast<size_t>(index)]
                                                    : nullptr;
}

void RemoveHighScoreAt(int32_t index, HighScoreTable* table) {
  if (!InRange(*table, index)) {
    return;
  }
  for (int32_t i = index; i + 1 < table->count; ++i) {
    table->rows[static_cast<size_t>(i)] = std::move(table->rows[static_cast<size_t>(i + 1)]);
  }
  --table->count;
  // The freed slot is the old last row, whose texts may have been moved away by the loop; it is
  // reset so that no remains stay past the count.
  ResetHighScoreEntry(&table->rows[static_cast<size_t>(table->count)]);
}

void RemoveGameHighScores(HighScoreTable* table) {
  // The length is bounded by the buffer size, so a Guid that fills the buffer without a NUL is not
  // read past its end.
  const size_t guidLength = strnlen(g_sGameGuid, kGameGuidSize);
  const std::string_view guid(g_sGameGuid, guidLength);
  for (table->cursor = 0; table->cursor < table->count;) {
    if (table->rows[static_cast<size_t>(table->cursor)].gameGuid == guid) {
      // The cursor stays, because the next row has just moved into this place; stepping on would
      // skip it.
      RemoveHighScoreAt(table->cursor, table);
    } else {
      ++table->cursor;
    }
  }
}

HighScoreTable* GetHighScoreTable(int32_t boardType, int32_t period) {
  // Held in 64 bits so that adding to a very large period cannot overflow before the range check.
  // Type 4 with period 2 gives table 7, and with period 3 it gives 8, which answers null.
  int64_t index = -1;
  switch (boardType) {
    case 0:
    case 1:
      index = kLocalDeliveryTable;
      break;
    case 2:
      index = static_cast<int64_t>(period) + 1;
      break;
    case 3:
      index = kLocalRelaxTable;
      break;
    case 4:
      index = static_cast<int64_t>(period) + 5;
      break;
    default:
      return nullptr;
  }
  return index >= 0 && index < kHighScoreTableCount ? &g_HighScoreTables[static_cast<size_t>(index)]
                                                    : nullptr;
}
