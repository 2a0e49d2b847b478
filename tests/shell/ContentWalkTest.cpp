#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "graphics/XvfbWindowTest.h"
#include "graphics/picture/ZanPicture.h"
#include "shell/ProgramRun.h"
#include "support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;

// Generous: under a full parallel test run several sanitized copies start at once.
constexpr int kStartMs = 90000;
// The logo screen runs about nine seconds when nobody skips it.
constexpr int kLogoMs = 9500;
constexpr const char* kMissingLine = "Missing item: ";

// The built program on the main archive the build packed, in a scratch home, with logging and
// the missing-item report on.
class ContentRunTest : public ::testing::Test {
protected:
  ContentRunTest()
      : m_Home("walk_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())),
        m_Root(m_Home.m_Root) {
    m_Home.WriteSettings("[Internal]\r\nEnableLogging=1\r\n[Display]\r\nFullScreen=0\r\n");
    m_Home.m_Env["ZAN_REPORT_MISSING_ITEMS"] = "1";
  }

  std::string Log() const { return m_Home.Log(); }
  CProgramRun Start() { return m_Home.Start(ZAN_PROGRAM_PATH); }
  bool ReachedLogo() const { return m_Home.ReachedLogo(kStartMs); }
  // The report's lines in the log, one a line.
  std::string MissingLines() const {
    const std::string log = Log();
    std::string lines;
    for (size_t at = log.find(kMissingLine); at != std::string::npos;
         at = log.find(kMissingLine, at + 1)) {
      lines += log.substr(at, log.find('\n', at) - at + 1);
    }
    return lines;
  }
  void EndRun(CProgramRun& run) {
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Wait(kStartMs), 0) << run.Output();
  }

  CProgramHome m_Home;
  const fs::path& m_Root;
};

using ContentWalkTest = ContentRunTest;

TEST_F(ContentWalkTest, FromLoadingThroughTheLogoToTheTitleEveryItemIsFound) {
  CProgramRun run = Start();
  ASSERT_TRUE(ReachedLogo()) << run.Output();
  // The whole logo, then the title's own timed entries (buttons, welcome bar, pieces, music).
  std::this_thread::sleep_for(std::chrono::milliseconds(kLogoMs + 5000));
  EndRun(run);
  EXPECT_EQ(MissingLines(), "");
}

TEST_F(ContentWalkTest, TheReportNamesWhatAWorkingFolderOverrideTakesAway) {
  // A language file of our own beside the program's working folder, which parses and holds one
  // string, hides the archive's.
  std::ofstream(m_Root / "work" / "lang-english.znf")
      << "[string]\nID=ZNS_GAME_TITLE\nval=Quorvane Dastrel\n";
  CProgramRun run = Start();
  ASSERT_TRUE(ReachedLogo()) << run.Output();
  // The title asks for the string after the whole logo; a loaded machine may take much longer.
  const bool named = CProgramRun::WaitFor(
      [this] { return MissingLines().find("Missing item: string ") != std::string::npos; },
      kStartMs);
  EndRun(run);
  EXPECT_TRUE(named) << Log();
}

// The same program in a real window on a private X server, driven through the server as a
// person would: keys and clicks, and captures of the window.
class ContentCaptureTest : public ContentRunTest {
protected:
  void SetUp() override {
    ContentRunTest::SetUp();
    for (const char* program : {"Xvfb", "xdotool", "import"}) {
      if (!CXvfbServer::HasProgram(program)) {
        GTEST_SKIP() << program << " is not installed";
      }
    }
    std::string why;
    ASSERT_TRUE(m_Server.Start(&why)) << why;
    m_Server.UseForSdl();
    std::map<std::string, std::string>& env = m_Home.m_Env;
    env["ZAN_WINDOW_BACKEND"] = "sdl";
    env["SDL_VIDEODRIVER"] = "x11";
    env["DISPLAY"] = m_Server.Display();
    // The system's D-Bus library that SDL's X11 video loads keeps allocations to its exit.
    env["ASAN_OPTIONS"] = "detect_leaks=0";
  }

