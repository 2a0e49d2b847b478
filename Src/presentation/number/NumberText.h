#pragma once

#include <cstdint>
#include <string>

// The text a number sprite shows for its value under the number flags: currency scaling (held
// within lo..hi, the value's own range), the absolute value (its magnitude taken unsigned, so
// the most negative value shows whole), separators or blank padding. zero: the shown value is 0.
std::string NumberValueText(int64_t value, int32_t flags, int32_t padWidth, int64_t lo, int64_t hi,
                            bool* zero);
