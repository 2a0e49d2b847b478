/*
 * Runs the application on the SDL backend, once against an X server started for the test and once
 * to see a termination signal close the window. In the first test the frames drive the session
 * themselves: Update calls Step, Step runs xdotool, and the resulting input comes back through the
 * window into the shared event list, which Step reads to decide when to go on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>

#include "ZanGameAppTestSupport.h"
#include "platform/win32/Clock.h"
#include "platform/win32/WinCursor.h"
#include "support/XvfbServer.h"

namespace {

// Searching backwards from position 0 can match only at the start, so this is a prefix test:
// "lbuttondown" finds "lbuttondown 320 240".
bool Saw(const std::vector<std::string>& events, const std::string& prefix) {
  return std::any_of(events.begin(), events.end(),
                     [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
}

// Drives the real X server from inside the frames: a click, then a key, then Alt+F4, each once
// the previous one has arrived; gives up (quits) after a time limit so the test cannot hang.
class CXvfbDriverMgr : public CRecordingMgr {
public:
  using CRecordingMgr::CRecordingMgr;

  int Update() override {
    CRecordingMgr::Update();
    Sleep(2);
    const auto now = std::chrono::steady_clock::now();
    if (now - m_Start > std::chrono::seconds(30)) {
      // Quit ends the loop; the test then sees OnExit, which a window close never calls.
      GetApp()->Quit(0, 0);
      return 1;
    }
    // Steps are at least 200 ms apart, which gives the input time to arrive while frames go on
    // running.
    if (now - m_LastStep < std::chrono::milliseconds(200)) {
      return 1;
    }
    m_LastStep = now;
    Step();
    return 1;
  }

private:
  void Step() {
    if (m_nStage == 0) {
      // The centre of the 640 by 480 client area. xdotool wants screen coordinates, so the point
      // is converted, and the window must report it back as 320 240.
      POINT p{320, 240};
      ClientToScreen(GetWnd()->GetHwnd(), &p);
      CXvfbServer::RunBounded({"xdotool", "mousemove", std::to_string(p.x), std::to_string(p.y),
                               "click", "1"},
                              5000);
      m_nStage = 1;
    } else if (m_nStage == 1 && Saw(m_Events, "lbuttondown")) {
      CXvfbServer::RunBounded({"xdotool", "key", "a"}, 5000);
      m_nStage = 2;
    } else if (m_nStage == 2 && Saw(m_Events, "keydown 65")) {
      CXvfbServer::RunBounded({"xdotool", "key", "alt+F4"}, 5000);
      // No branch handles stage 3, so from here the frames just run until the close or the time
      // limit ends the loop.
      m_nStage = 3;
    } else if (m_nStage == 1 && m_nFrames % 50 == 0) {
      m_nStage = 0;  // the window may not have been mapped yet: click again
    }
  }

  int m_nStage = 0;
  std::chrono::steady_clock::time_point m_Start = std::chrono::steady_clock::now();
  // Initialised from m_Start, so it must stay declared after it; the first step then comes 200 ms
  // after construction.
  std::chrono::steady_clock::time_point m_LastStep = m_Start;
};

class CXvfbApp : public CTestApp {
public:
  CZanGameMgr* NewMgr() override {
    m_bMgrDeleted = false;
    return new CXvfbDriverMgr(&m_bMgrDeleted, &m_Events);
  }
};

TEST(ZanGameAppXvfbTest, ClickKeyAndCloseThroughARealXServer) {
  if (!CXvfbServer::HasProgram("Xvfb") || !CXvfbServer::HasProgram("xdotool")) {
    GTEST_SKIP() << "Xvfb or xdotool is not installed";
  }
  CXvfbServer server;
  std::string why;
  ASSERT_TRUE(server.Start(&why)) << why;
  // The server must be running and selected for SDL before the window layer is reset to the SDL
  // backend below.
  server.UseForSdl();
  ResetClockForTests();
  ResetWindowLayerForTests(EWinBackend::Sdl);

  char instance = 0;
  CXvfbApp app;
  ASSERT_TRUE(app.InitFromArgs(reinterpret_cast<HINSTANCE>(&instance), "Xvfb run", "XvfbRun", "",
                               0x135, 640, 480));
  EXPECT_NE(GetNativeWindowOf(app.GetWnd()->GetHwnd()), nullptr);
  EXPECT_TRUE(app.IsActive()) << "showing the window activates it without a window manager";
  EXPECT_EQ(app.Run(), 1);
  EXPECT_TRUE(app.m_bMgrDeleted) << "the close went through WM_DESTROY";
  EXPECT_EQ(app.m_nExits, 0) << "closed by the window, not by Quit";
  EXPECT_TRUE(Saw(app.m_Events, "lbuttondown 320 240"));
  EXPECT_TRUE(Saw(app.m_Events, "keydown 65"));
  app.Term();
  ResetWindowLayerForTests();
}

TEST(ZanGameAppSignalTest, TerminationRequestClosesTheWindow) {
  ResetClockForTests();
  ResetWindowLayerForTests(EWinBackend::Sdl);
  char instance = 0;
  CTestApp app;
  ASSERT_TRUE(app.InitFromArgs(reinterpret_cast<HINSTANCE>(&instance), "Signal", "SignalRun", "",
                               0x135, 320, 200));
  // Raised before Run, so the request is already waiting when the loop starts.
  raise(SIGTERM);
  EXPECT_EQ(app.Run(), 1);
  EXPECT_TRUE(app.m_bMgrDeleted);
  app.Term();
  ResetWindowLayerForTests();
}

}  // namespace
