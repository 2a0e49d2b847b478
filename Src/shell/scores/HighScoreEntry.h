#pragma once

#include <cstdint>
#include <string>

// The part of a high-score row that any kind of row has.
class CHighScoreEntryBase {
public:
  virtual ~CHighScoreEntryBase() = default;

  int32_t kind = 1;
};

// One high-score row. Texts are UTF-8; the name holds at most 31 bytes and the Guids 63, each
// cut between characters.
class CHighScoreEntry : public CHighScoreEntryBase {
public:
  // Same kind, score, level and name (exact).
  virtual bool IsEqual(const CHighScoreEntry& other) const;

  std::string gameGuid;
  std::string appGuid;
  uint64_t programStart = 0;
  uint64_t gameStart = 0;
  uint64_t inserted = 0;
  std::string name;
  int64_t score = 0;
  int32_t level = 0;
};

inline constexpr size_t kHighScoreNameMax = 31;
inline constexpr size_t kHighScoreGuidMax = 63;

// The name a row keeps: each byte that starts no valid UTF-8 character and each control character,
// the tab too, becomes '?', then the text is cut to 31 bytes between characters. Mending a mended
// name changes nothing, so a row reads back from the settings file as it was written.
std::string MendHighScoreName(const char* name);
// Whether a name is refused for a row: null, or empty or starting with '0' once mended.
bool IsRefusedHighScoreName(const char* name);

// Fills the row with the mended name (the install Guid from the settings); refused, the row
// unchanged, for a refused name or a score or level of 0 or below.
bool SetHighScoreEntry(const char* name, CHighScoreEntry* row, int64_t score, int32_t level,
                       const char* gameGuid, uint64_t programStart, uint64_t gameStart,
                       uint64_t inserted);
void CopyHighScoreEntry(const CHighScoreEntry& source, CHighScoreEntry* destination);
// Empty texts and every number 0; the kind stays.
void ResetHighScoreEntry(CHighScoreEntry* row);
