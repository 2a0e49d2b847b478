#include <string>

#include "platform/win32/EmbeddedResources.h"
#include "platform/win32/TerminationSignals.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"
#include "shell/startup/StartupSequence.h"

namespace {

// The arguments after the program's name as one command line; a word with a blank is quoted
// so it stays one word.
std::string JoinArguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (!line.empty()) {
      line += ' ';
    }
    line += word.find_first_of(" \t") != std::string::npos ? "\"" + word + "\"" : word;
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  InstallTerminationSignals();
  const std::string cmdLine = JoinArguments(argc, argv);
  const int code = WinMain(GetModuleHandleA(nullptr), nullptr, cmdLine.c_str(), 1);
  RunExitSteps();
  ShutdownWindowBackends();
  return code;
}