  bool Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), args.begin(), args.end());
    return CXvfbServer::RunBounded(command, 5000);
  }
  bool Capture(const std::string& window, CZanPicture* picture) {
    return xvfbwin::CaptureScreen((m_Root / "capture.png").string(), picture, window);
  }
public:
  // Where a point of the 1024x768 work area is in a capture of the window, which shows the work
  // area scaled into its middle.
  static POINT WindowPoint(const CZanPicture& shot, int x, int y) {
    const double width = shot.GetWidth();
    const double height = shot.GetHeight();
    const double scale = std::min(width / 1024.0, height / 768.0);
    const double left = (width - 1024.0 * scale) / 2;
    const double top = (height - 768.0 * scale) / 2;
    return POINT{static_cast<LONG>(left + x * scale), static_cast<LONG>(top + y * scale)};
  }
  // The colour shown at a point of the work area.
  static uint32_t WorkRgb(const CZanPicture& shot, int x, int y) {
    const POINT at = WindowPoint(shot, x, y);
    return xvfbwin::ScreenRgb(shot, at.x, at.y);
  }

  CXvfbServer m_Server;
};

struct Probe {
  const char* what;
  int x;
  int y;
  // The channel that must stand out: 0 red, 1 green, 2 blue.
  int channel;
};

int Channel(uint32_t rgb, int channel) { return static_cast<int>((rgb >> (16 - 8 * channel)) & 0xff); }

// Inside each title button, left of its label: the button's own colour.
constexpr Probe kTitleProbes[] = {
    {"PLAY", 830, 660, 1},        {"OPTIONS", 850, 34, 2},     {"CHANGE PLAYER", 850, 90, 2},
    {"HIGH SCORES", 850, 146, 2}, {"EXIT", 850, 202, 2},
};

// The probes whose channel does not stand out by more than 20, each with the colour shown.
std::string WrongProbes(const CZanPicture& shot) {
  std::string wrong;
  for (const Probe& probe : kTitleProbes) {
    const uint32_t rgb = ContentCaptureTest::WorkRgb(shot, probe.x, probe.y);
    bool stands = true;
    for (int other = 0; other < 3; ++other) {
      stands = stands && (other == probe.channel ||
                          Channel(rgb, probe.channel) > Channel(rgb, other) + 20);
    }
    if (!stands) {
      char line[64];
      std::snprintf(line, sizeof line, "%s shows 0x%06x\n", probe.what, rgb);
      wrong += line;
    }
  }
  return wrong;
}

TEST_F(ContentCaptureTest, TheTitleShowsItsButtonsAndItsDialogsFindEveryItem) {
  CProgramRun run = Start();
  ASSERT_TRUE(ReachedLogo()) << run.Output();
  const std::string window = FindGameWindow(m_Server.Display(), kStartMs);
  ASSERT_FALSE(window.empty()) << run.Output();
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  // Without a window manager a click gives the window the focus; the click also skips the logo.
  Xdotool({"mousemove", "--window", window, "5", "5", "click", "1"});
  // The column buttons fade in one after the other once the title has landed.
  CZanPicture shot;
  std::string wrong;
  CProgramRun::WaitFor([&] { return Capture(window, &shot) && (wrong = WrongProbes(shot)).empty(); },
                       kStartMs);
  EXPECT_EQ(wrong, "");
  // Options, About and help by their keys, each closed again with Escape.
  for (const char* key : {"ctrl+o", "ctrl+a", "F1"}) {
    Xdotool({"key", "--window", window, key});
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Xdotool({"key", "--window", window, "Escape"});
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
  }
  // The profiles dialog through the title's own button.
  const POINT change = WindowPoint(shot, 919, 90);
  Xdotool({"mousemove", "--window", window, std::to_string(change.x), std::to_string(change.y),
           "click", "1"});
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  Xdotool({"key", "--window", window, "Escape"});
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EndRun(run);
  EXPECT_EQ(MissingLines(), "");
}

}  // namespace
