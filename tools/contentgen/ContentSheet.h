#pragma once

#include <cstdint>
#include <vector>

#include "ContentContext.h"

// A contact sheet of a family's pictures for review: each picture shrunk into a cell of a grid
// over a checkerboard (so transparency shows), with its archive path below it. PNG bytes.
std::vector<uint8_t> ContentContactSheet(const ContentFiles& files, ContentContext& context);
