#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text values of the settings file (player and high-score names, Guids, the e-mail address)
// by one rule at load and at save, so a value reads back as it was written however often it goes
// round, and never breaks the lines after it.

// The text a value keeps: each byte that starts no valid UTF-8 character and each control
// character but the tab (NUL, CR and LF among them) becomes '?', then the text is cut to maxBytes
// between characters. A tab is a blank the file holds on its line like a space, so a name that
// has one keeps it. Mending a mended text changes nothing.
std::string MendSettingsText(std::string_view text, size_t maxBytes);

// The form a value is written in: the reader trims blanks and takes off one pair of enclosing
// quotes, so a text it would change so goes out inside one more pair and reads back as it was.
std::string ProtectSettingsText(const std::string& text);

// A key's text value from a settings file (def when missing), mended to maxBytes as above.
std::string ReadSettingsText(const char* file, const char* section, const char* key,
                             const char* def, size_t maxBytes);
