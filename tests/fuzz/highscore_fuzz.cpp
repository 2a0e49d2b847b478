// Feeds arbitrary bytes to the high-score loader as the whole settings file: both local tables
// must load sorted and within their capacity, and saving them and loading again must give the
// same rows back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/common/GameGlobals.h"
#include "shell/scores/HighScoreFile.h"

namespace {

// Higher scores come first, and equal scores go by lower level: 500 at level 3 must precede 500 at
// level 4. Rows equal in both may stand either way, and a table of none or one is sorted.
bool IsSorted(const HighScoreTable& table) {
  for (int32_t i = 0; i + 1 < table.count; ++i) {
    const CHighScoreEntry& a = table.rows[static_cast<size_t>(i)];
    const CHighScoreEntry& b = table.rows[static_cast<size_t>(i + 1)];
    if (b.score > a.score || (b.score == a.score && b.level < a.level)) {
      return false;
    }
  }
  return true;
}

// The game's identifier is compared besides IsEqual, so a row that comes back with another one
// counts as changed.
bool SameRows(const HighScoreTable& a, const HighScoreTable& b) {
  if (a.count != b.count) {
    return false;
  }
  for (int32_t i = 0; i < a.count; ++i) {
    const CHighScoreEntry& x = a.rows[static_cast<size_t>(i)];
    const CHighScoreEntry& y = b.rows[static_cast<size_t>(i)];
    if (!x.IsEqual(y) || x.gameGuid != y.gameGuid) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x10000) {
    return 0;
  }
  // The process id keeps fuzzers running side by side from overwriting each other's file.
  g_sIniFile = "/tmp/highscore_fuzz_" + std::to_string(getpid()) + ".ini";
  FILE* out = std::fopen(g_sIniFile.c_str(), "wb");
  if (out == nullptr) {
    return 0;
  }
  std::fwrite(data, 1, size, out);
  std::fclose(out);
  LoadHighScoreTables();
  // Copies, because the second load below refills the global tables.
  const HighScoreTable delivery = g_HighScoreTables[kLocalDeliveryTable];
  const HighScoreTable relax = g_HighScoreTables[kLocalRelaxTable];
  for (const HighScoreTable* table : {&delivery, &relax}) {
    // The count is tested first, since IsSorted indexes the rows by it.
    if (table->count < 0 || table->count > kHighScoreCapacity || !IsSorted(*table)) {
      std::abort();
    }
  }
  // A save that reports failure ends the check without a comparison.
  if (SaveHighScoreTables()) {
    LoadHighScoreTables();
    if (!SameRows(delivery, g_HighScoreTables[kLocalDeliveryTable]) ||
        !SameRows(relax, g_HighScoreTables[kLocalRelaxTable])) {
      std::abort();
    }
  }
  std::remove(g_sIniFile.c_str());
  return 0;
}
