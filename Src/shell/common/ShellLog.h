#pragma once

// The game's log calls: lines go to the log file while it is open (g_bLogOpen) and are dropped
// otherwise. The caller supplies the line break.
extern bool g_bLogOpen;

void LogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// For the states' enter and exit traces.
void LogTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
