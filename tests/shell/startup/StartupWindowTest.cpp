/*
 * Checks how start-up turns desktop measurements, command-line text and saved display settings
 * into the size of the game window. The table tests feed made-up desktops to the planner and
 * compare the plan with worked sizes, while the last test reads the window layer's own metrics,
 * creates the app from the plan and measures the window that results. Smaller tests cover the
 * substring switches and the folder helpers. The planner and switch tests put process-wide globals
 * back before they end, so the order of the tests does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/game/ZanDesktop.h"
#include "app/game/ZanGameApp.h"
#include "app/game/ZanGameWnd.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinSystem.h"
#include "platform/win32/WinWindow.h"
#include "shell/common/GameGlobals.h"
#include "shell/startup/StartupSequence.h"
#include "shell/startup/StartupWindow.h"
#include "shell/startup/UserPaths.h"

namespace {

// Caption and frame are fixed at 20 and 3, so the window around a client area is 2 * 3 = 6 wider
// and 20 + 2 * 3 = 26 higher. The size tests count on these numbers.
DesktopMetrics Desktop(int32_t screenW, int32_t screenH, int32_t workW, int32_t workH) {
  DesktopMetrics d;
  d.ScreenWidth = screenW;
  d.ScreenHeight = screenH;
  d.WorkWidth = workW;
  d.WorkHeight = workH;
  d.CaptionHeight = 20;
  d.FrameWidth = 3;
  d.FrameHeight = 3;
  return d;
}

TEST(WindowPercentTest, FallsWithTheWorkArea) {
  EXPECT_EQ(GetWindowPercent(1024, 768), 90);
  EXPECT_EQ(GetWindowPercent(1280, 800), 86);
  EXPECT_EQ(GetWindowPercent(1920, 1080), 73);
  EXPECT_EQ(GetWindowPercent(2560, 1440), 60);
  // Smaller than 1024x768 yet still 90, so the percentage does not go on rising as the work area
  // shrinks.
  EXPECT_EQ(GetWindowPercent(800, 600), 90);
}

struct SizeCase {
  const char* label;
  DesktopMetrics desktop;
  int32_t width;
  int32_t height;
};

class WindowSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowSizeTest, DefaultWindowForTheDesktop) {
  const StartupWindowPlan plan =
      ComputeStartupWindow(GetParam().desktop, "", DisplaySizeSettings{});
  EXPECT_EQ(plan.ClientWidth, GetParam().width);
  EXPECT_EQ(plan.ClientHeight, GetParam().height);
  // The 6 and 26 come from the frame and caption set in Desktop(). The outer size may not pass the
  // work area, hence the min.
  EXPECT_EQ(plan.OuterWidth, std::min(plan.ClientWidth + 6, GetParam().desktop.WorkWidth));
  EXPECT_EQ(plan.OuterHeight, std::min(plan.ClientHeight + 26, GetParam().desktop.WorkHeight));
  EXPECT_FALSE(plan.CustomWindowSize);
  ZanResetStartupGlobals();
}

// The first three rows are the percentages above cut to whole pixels: 90% of 1024x768 is 921.6 by
// 691.2, so 921 by 691. With a 700 high work area the height stops at 700 - 26 - 16 = 658. The
// square and 21:9 screens do not get a window of their own shape: 1210 by 680 is about 1.78 to 1.
const SizeCase kSizeCases[] = {
    {"Work1024x768", Desktop(1024, 768, 1024, 768), 921, 691},
    {"Work1280x800", Desktop(1280, 800, 1280, 800), 1100, 688},
    {"Work1920x1080", Desktop(1920, 1080, 1920, 1080), 1401, 788},
    {"TaskbarShrinksTheHeight", Desktop(1024, 768, 1024, 700), 876, 658},
    {"SquareScreen", Desktop(1024, 1024, 1024, 1024), 880, 688},
    {"Screen21By9", Desktop(2560, 1080, 2560, 1080), 1210, 680},
};

INSTANTIATE_TEST_SUITE_P(Desktops, WindowSizeTest, ::testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.label); });

struct CommandCase {
  const char* label;
  const char* line;
  DisplaySizeSettings settings;
  int32_t width;
  int32_t height;
  // True for a size taken from a switch or from the fixed 1024x768 setting, but false for the
  // custom size from the settings.
  bool custom;
  bool crude;
};

DisplaySizeSettings Fixed1024() {
  DisplaySizeSettings s;
  s.Windowed1024x768 = 1;
  return s;
}

DisplaySizeSettings Custom(int32_t w, int32_t h) {
  DisplaySizeSettings s;
  s.WindowedCustom = 1;
  s.WindowedCustomWidth = w;
  s.WindowedCustomHeight = h;
  return s;
}

class CommandLineSizeTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLineSizeTest, SwitchesAndSettingsToWindowSize) {
  const CommandCase& c = GetParam();
  // The work area is 40 pixels lower than the screen, so a row shows which of the two a size
  // depends on. The default of 1420 by 799 is 74% of the 1920x1080 screen.
  const StartupWindowPlan plan =
      ComputeStartupWindow(Desktop(1920, 1080, 1920, 1040), c.line, c.settings);
  EXPECT_EQ(plan.ClientWidth, c.width);
  EXPECT_EQ(plan.ClientHeight, c.height);
  EXPECT_EQ(plan.CustomWindowSize, c.custom);
  EXPECT_EQ(plan.CrudeZnms, c.crude);
  ZanResetStartupGlobals();
}

// The upper limit of 1898 by 998 is the work area less the frame and caption and 16 more: 1920 - 6
// - 16 and 1040 - 26 - 16. A 4:3 ratio keeps the default height and narrows the width, 799 * 4 / 3
// = 1065.
const CommandCase kCommandCases[] = {
    {"NoSwitch", "", {}, 1420, 799, false, false},
    {"Resolution", "-RESOLUTION=800x600", {}, 800, 600, true, false},
    {"ResolutionCappedAtTheWorkArea", "-RESOLUTION=4000x3000", {}, 1898, 998, true, false},
    {"AspectRatio", "-ASPECTRATIO=4:3", {}, 1065, 799, true, false},
    {"AspectWithMaxWidth", "-ASPECTMAXWIDTH=800 -ASPECTRATIO=4:3", {}, 800, 599, true, false},
    {"LettersInResolutionIgnored", "-RESOLUTION=axb", {}, 1420, 799, false, false},
    {"TinyResolutionIgnored", "-RESOLUTION=20x600", {}, 1420, 799, false, false},
    {"CrudeZnms", "/CRUDEZNMS", {}, 1420, 799, false, true},
    {"Settings1024BeatResolution", "-RESOLUTION=800x600", Fixed1024(), 1024, 768, true, false},
    {"CustomSizeRaisedTo128", "", Custom(100, 100), 128, 128, false, false},
    {"CustomSizeCapped", "", Custom(5000, 5000), 1898, 998, false, false},
};

INSTANTIATE_TEST_SUITE_P(Lines, CommandLineSizeTest, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.label); });

struct SwitchCase {
  const char* line;
  bool options;
  bool dev;
  bool secondDisplay;
  bool timeShipLoad;
};

TEST(CommandLineSwitchTest, SubstringSwitches) {
  // The switches are found anywhere in the line. The first one matches in all capitals or all
  // small letters but not mixed, while the others match in one spelling only. Text after a match
  // is ignored, so 6290 passes as 629.
  const SwitchCase cases[] = {
      {"-ADV", true, false, false, false},
      {"x-advy", true, false, false, false},
      {"a b-ADVc", true, false, false, false},
      {"-Adv", false, false, false, false},
      {"-DEVMODE:629", false, true, false, false},
      {"-DEVMODE:6290", false, true, false, false},
      {"-DEVMODE:628", false, false, false, false},
      {"-devmode:629", false, false, false, false},
      {"-USEDISP2 -TimeShipLoad", false, false, true, true},
      {"-timeshipload", false, false, false, false},
  };
  for (const SwitchCase& c : cases) {
    // Nothing is reset between rows, so a row that expects false after a true one also proves that
    // reading a line clears the flags.
    ReadDeveloperSwitches(c.line);
    EXPECT_EQ(AsksForStartupOptions(c.line), c.options) << c.line;
    EXPECT_EQ(g_bDevMode, c.dev) << c.line;
    EXPECT_EQ(g_bUseSecondDisplay, c.secondDisplay) << c.line;
    EXPECT_EQ(g_bTimeShipLoad, c.timeShipLoad) << c.line;
  }
  ResetGameGlobalsForTests();
}

TEST(UserPathsTest, MakerFolderNamesThatAreOneFolder) {
  // One or two dots are refused because as path steps they mean the folder itself or its parent;
  // three dots are an ordinary name.
  for (const char* bad : {"", ".", "..", "a/b", "/abs", "../up"}) {
    EXPECT_FALSE(IsUsableFolderName(bad)) << bad;
  }
  for (const char* good : {"Zandrex", "My Maker", "a.b", "..."}) {
    EXPECT_TRUE(IsUsableFolderName(good)) << good;
  }
  EXPECT_EQ(FolderOfPath("/opt/game/quorvane"), "/opt/game/");
  EXPECT_EQ(FolderOfPath("quorvane"), "./");
}

}  // namespace

namespace {

// The outer size start-up asks for gives a client area of exactly the planned size.
TEST(StartupWindowClientTest, TheClientAreaIsThePlannedSize) {
  ResetWindowLayerForTests();
  DesktopMetrics desktop;
  desktop.ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
  desktop.ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
  desktop.CaptionHeight = GetSystemMetrics(SM_CYCAPTION);
  desktop.FrameWidth = GetSystemMetrics(SM_CXDLGFRAME);
  desktop.FrameHeight = GetSystemMetrics(SM_CYDLGFRAME);
  RECT area{};
  ASSERT_TRUE(Zan_GetPrimaryDisplayWorkAreaInfo(&area));
  // Both edge pixels count: an area from 0 to 1919 is 1920 wide.
  desktop.WorkWidth = area.right - area.left + 1;
  desktop.WorkHeight = area.bottom - area.top + 1;
  const StartupWindowPlan plan = ComputeStartupWindow(desktop, "", DisplaySizeSettings{});
  CZanGameApp app;
  // Its address serves as the instance handle: not null, and unique while the test runs.
  char token = 0;
  ASSERT_TRUE(app.InitFromArgs(reinterpret_cast<HINSTANCE>(&token), "Plan", "PlanTest", "", 0x135,
                               plan.OuterWidth, plan.OuterHeight));
  RECT client{};
  ASSERT_TRUE(GetClientRect(app.GetWnd()->GetHwnd(), &client));
  EXPECT_EQ(client.right - client.left, plan.ClientWidth);
  EXPECT_EQ(client.bottom - client.top, plan.ClientHeight);
  RECT outer{};
  ASSERT_TRUE(GetWindowRect(app.GetWnd()->GetHwnd(), &outer));
  EXPECT_NEAR((outer.left + outer.right) / 2.0, (area.left + area.right) / 2.0, 2.0)
      << "centred on the work area";
  app.Term();
  ResetWindowLayerForTests();
  ZanResetStartupGlobals();
}

}  // namespace
