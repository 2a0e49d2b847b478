#include "shell/common/ShellLog.h"

#include <cstdarg>
#include <cstdio>

#include "foundation/log/ZanLogFile.h"

bool g_bLogOpen = false;

namespace {

void WriteV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

void WriteV(const char* format, va_list args) {
  char line[4096];
  std::vsnprintf(line, sizeof line, format, args);
  if (g_bLogOpen) {
    g_Log.Printf("%s", line);
  }
}

}  // namespace

void LogPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteV(format, args);
  va_end(args);
}

void LogTrace(const char* format, ...) {
  if (!g_bLogOpen) {
    return;
  }
  va_list args;
  va_start(args, format);
  WriteV(format, args);
  va_end(args);
}
