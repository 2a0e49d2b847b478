#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Writes one seed file of a fuzz target into folder; false, with a line on standard error, when
// it cannot.
bool WriteSeedFile(const std::string& folder, const char* name, const std::vector<uint8_t>& bytes);

// The whole of a seed program that writes texts: each (name, text) into the folder named by its
// one argument; 0 when all were written, 2 for a wrong call, 1 otherwise.
int WriteSeedTexts(int argc, char** argv,
                   const std::vector<std::pair<std::string, std::string>>& texts);
