#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

// A private X server for end-to-end tests: Xvfb on a display number it picks itself, stopped
// again when the object goes, with the environment it changed put back. Every wait is bounded.
class CXvfbServer {
public:
  CXvfbServer() = default;
  CXvfbServer(const CXvfbServer&) = delete;
  CXvfbServer& operator=(const CXvfbServer&) = delete;
  ~CXvfbServer();

  // False, with the reason, when Xvfb is missing or did not come up within the time limit. The
  // screen is WIDTHxHEIGHTxDEPTH.
  bool Start(std::string* why, const std::string& screen = "1280x1024x24");
  // ":N" once started.
  const std::string& Display() const { return m_sDisplay; }
  // Points SDL (when its video starts after this) and child programs at this server.
  void UseForSdl();
  // Sets an environment variable until the server goes.
  void SetEnv(const char* name, const std::string& value);

  // Whether an executable of that name is on PATH.
  static bool HasProgram(const char* name);
  // Runs a program to its end, killing it after timeoutMs; true when it exited with 0.
  static bool RunBounded(const std::vector<std::string>& args, int timeoutMs);

private:
  pid_t m_Pid = -1;
  std::vector<std::pair<std::string, std::optional<std::string>>> m_SavedEnv;
  std::string m_sDisplay;
};
