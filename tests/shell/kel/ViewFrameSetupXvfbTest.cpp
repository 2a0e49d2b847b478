#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "graphics/XvfbWindowTest.h"
#include "shell/ProgramRun.h"
#include "support/TestNames.h"
#include "support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;

// Generous: under a full parallel test run several sanitized copies start at once.
constexpr int kStartMs = 90000;

// The title's right-hand buttons (OPTIONS, CHANGE PLAYER, HIGH SCORES, EXIT): their art's blue.
bool IsButtonBlue(uint32_t rgb) {
  const int r = static_cast<int>(rgb >> 16 & 0xff);
  const int g = static_cast<int>(rgb >> 8 & 0xff);
  const int b = static_cast<int>(rgb & 0xff);
  return std::abs(r - 46) <= 16 && std::abs(g - 111) <= 16 && std::abs(b - 184) <= 16;
}

// What a capture of the title shows of its right-hand button column.
struct TitleColumn {
  int width = 0;
  int height = 0;
  int right = -1;  // the column's rightmost drawn pixel column, -1 when none is drawn
  // The buttons' rows (top, bottom) as drawn near the column's right edge, top to bottom.
  std::vector<std::pair<int, int>> buttons;
};

TitleColumn ReadTitleColumn(const CZanPicture& shot) {
  TitleColumn column;
  column.width = static_cast<int>(shot.GetWidth());
  column.height = static_cast<int>(shot.GetHeight());
  const int rows = column.height * 2 / 5;
  for (int x = column.width - 1; x >= column.width / 2 && column.right < 0; --x) {
    int blue = 0;
    for (int y = 0; y < rows; ++y) {
      blue += IsButtonBlue(xvfbwin::ScreenRgb(shot, x, y)) ? 1 : 0;
    }
    column.right = blue >= 20 ? x : -1;
  }
  if (column.right < 0) {
    return column;
  }
  const int x = column.right - 12;
  int top = -1;
  for (int y = 0; y <= rows; ++y) {
    const bool blue = y < rows && IsButtonBlue(xvfbwin::ScreenRgb(shot, x, y));
    if (blue && top < 0) {
      top = y;
    } else if (!blue && top >= 0) {
      if (y - top >= 15) {
        column.buttons.emplace_back(top, y - 1);
      }
      top = -1;
    }
  }
  return column;
}

struct GeometryCase {
  const char* name;
  int screenWidth;
  int screenHeight;
  const char* display;  // the settings' [Display] lines
  std::vector<std::string> args;
  int windowWidth;
  int windowHeight;
};

// The program in a scratch home of its own, on an X server of its own without a window manager.
class TitleWindowTest : public ::testing::Test {
protected:
  TitleWindowTest()
      : m_Home("xgeom_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())
                   .substr(0, 40)) {}

  // Starts the program on a screen of that size with those [Display] settings, once it reached
  // the logo; run stays empty (the test skipped or failed) when that cannot be done.
  void Launch(int screenWidth, int screenHeight, const std::string& display,
              const std::vector<std::string>& args, std::optional<CProgramRun>* run) {
    if (!CXvfbServer::HasProgram("Xvfb") || !CXvfbServer::HasProgram("xdotool") ||
        !CXvfbServer::HasProgram("import")) {
      GTEST_SKIP() << "Xvfb, xdotool or ImageMagick's import is not installed";
    }
    std::string why;
    ASSERT_TRUE(m_Server.Start(&why, screenWidth, screenHeight)) << why;
    // The capture and the clicks go to this server as well.
    m_Server.UseForSdl();
    m_Home.WriteSettings("[Internal]\r\nEnableLogging=1\r\n[Display]\r\n" + display);
    m_Home.m_Env["ZAN_WINDOW_BACKEND"] = "sdl";
    m_Home.m_Env["SDL_VIDEODRIVER"] = "x11";
    m_Home.m_Env["SDL_AUDIODRIVER"] = "dummy";
    m_Home.m_Env["DISPLAY"] = m_Server.Display();
    m_Home.m_Env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=/nonexistent";
    // The system's D-Bus library that SDL's X11 video loads keeps allocations to its exit.
    m_Home.m_Env["ASAN_OPTIONS"] = "detect_leaks=0";
    run->emplace(ZAN_PROGRAM_PATH, (m_Home.m_Root / "work").string(), m_Home.m_Env, args);
    if (!m_Home.ReachedLogo(kStartMs)) {
      ADD_FAILURE() << (*run)->Output();
      run->reset();
    }
  }

  // The game's window, as xdotool finds it last (the loading screen's may go first).
  std::string GameWindow() const { return FindGameWindow(m_Server.Display(), kStartMs); }

