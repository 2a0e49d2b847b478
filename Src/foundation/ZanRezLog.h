#pragma once

// Writes one of the archive code's error lines to the program's log (dropped while it is closed).
void ZanRezLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
