#include "shell/settings/SettingsText.h"

#include <cctype>

#include "platform/win32/PrivateProfile.h"
#include "presentation/util/ShellText.h"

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

std::string MendSettingsText(std::string_view text, size_t maxBytes) {
  std::string mended;
  for (size_t at = 0; at < text.size() && mended.size() <= maxBytes;) {
    const size_t length = Utf8CharLength(text, at);
    const auto lead = static_cast<unsigned char>(text[at]);
    if (length == 0 || (lead < 0x20 && lead != '\t') || lead == 0x7F) {
      mended.push_back('?');
      ++at;
    } else {
      mended.append(text.substr(at, length));
      at += length;
    }
  }
  return std::string(CutUtf8(mended, maxBytes));
}

std::string ProtectSettingsText(const std::string& text) {
  const bool blankEnd = !text.empty() && (std::isblank(static_cast<unsigned char>(text.front())) ||
                                          std::isblank(static_cast<unsigned char>(text.back())));
  const bool quoted = text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
                      text.back() == text.front();
  return blankEnd || quoted ? '"' + text + '"' : text;
}

std::string ReadSettingsText(const char* file, const char* section, const char* key,
                             const char* def, size_t maxBytes) {
  // A mended text is as long as the bytes it came from, so a few bytes past the limit are enough
  // for the cut to fall between whole characters.
  std::string raw(maxBytes + 5, '\0');
  raw.resize(GetPrivateProfileStringA(section, key, def, raw.data(),
                                      static_cast<DWORD>(raw.size()), file));
  return MendSettingsText(raw, maxBytes);
}
