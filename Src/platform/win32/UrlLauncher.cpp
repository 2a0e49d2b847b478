#include "platform/win32/UrlLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>

extern char** environ;

namespace {

bool IsAcceptable(const char* text) {
  if (text == nullptr || text[0] == '\0' || text[0] == '-') {
    return false;
  }
  for (const char* p = text; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c < 0x20 || c == 0x7F) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool LaunchUrlHandler(const char* text) {
  if (!IsAcceptable(text)) {
    return false;
  }
  char program[] = "xdg-open";
  std::string argument = text;
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    return false;
  }
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}
