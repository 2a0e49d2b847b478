#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/win32/WinMessages.h"

// The longest start of a UTF-8 text within maxBytes that ends between characters, so a text
// held to a byte limit never keeps a broken tail.
std::string_view CutUtf8(std::string_view text, size_t maxBytes);

// Localized texts from the "string" records (ID, val) of g_GameInfo.

// Copies the default (or nothing) into out, then the looked-up text when the id exists (at most
// length - 1 bytes, never part of a character); answers the length of the looked-up text, 0
// when none.
int GetStringText(const char* def, char* out, int length, const char* id);
// The text of id, or def; cut to maxLength bytes.
std::string LocalizedText(const char* id, const char* def, size_t maxLength);
// The first record of type in g_GameInfo, its key's value, or def (at most 1022 characters).
std::string GetInfoText(const char* type, const char* key, const char* def);
