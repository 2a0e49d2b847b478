/*
 * Runs a private Xvfb as a child process and points the environment at it. Start launches the
 * server and learns its display number through a pipe; UseForSdl needs that number, so it comes
 * after. SetEnv records each old value before changing it, and the destructor stops the server
 * before writing the saved values back.
 */
#include "XvfbServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace {

// Waits for the child to end for at most timeoutMs; true with its status when it did.
bool WaitBounded(pid_t pid, int timeoutMs, int* status) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    // WNOHANG returns 0 while the child still runs, so the loop polls every 5 ms until the
    // deadline. Success also reaps the child.
    if (waitpid(pid, status, WNOHANG) == pid) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Gives the server three seconds to end by itself. SIGKILL cannot be ignored, so the wait after it
// has no time limit; it collects the child so that no zombie stays.
void Stop(pid_t pid) {
  int status = 0;
  kill(pid, SIGTERM);
  if (!WaitBounded(pid, 3000, &status)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
}

// The argument array is built before the fork, so the child need not allocate memory. It points
// into args, which must stay alive during the call.
pid_t Spawn(const std::vector<std::string>& args, int keepFd) {
  std::vector<char*> argv;
  for (const std::string& arg : args) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // A test that dies must not leave its server behind, holding the output pipe open.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Descriptors inherited from the test are closed, except keepFd; -1 keeps none of this range.
    for (int fd = 3; fd < 256; ++fd) {
      if (fd != keepFd) {
        close(fd);
      }
    }
    execvp(argv[0], argv.data());
    // Reached only if execvp fails. _exit skips the exit handlers and buffered output copied from
    // the parent, and 127 makes RunBounded return false.
    _exit(127);
  }
  return pid;
}

}  // namespace

CXvfbServer::~CXvfbServer() {
  if (m_Pid > 0) {
    Stop(m_Pid);
  }
  for (const auto& [name, value] : m_SavedEnv) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
}

void CXvfbServer::SetEnv(const char* name, const std::string& value) {
  const char* old = std::getenv(name);
  // An empty optional marks a variable that was unset, as opposed to one set to an empty string.
  // The old text is copied before setenv can invalidate the pointer.
  m_SavedEnv.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
  setenv(name, value.c_str(), 1);
}

void CXvfbServer::UseForSdl() {
  SetEnv("DISPLAY", m_sDisplay);
  SetEnv("SDL_VIDEODRIVER", "x11");
  // The private X server has no desktop bus; without this SDL would reach the user's, whose
  // library keeps buffers to the end of the process.
  SetEnv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
}

bool CXvfbServer::MarkMaximized(const std::string& display, unsigned long window) {
  ::Display* server = XOpenDisplay(display.c_str());
  if (server == nullptr) {
    return false;
  }
  const Atom state = XInternAtom(server, "_NET_WM_STATE", False);
  const Atom maximized[] = {XInternAtom(server, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                            XInternAtom(server, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
  // Format 32 expects an array of longs on the client side, which Atom matches.
  XChangeProperty(server, static_cast<Window>(window), state, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(maximized), 2);
  // Waits until the server has handled the change before the connection closes.
  XSync(server, False);
  XCloseDisplay(server);
  return true;
}

bool CXvfbServer::HasProgram(const char* name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) {
      return true;
    }
  }
  return false;
}

bool CXvfbServer::RunBounded(const std::vector<std::string>& args, int timeoutMs) {
  const pid_t pid = Spawn(args, -1);
  if (pid < 0) {
    return false;
  }
  int status = 0;
  if (!WaitBounded(pid, timeoutMs, &status)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool CXvfbServer::Start(std::string* why, int screenWidth, int screenHeight) {
  int fds[2];
  if (pipe(fds) != 0) {
    *why = "no pipe";
    return false;
  }
  // -displayfd: Xvfb takes the first free display number and writes it once it accepts clients.
  const std::string screen =
      std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24";
  m_Pid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten",
                 "tcp"},
                fds[1]);
  // With the parent's copy of the write end closed, read reports end of file as soon as the child
  // dies, instead of leaving the loop to run out its 15 seconds.
  close(fds[1]);
  if (m_Pid < 0) {
    close(fds[0]);
    *why = "fork failed";
    return false;
  }
  std::string number;
  pollfd pfd{fds[0], POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  // Reads until the newline because the number may arrive in pieces: "1" and then "2\n" means
  // display 12. The short poll lets the deadline be checked again.
  while (std::chrono::steady_clock::now() < deadline && number.find('\n') == std::string::npos) {
    if (poll(&pfd, 1, 100) > 0) {
      char buffer[16];
      const ssize_t n = read(fds[0], buffer, sizeof buffer);
      if (n <= 0) {
        break;
      }
      number.append(buffer, static_cast<size_t>(n));
    }
  }
  close(fds[0]);
  // m_Pid stays set on this path, so the destructor still stops and collects the child.
  if (number.find('\n') == std::string::npos) {
    *why = "Xvfb did not start";
    return false;
  }
  m_sDisplay = ":" + number.substr(0, number.find('\n'));
  return true;
}
