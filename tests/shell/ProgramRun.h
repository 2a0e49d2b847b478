#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// The built program started in a folder of its own, with its own environment and its output in
// files; every wait is bounded, and a run still going when the object goes is killed.
class CProgramRun {
public:
  CProgramRun(const std::string& program, const std::string& workDir,
              const std::map<std::string, std::string>& env,
              const std::vector<std::string>& args = {})
      : m_sOut(workDir + "/out-" + std::to_string(s_nRuns) + ".txt") {
    ++s_nRuns;
    m_Pid = fork();
    if (m_Pid == 0) {
      const int out = open(m_sOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(out, 1);
      dup2(out, 2);
      if (chdir(workDir.c_str()) != 0) {
        _exit(120);
      }
      for (const auto& [name, value] : env) {
        setenv(name.c_str(), value.c_str(), 1);
      }
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
      }
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(121);
    }
  }
  ~CProgramRun() {
    if (m_Pid > 0 && !m_bDone) {
      kill(m_Pid, SIGKILL);
      waitpid(m_Pid, nullptr, 0);
    }
  }

  void Signal(int sig) const { kill(m_Pid, sig); }
  // The exit code, or -1 when it did not exit in time (or died of a signal).
  int Wait(int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
        m_bDone = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }
  std::string Output() const { return ReadText(m_sOut); }

  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Polls until the test holds or the time runs out.
  static bool WaitFor(const std::function<bool()>& test, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
      if (test()) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return test();
  }

private:
  static inline int s_nRuns = 0;
  pid_t m_Pid = -1;
  bool m_bDone = false;
  std::string m_sOut;
};

// A whole home for the program: HOME, the XDG folders and the working folder inside one scratch
// folder, with logging on; removed again when the object goes.
class CProgramHome {
public:
  explicit CProgramHome(const std::string& tag)
      : m_Root(std::filesystem::temp_directory_path() / (tag + "_" + std::to_string(getpid()))) {
    std::filesystem::remove_all(m_Root);
    for (const char* dir : {"home", "data", "run", "work"}) {
      std::filesystem::create_directories(m_Root / dir);
    }
    m_Data = m_Root / "data" / "Zandrex" / "VirezaduVuvuziv";
    std::filesystem::create_directories(m_Data);
    WriteSettings("[Internal]\r\nEnableLogging=1\r\n");
    m_Env = {{"HOME", (m_Root / "home").string()},
             {"XDG_DATA_HOME", (m_Root / "data").string()},
             {"XDG_RUNTIME_DIR", (m_Root / "run").string()},
             {"ZAN_WINDOW_BACKEND", "null"}};
  }
  ~CProgramHome() { std::filesystem::remove_all(m_Root); }
  CProgramHome(const CProgramHome&) = delete;
  CProgramHome& operator=(const CProgramHome&) = delete;

  void WriteSettings(const std::string& text) const {
    std::ofstream(Ini(), std::ios::binary) << text;
  }
  std::string Ini() const { return (m_Data / "VirezaduVuvuziv.ini").string(); }
  std::string Log() const { return CProgramRun::ReadText((m_Data / "quorvane.log").string()); }
  CProgramRun Start(const std::string& program, const std::vector<std::string>& args = {}) const {
    return CProgramRun(program, (m_Root / "work").string(), m_Env, args);
  }
  bool ReachedLogo(int timeoutMs) const {
    return CProgramRun::WaitFor(
        [this] { return Log().find("Setting starting state (1)...") != std::string::npos; },
        timeoutMs);
  }

  std::filesystem::path m_Root;
  std::filesystem::path m_Data;
  std::map<std::string, std::string> m_Env;
};

// The id of the game's window on an X display, found with xdotool; empty when it did not show.
inline std::string FindGameWindow(const std::string& display, int timeoutMs) {
  std::string window;
  CProgramRun::WaitFor(
      [&] {
        const std::string command =
            "DISPLAY=" + display + " timeout 5 xdotool search --name 'Quorvane Dastrel'";
        FILE* pipe = popen(command.c_str(), "r");
        char line[64] = {};
        const bool found = pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr;
        if (pipe != nullptr) {
          pclose(pipe);
        }
        window = found ? std::string(line, std::strcspn(line, "\n")) : "";
        return found;
      },
      timeoutMs);
  return window;
}

// The missing-item report's lines ("Missing item: <kind> <name>") in a log, one a line.
inline std::string MissingItemLines(const std::string& log) {
  constexpr const char* kMarker = "Missing item: ";
  std::string lines;
  for (size_t at = log.find(kMarker); at != std::string::npos; at = log.find(kMarker, at + 1)) {
    lines += log.substr(at, log.find('\n', at) - at + 1);
  }
  return lines;
}
