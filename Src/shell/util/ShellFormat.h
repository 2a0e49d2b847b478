#pragma once

#include <cstdint>
#include <string>

// Number, time and money texts as the screens show them. The separator and currency settings
// are the build parameters' (g_sThousandsSeparator and the currency globals).

// Values up to 999 and all negative values plain; larger ones grouped by three from the right.
bool FormatNumberSeparated(int32_t value, std::string* out);
// As above for 64-bit values; separator null takes g_sThousandsSeparator.
bool FormatNumber64Separated(std::string* out, int64_t value, const char* separator);
// "h:mm:ss" from one hour on, else "mm:ss", from whole seconds.
bool FormatTimeMs(std::string* out, uint32_t ms);
// amount x multiplier / divisor, grouped, with the currency symbol before or after it.
bool FormatCurrency(std::string* out, int64_t amount);
// Each of the 36 values as two digits, joined.
bool FormatTwoDigitList(std::string* out, const int32_t* values);
// Each value as twelve zero-padded digits, joined.
bool FormatHighScoreValues(uint64_t first, uint64_t second, std::string* out);
// Two consecutive twelve-digit fields; false when either is not all digits.
bool ParseHighScoreValues(const char* text, uint64_t* first, uint64_t* second);
// Longer than 5 characters, with '@' and '.', without ',' and blanks.
bool IsValidEmailAddress(const char* text);
