#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ContentText.h"

// What every recipe may read: the source folders and the text system.
struct ContentContext {
  std::string sMainDir;  // content/main: the items packed as they are
  std::string sSrcDir;   // content/src: the text sources of generated items
  ContentText Text;
};

// Archive path ('/' between parts, with extension) -> bytes.
using ContentFiles = std::map<std::string, std::vector<uint8_t>>;