  // Clicks through the logo until the title's four right-hand buttons are drawn and stand still.
  bool WaitForTitle(CProgramRun& run, TitleColumn* out) {
    const fs::path shot = m_Home.m_Root / "shot.png";
    TitleColumn last;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
    while (std::chrono::steady_clock::now() < end && run.Wait(1) < 0) {
      const std::string window = GameWindow();
      CZanPicture picture;
      if (window.empty() || !xvfbwin::CaptureScreen(shot.string(), &picture, window)) {
        continue;
      }
      const TitleColumn column = ReadTitleColumn(picture);
      if (column.buttons.size() == 4 && column.right == last.right &&
          column.buttons == last.buttons) {
        *out = column;
        return true;
      }
      if (column.right < 0) {
        CXvfbServer::RunBounded(
            {"xdotool", "mousemove", "--window", window, "5", "5", "click", "1"}, 5000);
      }
      last = column;
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return false;
  }

  CProgramHome m_Home;
  CXvfbServer m_Server;
};

class ViewFrameSetupXvfbTest : public TitleWindowTest,
                               public ::testing::WithParamInterface<GeometryCase> {};

// The title in a real window of each shape, on an X server without a window manager: the
// right-hand column, anchored to the visible right edge, is drawn whole at the window's right edge
// (not cut at the 4:3 work area's), and a click where EXIT is drawn reaches EXIT, so the picture
// and the input agree on the window the program really has (in full screen too, where nothing
// but the program itself resizes the window).
TEST_P(ViewFrameSetupXvfbTest, TheTitlesEdgeColumnIsWholeAtTheWindowsEdgeAndTakesClicks) {
  const GeometryCase& c = GetParam();
  std::optional<CProgramRun> started;
  Launch(c.screenWidth, c.screenHeight, c.display, c.args, &started);
  if (!started) {
    return;
  }
  CProgramRun& run = *started;
  TitleColumn column;
  ASSERT_TRUE(WaitForTitle(run, &column)) << run.Output() << m_Home.Log();
  EXPECT_EQ(column.width, c.windowWidth);
  EXPECT_EQ(column.height, c.windowHeight);
  EXPECT_GE(column.right, column.width - 30) << "the column reaches the window's right edge";
  EXPECT_LT(column.right, column.width - 2) << "and is not cut by it";
  const auto [top, bottom] = column.buttons.back();
  const std::string x = std::to_string(column.right - 40);
  const std::string y = std::to_string((top + bottom) / 2);
  const std::string window = GameWindow();
  int code = -1;
  for (int attempt = 0; attempt < 5 && code < 0; ++attempt) {
    CXvfbServer::RunBounded({"xdotool", "mousemove", "--window", window, x, y, "click", "1"},
                            5000);
    code = run.Wait(6000);
  }
  EXPECT_EQ(code, 0) << "EXIT, clicked where it is drawn, ends the program\n" << m_Home.Log();
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ViewFrameSetupXvfbTest,
    ::testing::Values(
        GeometryCase{"16:9 window", 1400, 900, "FullScreen=0\r\n", {"-RESOLUTION=1280x720"}, 1280,
                     720},
        GeometryCase{"4:3 window", 1280, 1024, "FullScreen=0\r\nWindowed1024x768=1\r\n", {}, 1024,
                     768},
        GeometryCase{"16:10 full screen", 1280, 800, "FullScreen=1\r\n", {}, 1280, 800}),
    ZanNameFromLabel());

// Maximizing the window, as a window manager reports it, plays full screen: the window then covers
// the screen and the title's column stands at the screen's right edge.
TEST_F(TitleWindowTest, MaximizingTheWindowGoesFullScreen) {
  std::optional<CProgramRun> started;
  Launch(1400, 900, "FullScreen=0\r\n", {"-RESOLUTION=1280x720"}, &started);
  if (!started) {
    return;
  }
  CProgramRun& run = *started;
  TitleColumn column;
  ASSERT_TRUE(WaitForTitle(run, &column)) << run.Output() << m_Home.Log();
  ASSERT_EQ(column.width, 1280) << "windowed first";
  const std::string window = GameWindow();
  ASSERT_TRUE(CXvfbServer::MarkMaximized(m_Server.Display(), std::stoul(window)));
  ASSERT_TRUE(CProgramRun::WaitFor(
      [&] {
        return m_Home.Log().find("In Windowed Mode(?) changing to Full Screen!") !=
               std::string::npos;
      },
      kStartMs))
      << m_Home.Log();
  ASSERT_TRUE(WaitForTitle(run, &column)) << m_Home.Log();
  EXPECT_EQ(column.width, 1400);
  EXPECT_EQ(column.height, 900);
  EXPECT_GE(column.right, column.width - 30);
  run.Signal(SIGTERM);
  EXPECT_EQ(run.Wait(kStartMs), 0);
}

}  // namespace
