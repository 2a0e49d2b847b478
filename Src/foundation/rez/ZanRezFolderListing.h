#pragma once

#include <string>
#include <vector>

// A folder's entry names without "." and "..", in byte order: Linux lists them in no fixed
// order, and for archives the order decides which of two equal items wins. False when the
// folder cannot be listed.
bool ZanRezListFolder(const std::string& folder, std::vector<std::string>* names);
