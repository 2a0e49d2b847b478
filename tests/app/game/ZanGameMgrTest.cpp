/*
 * Checks how the base manager binds to a window, paces its frames, counts frames per second and
 * answers input. The fixture creates a whole application just to get a window with a handle, then
 * binds a second, plain manager to that window and calls it directly, without the application's
 * loop. Time moves only through the fake clock, so the expected times are exact.
 */
#include <gtest/gtest.h>

#include "ZanGameAppTestSupport.h"

namespace {

class ZanGameMgrTest : public ZanGameAppFixture {
protected:
  void SetUp() override {
    ZanGameAppFixture::SetUp();
    ASSERT_TRUE(m_App.InitFromArgs(Instance(), "T", "Pacing", "", 0x135, 320, 200));
    ASSERT_TRUE(m_Mgr.Init(m_App.GetWnd(), ""));
  }
  void TearDown() override {
    m_App.Term();
    ZanGameAppFixture::TearDown();
  }

  CTestApp m_App;
  CZanGameMgr m_Mgr;
};

TEST_F(ZanGameMgrTest, InitBindsAndStartsTheClock) {
  EXPECT_TRUE(m_Mgr.IsInitialized());
  EXPECT_EQ(m_Mgr.GetApp(), &m_App);
  EXPECT_EQ(m_Mgr.GetFrameCap(), 0u);
  EXPECT_EQ(m_Mgr.GetLastUpdateTime(), 50000u);
  EXPECT_EQ(m_Mgr.GetLastFrameEnd(), 0u);
  CZanGameMgr unbound;
  EXPECT_FALSE(unbound.Init(nullptr, ""));
  // This window was never created, so it has no handle for Init to bind to.
  CZanGameWnd noHandle;
  EXPECT_FALSE(unbound.Init(&noHandle, ""));
  EXPECT_FALSE(unbound.IsInitialized());
}

TEST_F(ZanGameMgrTest, PacingTable) {
  struct Frame {
    uint32_t gapBefore;  // ms the clock moves before Update
    uint32_t delta;
    uint32_t frameEnd;   // offset from the start time
    int sleeps;
    int spins;
  };
  struct Case {
    const char* name;
    uint32_t cap;
    bool sleep;
    std::vector<Frame> frames;
  };
  // With a minimum of 16 ms, the second frame of the sleeping case starts at 5 + 3 = 8, sleeps the
  // remaining 13 and ends at 21. The third starts at once, has a delta of 21 - 8 = 13 and ends at
  // 37. Busy-waiting goes on until more than 16 ms have passed since 5, so it ends at 22 after 14
  // spins of 1 ms.
  const Case cases[] = {
      {"first frame never waits", 60, true, {{5, 5, 5, 0, 0}}},
      {"short frame sleeps the rest",
       60,
       true,
       {{5, 5, 5, 0, 0}, {3, 3, 21, 1, 0}, {0, 13, 21 + 16, 1, 0}}},
      {"short frame busy-waits past the rest", 60, false, {{5, 5, 5, 0, 0}, {3, 3, 22, 0, 14}}},
      {"long gap clamps the delta", 60, true, {{5, 5, 5, 0, 0}, {350, 100, 355, 0, 0}}},
      {"cap 0 never waits", 0, false, {{5, 5, 5, 0, 0}, {1, 1, 6, 0, 0}, {1, 1, 7, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock is set back before Init because Init takes its start time from it.
    m_Clock.SetNowMs(50000);
    ASSERT_TRUE(m_Mgr.Init(m_App.GetWnd(), ""));
    m_Mgr.SetFrameCap(c.cap);
    m_Mgr.SetMinFrameTime(16);
    m_Mgr.SetSleep(c.sleep);
    for (size_t i = 0; i < c.frames.size(); ++i) {
      SCOPED_TRACE(i);
      const Frame& f = c.frames[i];
      // Cleared for each frame, so the table holds the waits of one frame and not a running total.
      m_Clock.m_nSleeps = 0;
      m_Clock.m_nSpins = 0;
      m_Clock.Advance(f.gapBefore);
      EXPECT_EQ(m_Mgr.Update(), 1);
      EXPECT_EQ(m_Mgr.GetFrameDelta(), f.delta);
      EXPECT_EQ(m_Mgr.GetLastFrameEnd(), 50000 + f.frameEnd);
      EXPECT_EQ(m_Clock.m_nSleeps, f.sleeps);
      EXPECT_EQ(m_Clock.m_nSpins, f.spins);
    }
  }
}

TEST_F(ZanGameMgrTest, FramesPerSecondChangesOncePerSecond) {
  // Nine frames reach 900 ms, short of a full second, so the rate is still 0. The tenth completes
  // the second and gives 10, which stays through the next 500 ms.
  for (int i = 0; i < 9; ++i) {
    m_Clock.Advance(100);
    m_Mgr.Update();
    EXPECT_EQ(m_Mgr.GetFps(), 0u);
  }
  m_Clock.Advance(100);
  m_Mgr.Update();
  EXPECT_EQ(m_Mgr.GetFps(), 10u);
  m_Clock.Advance(500);
  m_Mgr.Update();
  EXPECT_EQ(m_Mgr.GetFps(), 10u);
}

TEST_F(ZanGameMgrTest, BaseInputIsUnhandledAndPointsStay) {
  EXPECT_FALSE(m_Mgr.OnKeyDown('A', 0));
  EXPECT_FALSE(m_Mgr.OnLButtonDown(0, 1, 2));
  EXPECT_EQ(m_Mgr.UpdateInactive(), 0);
  int32_t x = 12;
  int32_t y = 34;
  EXPECT_TRUE(m_Mgr.TransformPoint(x, y));
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 34);
  m_Mgr.Term();
  EXPECT_FALSE(m_Mgr.IsInitialized());
}

}  // namespace
