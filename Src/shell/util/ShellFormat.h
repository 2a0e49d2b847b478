#pragma once

#include <cstdint>
#include <string>

#include "presentation/format/NumberFormat.h"

// Lists, score fields and addresses as the settings and the online posts write them; the number,
// time and money texts are the presentation's (NumberFormat.h).

// Each of the 36 values as two digits, joined.
bool FormatTwoDigitList(std::string* out, const int32_t* values);
// Each value as twelve zero-padded digits, joined.
bool FormatHighScoreValues(uint64_t first, uint64_t second, std::string* out);
// Longer than 5 characters, with '@' and '.', without ',' and blanks.
bool IsValidEmailAddress(const char* text);
