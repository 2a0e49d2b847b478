#include "shell/scores/HighScoreEntry.h"

#include <string_view>

#include "shell/settings/GameSettings.h"
#include "presentation/util/ShellText.h"

bool CHighScoreEntry::IsEqual(const CHighScoreEntry& other) const {
  return kind == other.kind && score == other.score && level == other.level &&
         name == other.name;
}

namespace {

// Bytes of the well-formed UTF-8 character at text[at] (no overlong forms, no surrogates, nothing
// above U+10FFFF), or 0 when none starts there.
size_t Utf8CharLength(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) {
    return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
  };
  const unsigned lead = byte(0);
  if (lead < 0x80) {
    return 1;
  }
  const auto tail = [&](size_t i) { return (byte(i) & 0xC0) == 0x80; };
  if (lead >= 0xC2 && lead <= 0xDF) {
    return tail(1) ? 2 : 0;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned second = byte(1);
    const bool fits = (lead != 0xE0 || second >= 0xA0) && (lead != 0xED || second < 0xA0);
    return fits && tail(1) && tail(2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned second = byte(1);
    const bool fits = (lead != 0xF0 || second >= 0x90) && (lead != 0xF4 || second < 0x90);
    return fits && tail(1) && tail(2) && tail(3) ? 4 : 0;
  }
  return 0;
}

}  // namespace

std::string MendHighScoreName(const char* name) {
  const std::string_view text = name != nullptr ? name : "";
  std::string mended;
  for (size_t at = 0; at < text.size() && mended.size() <= kHighScoreNameMax;) {
    const size_t length = Utf8CharLength(text, at);
    const auto lead = static_cast<unsigned char>(text[at]);
    if (length == 0 || lead < 0x20 || lead == 0x7F) {
      mended.push_back('?');
      ++at;
    } else {
      mended.append(text.substr(at, length));
      at += length;
    }
  }
  return std::string(CutUtf8(mended, kHighScoreNameMax));
}

bool IsRefusedHighScoreName(const char* name) {
  if (name == nullptr) {
    return true;
  }
  const std::string mended = MendHighScoreName(name);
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
  const int32_t kind = row->kind;
  *row = CHighScoreEntry{};
  row->kind = kind;
}
