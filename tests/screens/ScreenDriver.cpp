#include "ScreenDriver.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

// Generous: the sanitized program loads slowly when the whole test run shares the machine.
constexpr int kStartMs = 120000;
constexpr int kSettleMs = 8000;
constexpr int kSettleStepMs = 250;
constexpr int kLogoFadeMs = 2000;
constexpr int kHoverMs = 300;
// Well inside the pause after which the game forgets a half-typed code.
constexpr int kKeyGapMs = 40;

// A command's first line of output, run with the display set; empty when it failed.
std::string FirstLine(const std::string& display, const std::string& command) {
  const std::string full = "DISPLAY=" + display + " timeout 10 " + command + " 2>/dev/null";
  FILE* pipe = popen(full.c_str(), "r");
  if (pipe == nullptr) {
    return {};
  }
  std::string last;
  char line[256];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    last = std::string(line, std::strcspn(line, "\n"));
    break;
  }
  pclose(pipe);
  return last;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

CScreenDriver::CScreenDriver(const std::string& program, int width, int height,
                             const std::string& tag)
    : m_sProgram(program), m_Home("screens_" + tag) {
  m_Report = m_Home.m_Root / "draw-report.txt";
  m_Home.WriteSettings("[Internal]\r\nEnableLogging=1\r\n[Display]\r\nFullScreen=0\r\n"
                       "WindowedCustom=1\r\nWindowedCustomWidth=" +
                       std::to_string(width) + "\r\nWindowedCustomHeight=" +
                       std::to_string(height) + "\r\n");
}

bool CScreenDriver::Start(std::string* why) {
  // The screen is larger than every window checked, so the asked size is the size it gets.
  if (!m_Server.Start(why, 2000, 1300)) {
    return false;
  }
  // xdotool and import run as children of this process.
  m_Server.UseForSdl();
  std::map<std::string, std::string>& env = m_Home.m_Env;
  env["ZAN_WINDOW_BACKEND"] = "sdl";
  env["SDL_VIDEODRIVER"] = "x11";
  env["SDL_AUDIODRIVER"] = "dummy";
  env["DISPLAY"] = m_Server.Display();
  env["ZAN_DRAW_REPORT"] = m_Report.string();
  // The system's D-Bus library that SDL's X11 video loads keeps allocations to its exit.
  env["ASAN_OPTIONS"] = "detect_leaks=0";
  m_pRun = std::make_unique<CProgramRun>(m_sProgram, (m_Home.m_Root / "work").string(), env);
  if (FindGameWindow(m_Server.Display(), kStartMs).empty()) {
    *why = "no game window:\n" + Output();
    return false;
  }
  return true;
}

std::string CScreenDriver::Window() {
  // The newest window: the game may make its window again when it changes screen mode.
  const std::string command = "sh -c \"xdotool search --name 'Quorvane Dastrel' | tail -1\"";
  return FirstLine(m_Server.Display(), command);
}

bool CScreenDriver::Xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> command{"xdotool"};
  command.insert(command.end(), args.begin(), args.end());
  return CXvfbServer::RunBounded(command, 10000);
}

DrawReport CScreenDriver::Read() const {
  DrawReport report;
  report.Parse(CProgramRun::ReadText(m_Report.string()));
  return report;
}

DrawReport CScreenDriver::Settled() {
  DrawReport last = Read();
  for (int waited = 0; waited < kSettleMs; waited += kSettleStepMs) {
    Sleep(kSettleStepMs);
    DrawReport now = Read();
    // Only a later frame showing the same tells that the screen has come to rest: a slow
    // program may not have presented again since the last look.
    if (now.outputWidth > 0 && now.frame != last.frame && now.Signature() == last.Signature()) {
      return now;
    }
    last = std::move(now);
  }
  return last;
}

bool CScreenDriver::WaitForLogo(int timeoutMs) {
  if (!m_Home.ReachedLogo(timeoutMs)) {
    return false;
  }
  // The logo fades in over a second.
  Sleep(kLogoFadeMs);
  return CProgramRun::WaitFor([&] { return Read().outputWidth > 0; }, timeoutMs);
}

bool CScreenDriver::WaitUntil(const std::function<bool(const DrawReport&)>& test,
                              int timeoutMs) {
  return CProgramRun::WaitFor([&] { return test(Read()); }, timeoutMs);
}

bool CScreenDriver::WaitFor(const std::string& role, const std::string& prefix, int timeoutMs) {
  return WaitUntil([&](const DrawReport& r) { return r.Find(role, prefix) != nullptr; }, timeoutMs);
}

bool CScreenDriver::WaitGone(const std::string& role, const std::string& prefix, int timeoutMs) {
  return WaitUntil([&](const DrawReport& r) { return r.Find(role, prefix) == nullptr; }, timeoutMs);
}

bool CScreenDriver::Click(const std::string& role, const std::string& prefix) {
  const DrawReport report = Settled();
  const ReportItem* item = report.Find(role, prefix);
  if (item == nullptr) {
    return false;
  }
  ClickAt((item->visible.left + item->visible.right) / 2,
          (item->visible.top + item->visible.bottom) / 2);
  return true;
}

void CScreenDriver::ClickAt(int x, int y) {
  // As a player does: the pointer comes onto the control, rests a moment, then clicks.
  Xdotool({"mousemove", "--window", Window(), std::to_string(x), std::to_string(y)});
  Sleep(kHoverMs);
  Xdotool({"click", "1"});
  Sleep(kHoverMs);
  // Out of the way again, so that no hover state stays on what was clicked.
  Xdotool({"mousemove", "--window", Window(), "1", "1"});
}

void CScreenDriver::Type(const std::string& text) {
  Xdotool({"type", "--delay", std::to_string(kKeyGapMs), text});
}

void CScreenDriver::PressHeld(const std::string& modifier, const std::string& key, int times) {
  Xdotool({"keydown", modifier});
  std::vector<std::string> args{"key", "--delay", std::to_string(kKeyGapMs)};
  args.insert(args.end(), static_cast<size_t>(times), key);
  Xdotool(args);
  // Held until the game has read the keys, a frame or more later.
  Settled();
  Xdotool({"keyup", modifier});
}

bool CScreenDriver::Capture(const std::filesystem::path& file, int* width, int* height) {
  if (!CXvfbServer::RunBounded({"import", "-window", Window(), file.string()}, 20000)) {
    return false;
  }
  std::istringstream size(
      FirstLine(m_Server.Display(), "identify -format '%w %h' '" + file.string() + "'"));
  return static_cast<bool>(size >> *width >> *height);
}
