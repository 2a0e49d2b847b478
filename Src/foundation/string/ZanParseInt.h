#pragma once

#include <cstdint>
#include <string_view>

// atoi without its undefined overflow: leading white space, an optional sign, then digits;
// saturates at the 32-bit range; 0 without digits.
int32_t ZanParseIntSaturated(std::string_view text);
