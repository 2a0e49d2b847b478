#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// One output size the resolution dialog offers.
struct ResolutionPreset {
  const char* text;
  int32_t width;
  int32_t height;
};

std::span<const ResolutionPreset> GetResolutionPresets();

// The windowed game's output size, modal on the game's window: OK with both sides in 128..4096
// asks the game manager to resize the window; sides outside that beep and send nothing. True
// when closed with OK.
bool ShowResolutionDialog();

// "Display=<w>x<h>, Game=<w>x<h>, Layout is|is not Wide" of the render-view frame's output and
// work sizes and the layout in use; false (out untouched) while no frame exists.
bool FormatResolutionInfo(char* out, size_t size);
