#pragma once

#include <string>
#include <vector>

#include "platform/win32/WinMessages.h"

// Private-profile (INI) files with Windows' reading rules: section and key names compare without
// case, names and values are trimmed, one pair of enclosing quotes is removed, lines end in CRLF
// or LF, and lines the calls do not understand are kept as they are.
//
// A write never leaves a torn file: the new text goes to a temporary file beside the old one,
// is flushed and renamed over it. A failed write answers false and leaves the old file intact,
// as does a write over a file that exists but cannot be read.

// The value's leading decimal number (an optional sign, then digits; 0 without digits), or def
// when the section or key is missing.
UINT GetPrivateProfileIntA(const char* section, const char* key, int def, const char* file);
// Copies at most size - 1 bytes of the value (def when missing, null def as empty) and a NUL;
// returns the bytes copied. size 0 copies nothing.
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* def,
                               char* buffer, DWORD size, const char* file);
// Whether the file holds a header for the section (compared without case), keys or not.
bool HasPrivateProfileSection(const char* section, const char* file);
// Writes key=value into the section, adding either when missing. A null value removes the key,
// a null key the whole section. A value or key holding CR or LF is refused (false), since it
// would split into lines another reader takes for keys of their own.
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* file);

// One key=value of a batch; with bRemoveSection, the whole section goes instead (key and value
// unused).
struct PrivateProfileWrite {
  std::string section;
  std::string key{};
  std::string value{};
  bool bRemoveSection = false;
};
// Writes every pair, in order, in one replacement of the file, so a reader sees all of them or
// none. Refused (false, file unchanged) when any pair is refused as the single write refuses it.
BOOL WritePrivateProfileBatchA(const std::vector<PrivateProfileWrite>& writes, const char* file);
