#pragma once

#include <cstdint>

// Hands a link or a folder to the desktop's opener ("xdg-open", found on PATH) as its one
// argument, without a shell, so no character of the text can become a command. The child is
// reaped by a helper thread; the caller never waits. Refused (false): an empty text, one that
// starts with '-' (it would read as an option) or one holding control characters.
bool LaunchUrlHandler(const char* text);
// The same, waiting up to waitMs of real time for the opener's verdict: false when it exits
// with a failure (or cannot start); true when it succeeds or is still busy at the end of the wait
// (it is then reaped in the background).
bool LaunchUrlHandlerChecked(const char* text, uint32_t waitMs);
