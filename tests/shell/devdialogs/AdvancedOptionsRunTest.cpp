#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "shell/ProgramRun.h"
#include "support/XvfbServer.h"

// The built program started with "-adv": the advanced options window comes before the game.

namespace {

// Generous: under a full parallel test run several sanitized copies start at once.
constexpr int kStartMs = 90000;
constexpr const char* kOptionsTitle = "Advanced Options";

// Client pixels of a control as the start-up template places it: the box of a radio button, the
// middle of a push button (dialog units are 1.5 by 1.625 pixels).
struct ClientPoint {
  int x;
  int y;
};
constexpr ClientPoint kRadio1024 = {15 * 3 / 2 + 6, (42 * 13 + 5 * 13) / 8};
constexpr ClientPoint kPlayGame = {(62 + 30) * 3 / 2, (243 * 13 + 8 * 13) / 8};
constexpr ClientPoint kCancel = {(130 + 30) * 3 / 2, (243 * 13 + 8 * 13) / 8};

std::string Capture(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  char chunk[256];
  while (pipe != nullptr && std::fgets(chunk, sizeof chunk, pipe) != nullptr) {
    out += chunk;
  }
  if (pipe != nullptr) {
    pclose(pipe);
  }
  return out;
}

// The first window of that name that is on the screen; empty when none is.
std::string FindWindow(const std::string& display, const char* name) {
  const std::string out =
      Capture("DISPLAY=" + display + " timeout 5 xdotool search --onlyvisible --name '" + name +
              "' 2>/dev/null");
  return out.substr(0, out.find('\n'));
}

class AdvancedOptionsRunTest : public ::testing::Test {
protected:
  AdvancedOptionsRunTest()
      : m_Home("adv_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) {}

  std::string Ini() const { return CProgramRun::ReadText(m_Home.Ini()); }

  // A real X server for the program, which it reaches through SDL.
  bool StartServer() {
    std::string why;
    if (!m_Server.Start(&why)) {
      ADD_FAILURE() << why;
      return false;
    }
    m_Server.UseForSdl();
    m_Home.m_Env["ZAN_WINDOW_BACKEND"] = "sdl";
    m_Home.m_Env["SDL_VIDEODRIVER"] = "x11";
    m_Home.m_Env["DISPLAY"] = m_Server.Display();
    // The system's D-Bus library that SDL's X11 video loads keeps allocations to its exit.
    m_Home.m_Env["ASAN_OPTIONS"] = "detect_leaks=0";
    return true;
  }
  std::string WaitForOptionsWindow() {
    std::string window;
    CProgramRun::WaitFor(
        [&] {
          window = FindWindow(m_Server.Display(), kOptionsTitle);
          return !window.empty();
        },
        kStartMs);
    return window;
  }
  bool OptionsWindowGone() {
    return CProgramRun::WaitFor(
        [&] { return FindWindow(m_Server.Display(), kOptionsTitle).empty(); }, kStartMs);
  }
  void Click(const std::string& window, ClientPoint at) {
    CXvfbServer::RunBounded({"xdotool", "mousemove", "--window", window, std::to_string(at.x),
                             std::to_string(at.y), "click", "1"},
                            5000);
  }
  static bool XToolsPresent() {
    return CXvfbServer::HasProgram("Xvfb") && CXvfbServer::HasProgram("xdotool");
  }

  CProgramHome m_Home;
  CXvfbServer m_Server;
};

TEST_F(AdvancedOptionsRunTest, WithoutADisplayPlayGameAnswersAndTheKeysAreWritten) {
  CProgramRun run = m_Home.Start(ZAN_PROGRAM_PATH, {"-adv"});
  ASSERT_TRUE(m_Home.ReachedLogo(kStartMs)) << run.Output();
  for (const char* key : {"Windowed1024x768=0", "WindowedCustomWidth=", "DisableFreqControl=0",
                          "EnableSpecialDebug=0", "EnableSleep=0", "LogUpdates=0"}) {
    EXPECT_NE(Ini().find(key), std::string::npos) << key << "\n" << Ini();
  }
  run.Signal(SIGTERM);
  EXPECT_EQ(run.Wait(kStartMs), 0) << run.Output();
}

TEST_F(AdvancedOptionsRunTest, UnderARealXServerTheChosenWindowSizeStartsTheGame) {
  if (!XToolsPresent()) {
    GTEST_SKIP() << "Xvfb or xdotool is not installed";
  }
  ASSERT_TRUE(StartServer());
  CProgramRun run = m_Home.Start(ZAN_PROGRAM_PATH, {"-adv"});
  const std::string options = WaitForOptionsWindow();
  ASSERT_FALSE(options.empty()) << run.Output();
  // Clicks queue up in the server; the pause only lets the first frame be drawn.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Click(options, kRadio1024);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Click(options, kPlayGame);
  ASSERT_TRUE(OptionsWindowGone()) << run.Output();
  ASSERT_FALSE(FindGameWindow(m_Server.Display(), kStartMs).empty()) << run.Output();
  // The window is looked up again each time: the one first found by its title may still be
  // going away, and its id then names no window.
  std::string geometry;
  CProgramRun::WaitFor(
      [&] {
        const std::string game = FindGameWindow(m_Server.Display(), 5000);
        geometry = game.empty() ? std::string()
                                : Capture("DISPLAY=" + m_Server.Display() +
                                          " timeout 5 xdotool getwindowgeometry " + game);
        return geometry.find("1024x768") != std::string::npos;
      },
      kStartMs);
  EXPECT_NE(geometry.find("1024x768"), std::string::npos) << geometry;
  EXPECT_NE(Ini().find("Windowed1024x768=1"), std::string::npos) << Ini();
  EXPECT_NE(Ini().find("FullScreen=0"), std::string::npos) << Ini();
  run.Signal(SIGTERM);
  EXPECT_EQ(run.Wait(kStartMs), 0) << run.Output();
}

TEST_F(AdvancedOptionsRunTest, UnderARealXServerCancelEndsWithoutAGame) {
  if (!XToolsPresent()) {
    GTEST_SKIP() << "Xvfb or xdotool is not installed";
  }
  ASSERT_TRUE(StartServer());
  const std::string before = Ini();
  CProgramRun run = m_Home.Start(ZAN_PROGRAM_PATH, {"-adv"});
  const std::string options = WaitForOptionsWindow();
  ASSERT_FALSE(options.empty()) << run.Output();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Click(options, kCancel);
  EXPECT_EQ(run.Wait(kStartMs), 0) << run.Output();
  EXPECT_TRUE(FindWindow(m_Server.Display(), "Quorvane Dastrel").empty());
  EXPECT_EQ(Ini(), before);
}

}  // namespace
