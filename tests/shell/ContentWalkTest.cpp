#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

#include "foundation/info/ZanInfo.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "graphics/XvfbWindowTest.h"
#include "graphics/picture/ZanPicture.h"
#include "presentation/layout/LayoutPlacement.h"
#include "shell/ProgramRun.h"
#include "support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;

// Generous: under a full parallel test run several sanitized copies start at once.
constexpr int kStartMs = 90000;
// The logo screen runs about nine seconds when nobody skips it.
constexpr int kLogoMs = 9500;

// The built program on the main archive the build packed, in a scratch home, with logging and
// the missing-item report on.
class ContentRunTest : public ::testing::Test {
protected:
  ContentRunTest()
      : m_Home("walk_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())),
        m_Root(m_Home.m_Root) {
    m_Home.WriteSettings("[Internal]\r\nEnableLogging=1\r\n[Display]\r\nFullScreen=0\r\n");
    m_Home.m_Env["ZAN_REPORT_MISSING_ITEMS"] = "1";
  }

  std::string Log() const { return m_Home.Log(); }
  CProgramRun Start() { return m_Home.Start(ZAN_PROGRAM_PATH); }
  bool ReachedLogo() const { return m_Home.ReachedLogo(kStartMs); }
  std::string MissingLines() const { return MissingItemLines(Log()); }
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
  bool Click(const std::string& window, POINT at) {
    return Xdotool({"mousemove", "--window", window, std::to_string(at.x), std::to_string(at.y),
                    "click", "1"});
  }
  // From the start to a title whose buttons all show; false (with a failure) when it did not.
  bool ReachTitle(CProgramRun& run, std::string* window, CZanPicture* shot);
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

int Channel(uint32_t rgb, int channel) {
  return static_cast<int>((rgb >> (16 - 8 * channel)) & 0xff);
}

// Inside each title button, left of its label: the button's own colour.
constexpr Probe kTitleProbes[] = {
    {"PLAY", 830, 660, 1},        {"OPTIONS", 850, 34, 2},     {"CHANGE PLAYER", 850, 90, 2},
    {"HIGH SCORES", 850, 146, 2}, {"EXIT", 850, 202, 2},
};

bool StandsOut(uint32_t rgb, int channel) {
  bool stands = true;
  for (int other = 0; other < 3; ++other) {
    stands = stands && (other == channel || Channel(rgb, channel) > Channel(rgb, other) + 20);
  }
  return stands;
}

std::string WrongLine(const char* what, uint32_t rgb) {
  char line[80];
  std::snprintf(line, sizeof line, "%s shows 0x%06x\n", what, rgb);
  return line;
}

// The probes whose channel does not stand out by more than 20, each with the colour shown.
template <size_t N>
std::string WrongProbes(const CZanPicture& shot, const Probe (&probes)[N]) {
  std::string wrong;
  for (const Probe& probe : probes) {
    const uint32_t rgb = ContentCaptureTest::WorkRgb(shot, probe.x, probe.y);
    if (!StandsOut(rgb, probe.channel)) {
      wrong += WrongLine(probe.what, rgb);
    }
  }
  return wrong;
}

bool ContentCaptureTest::ReachTitle(CProgramRun& run, std::string* window, CZanPicture* shot) {
  if (!ReachedLogo()) {
    ADD_FAILURE() << run.Output();
    return false;
  }
  *window = FindGameWindow(m_Server.Display(), kStartMs);
  if (window->empty()) {
    ADD_FAILURE() << run.Output();
    return false;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  // Without a window manager a click gives the window the focus; the click also skips the logo.
  Xdotool({"mousemove", "--window", *window, "5", "5", "click", "1"});
  // The column buttons fade in one after the other once the title has landed.
  std::string wrong;
  CProgramRun::WaitFor(
      [&] { return Capture(*window, shot) && (wrong = WrongProbes(*shot, kTitleProbes)).empty(); },
      kStartMs);
  EXPECT_EQ(wrong, "");
  return wrong.empty();
}

TEST_F(ContentCaptureTest, TheTitleShowsItsButtonsAndItsDialogsFindEveryItem) {
  CProgramRun run = Start();
  std::string window;
  CZanPicture shot;
  ASSERT_TRUE(ReachTitle(run, &window, &shot));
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


// Where the layout file puts a HUD item at rest on the 4:3 screen, anchored as the layout manager
// anchors it.
LayoutPoint LayoutOnPoint(const char* type) {
  const std::string text = CProgramRun::ReadText(std::string(ZAN_SOURCE_DIR) +
                                                 "/content/main/GAME/IMAGES/LAYOUT/LAYOUT.znf");
  CZanInfo info;
  EXPECT_TRUE(info.ParseText(text.data(), static_cast<int32_t>(text.size()), nullptr));
  LayoutPlacement placement;
  ReadLayoutPlacement(info, type, &placement);
  const RECT visible{0, 0, 1024, 768};
  return AnchorLayoutPoint(placement.nNormReference, placement.nNormOnX, placement.nNormOnY,
                           &visible);
}

// Each channel within 30: shaded art of one colour.
bool Like(uint32_t rgb, uint32_t wanted) {
  for (int channel = 0; channel < 3; ++channel) {
    if (std::abs(Channel(rgb, channel) - Channel(wanted, channel)) > 30) {
      return false;
    }
  }
  return true;
}

// The middle of the pixels of about a colour in a capture (window pixels); false without one.
bool FindColour(const CZanPicture& shot, uint32_t wanted, POINT* middle) {
  LONG left = 1 << 20;
  LONG top = 1 << 20;
  LONG right = -1;
  LONG bottom = -1;
  for (LONG y = 0; y < static_cast<LONG>(shot.GetHeight()); y += 2) {
    for (LONG x = 0; x < static_cast<LONG>(shot.GetWidth()); x += 2) {
      if (Like(xvfbwin::ScreenRgb(shot, x, y), wanted)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  *middle = POINT{(left + right) / 2, (top + bottom) / 2};
  return right >= 0;
}

bool Grey(uint32_t rgb) {
  const int high = std::max({Channel(rgb, 0), Channel(rgb, 1), Channel(rgb, 2)});
  const int low = std::min({Channel(rgb, 0), Channel(rgb, 1), Channel(rgb, 2)});
  return high - low <= 24 && high >= 0x40;
}

// Bright and of a colour: a tinted hull, not the dark sky, its grey discs or its white stars.
bool Coloured(uint32_t rgb) {
  const int high = std::max({Channel(rgb, 0), Channel(rgb, 1), Channel(rgb, 2)});
  const int low = std::min({Channel(rgb, 0), Channel(rgb, 1), Channel(rgb, 2)});
  return high >= 0x60 && high - low >= 40;
}

// What of the first level does not show: the score panel at its layout point (its blue), the
// grey belt along the line the pieces ride on, the docked ship's tinted hull (each look has its
// own colour) across the middle of the screen, where every ship docks.
std::string WrongPlay(const CZanPicture& shot) {
  std::string wrong;
  const LayoutPoint score = LayoutOnPoint("ScoreLevel");
  int blue = 0;
  for (const POINT at : {POINT{0, 0}, POINT{-6, 0}, POINT{6, 0}, POINT{0, -6}, POINT{0, 6}}) {
    blue += StandsOut(ContentCaptureTest::WorkRgb(shot, score.x + at.x, score.y + at.y), 2) ? 1 : 0;
  }
  if (blue < 3) {
    wrong += WrongLine("ScoreLevel", ContentCaptureTest::WorkRgb(shot, score.x, score.y));
  }
  const int beltY = static_cast<int>(CPieceBeltMgr::kSpawnY);
  int grey = 0;
  for (int x = 100; x <= 900; x += 100) {
    grey += Grey(ContentCaptureTest::WorkRgb(shot, x, beltY)) ? 1 : 0;
  }
  if (grey < 4) {
    wrong += WrongLine("belt", ContentCaptureTest::WorkRgb(shot, 512, beltY));
  }
  int hull = 0;
  for (int x = 150; x < 874; ++x) {
    hull += Coloured(ContentCaptureTest::WorkRgb(shot, x, 384)) ? 1 : 0;
  }
  if (hull < 20) {
    wrong += WrongLine("ship", ContentCaptureTest::WorkRgb(shot, 512, 384));
  }
  return wrong;
}

// The first Delivery level reached as a player reaches it: PLAY, NEW DELIVERY, the tablet's pages
// and the tween's START button, found by its colour (0x208040) wherever the layout puts it.
TEST_F(ContentCaptureTest, TheFirstLevelShowsItsHudBeltAndDockedShip) {
  CProgramRun run = Start();
  std::string window;
  CZanPicture shot;
  ASSERT_TRUE(ReachTitle(run, &window, &shot));
  Click(window, WindowPoint(shot, 880, 660));
  // NEW DELIVERY is clicked once the mode dialog stands over the title: its place shows a colour
  // of its own, unchanged for a while, however slowly the machine draws the dialog's entry.
  const uint32_t titleRgb = WorkRgb(shot, 676, 556);
  uint32_t seenRgb = titleRgb;
  auto seenSince = std::chrono::steady_clock::now();
  ASSERT_TRUE(CProgramRun::WaitFor(
      [&] {
        if (!Capture(window, &shot)) {
          return false;
        }
        const uint32_t rgb = WorkRgb(shot, 676, 556);
        const auto now = std::chrono::steady_clock::now();
        if (rgb != seenRgb) {
          seenRgb = rgb;
          seenSince = now;
        }
        return rgb != titleRgb && now - seenSince >= std::chrono::milliseconds(1500);
      },
      kStartMs))
      << "the mode dialog did not open";
  Click(window, WindowPoint(shot, 676, 556));
  // The play screen comes in a window of its own. START slides in: it is clicked once it stands
  // still, and again while the tween still shows it.
  POINT last{-1, -1};
  // The tablet's next-page arrow sits 5 left of and 235 below the tablet's centre.
  const LayoutPoint tablet = LayoutOnPoint("TweenTablet");
  const int nextPageX = tablet.x - 5;
  const int nextPageY = tablet.y + 235;
  std::string wrong;
  CProgramRun::WaitFor(
      [&] {
        window = FindGameWindow(m_Server.Display(), 5000);
        if (!Capture(window, &shot)) {
          return false;
        }
        if ((wrong = WrongPlay(shot)).empty()) {
          return true;
        }
        POINT start{};
        if (!FindColour(shot, 0x208040, &start)) {
          // On the first level START comes with the tablet's last page: turn the pages.
          Click(window, WindowPoint(shot, nextPageX, nextPageY));
        } else if (start.x == last.x && start.y == last.y) {
          Click(window, start);
        }
        last = start;
        return false;
      },
      kStartMs);
  EXPECT_EQ(wrong, "");
  EndRun(run);
  EXPECT_EQ(MissingLines(), "");
}

}  // namespace
