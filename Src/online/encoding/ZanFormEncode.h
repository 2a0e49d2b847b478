#pragma once

#include <string>
#include <string_view>

// A value for a form body: letters, digits and "-._~" kept, a space as '+', every other byte as
// %XX, so no value can add or split fields of the body it goes into.
std::string ZanFormEncode(std::string_view value);
