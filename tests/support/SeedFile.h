#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes one seed file of a fuzz target into folder; false, with a line on standard error, when
// it cannot.
bool WriteSeedFile(const std::string& folder, const char* name, const std::vector<uint8_t>& bytes);
