#pragma once

#include <cstdint>
#include <string_view>

// How the developer dialogs read the texts typed into their fields.

// The go-to-level field: its leading decimal number (blanks and a sign allowed before it) held
// to 1..999; a number past 999, however long, gives 999; anything else gives 1. Only the first
// 30 characters count.
int32_t ReadGotoLevel(std::string_view text);

// An aspect text: a decimal number, or two joined by ':' (width to height, so "5:2" is 2.5).
// False when a part is missing, zero, negative or not a number, or the ratio is beyond a float.
// Only the first 61 characters count.
bool ReadAspectRatio(std::string_view text, float* ratio);

// The largest size of the aspect text's ratio (held to 1:3..3:1) inside maxWidth x maxHeight;
// 0 x 0 when the text or the calculation is refused.
void CalculateAspectSize(std::string_view text, int32_t maxWidth, int32_t maxHeight, int32_t* width,
                         int32_t* height);
