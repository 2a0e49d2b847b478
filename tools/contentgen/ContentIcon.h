#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ContentContext.h"

// The game's desktop icon: a freighter over a hold packed with bevelled piece cells, on the night
// sky of the backdrops. It is kept as shapes, so one drawing gives every pixel size and the
// scalable form alike.
inline constexpr int32_t kContentIconSizes[] = {48, 64, 128, 256};

// The icon as a square PNG of that many pixels a side.
std::vector<uint8_t> ContentIconPng(int32_t size);
// The icon as an SVG document.
std::string ContentIconSvg();
// Every form in the layout of an icon theme, "hicolor/<size>x<size>/apps/<name>.png" and
// "hicolor/scalable/apps/<name>.svg".
ContentFiles ContentIconFiles(const std::string& name);
