#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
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
              const std::map<std::string, std::string>& env, const std::vector<std::string>& args = {})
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
