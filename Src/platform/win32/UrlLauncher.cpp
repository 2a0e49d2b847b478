/*
 * Starts xdg-open on a checked text and waits for the child in one way or another, so it does not
 * stay behind as a zombie. Both launchers start it through Spawn. The plain one gives the child to
 * a detached thread at once; the checked one polls it first and uses that thread only when it has
 * no verdict.
 */
#include "platform/win32/UrlLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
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
    // Compared as unsigned, since UTF-8 bytes from 0x80 up would be negative in a signed char and
    // pass for control characters.
    if (c < 0x20 || c == 0x7F) {
      return false;
    }
  }
  return true;
}

// The opener started with the text as its one argument; 0 when refused or not started.
pid_t Spawn(const char* text) {
  if (!IsAcceptable(text)) {
    return 0;
  }
  char program[] = "xdg-open";
  std::string argument = text;
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  return posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) == 0 ? pid : 0;
}

void ReapLater(pid_t pid) {
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace

bool LaunchUrlHandler(const char* text) {
  const pid_t pid = Spawn(text);
  if (pid == 0) {
    return false;
  }
  ReapLater(pid);
  return true;
}

bool LaunchUrlHandlerChecked(const char* text, uint32_t waitMs) {
  const pid_t pid = Spawn(text);
  if (pid == 0) {
    return false;
  }
  constexpr auto kPoll = std::chrono::milliseconds(10);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // Tested after the child was looked at, so even a waitMs of 0 gives it one look.
    if (done < 0 || std::chrono::steady_clock::now() >= deadline) {
      break;
    }
    std::this_thread::sleep_for(kPoll);
  }
  ReapLater(pid);
  return true;
}
