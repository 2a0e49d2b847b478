#pragma once

#include <cstdint>

class CZanRez;

inline constexpr int32_t kCharTranslationEntries = 65536;

// Maps each 16-bit character code to the one drawn in its place; set by the game (filled with the
// identity) before the table is loaded. Null until then.
extern uint16_t* g_CharTranslationTable;

// Reads lines of the form "0x00C4,0x0041" (blanks and tabs anywhere, 'X' and upper-case digits
// allowed, stray characters skipped, anything after the second number ignored) and sets
// table[first] = second for each. False, with a log line, when there is no table or the file
// cannot be read or is empty.
bool LoadCharTranslationTable(const char* path, CZanRez& rez);
