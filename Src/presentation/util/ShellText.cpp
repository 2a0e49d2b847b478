/*
 * Looks up texts in g_GameInfo and copies them out within byte limits. GetStringText does the work
 * for "string" records, cutting through CutUtf8, and LocalizedText wraps it for std::string
 * callers. GetInfoText reads other record types directly.
 */
#include "presentation/util/ShellText.h"

#include <cstring>

#include "foundation/info/ZanInfo.h"
#include "foundation/log/ZanMissingItems.h"

std::string_view CutUtf8(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) {
    return text;
  }
  // The byte after the cut continues a character: that whole character goes.
  size_t count = maxBytes;
  // Bytes of the form 10xxxxxx continue a character. With 61 C3 A9 and a limit of 2, the byte at 2
  // is A9, so count drops to 1 and only 61 stays. Reading text[count] is in range because the text
  // is longer than the limit.
  while (count > 0 && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80) {
    --count;
  }
  return text.substr(0, count);
}

int GetStringText(const char* def, char* out, int length, const char* id) {
  if (out == nullptr || length <= 0) {
    return 0;
  }
  const auto copy = [&](const char* text) {
    const size_t count = CutUtf8(text, static_cast<size_t>(length - 1)).size();
    std::memcpy(out, text, count);
    out[count] = '\0';
    return static_cast<int>(count);
  };
  // The default goes in first, so out holds a terminated text even when 0 is answered below.
  copy(def != nullptr ? def : "");
  const ZanInfoRecord* record =
      id != nullptr ? g_GameInfo.FindRecord("string", id, "ID") : nullptr;
  if (record == nullptr) {
    if (id != nullptr) {
      ZanReportMissingItem("string", id);
    }
    return 0;
  }
  // A record that is found replaces the default even if its value is empty.
  return copy(record->GetString("val", ""));
}

std::string LocalizedText(const char* id, const char* def, size_t maxLength) {
  std::string text(maxLength + 1, '\0');
  GetStringText(def, text.data(), static_cast<int>(maxLength + 1), id);
  // The length comes from the buffer, since GetStringText answers 0 when it left the default
  // there.
  text.resize(std::strlen(text.c_str()));
  return text;
}

std::string GetInfoText(const char* type, const char* key, const char* def) {
  const ZanInfoRecord* record = g_GameInfo.FindRecord(type, nullptr, nullptr);
  const char* value = record != nullptr ? record->GetString(key, def) : def;
  return std::string(value != nullptr ? value : "").substr(0, 1022);
}
