/*
 * Tests the loading screen's progress bar from the image count down to the drawn pixels. A count
 * becomes a percentage of 1770 images, the percentage becomes the bar's right edge, and the
 * callback that the library runs during loading redraws the bar on the background page. The
 * fixture builds a small archive on disk and a fake clock, then enters the loading state through
 * the state manager. The image count outlives a single state, so it is reset before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/kel/PageMgr.h"
#include "app/kel/ZanKel.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezMgr.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/tex/ZanTex.h"
#include "platform/win32/WinQueue.h"
#include "shell/KelShellTest.h"
#include "support/SteppingClock.h"
#include "shell/game/GameMgr.h"
#include "shell/logo/LoadingBar.h"
#include "shell/logo/LoadingState.h"
#include "shell/state/StateMedia.h"
#include "shell/state/StateMgr.h"
#include "shell/state/StateTable.h"

namespace {

struct BarCase {
  int64_t count;
  int32_t right;
};

TEST(LoadingBarTest, ImageCountsToTheBarsRightEdge) {
  // The percentage is cut to a whole number: 17 * 100 / 1770 gives 0 and leaves the bar at 606,
  // while 18 gives 1 and moves it to 609. 885 is exactly 50 %. 2000 would be 112 %, but the edge
  // stops at 974 as for 1770.
  for (const BarCase& c : {BarCase{0, 606}, BarCase{17, 606}, BarCase{18, 609},
                           BarCase{885, 791}, BarCase{1753, 972}, BarCase{1770, 974},
                           BarCase{2000, 974}}) {
    EXPECT_EQ(LoadingBarRight(LoadingPercent(c.count)), c.right) << c.count;
  }
  EXPECT_EQ(LoadingBarRight(-5), 606);
  // The quotient is about 62 billion and does not fit the 32-bit result, so the expected value is
  // narrowed in the same way. A product taken in 32 bits would have lost its upper part before the
  // division.
  EXPECT_EQ(LoadingPercent(int64_t{1} << 40), static_cast<int32_t>((int64_t{1} << 40) * 100 / 1770))
      << "the product is taken in 64 bits";
}

// The loading screen over a window on the null backends, on a fake clock.
class LoadingStateTest : public KelShellTest {
protected:
  void SetUp() override {
    KelShellTest::SetUp();
    SetActiveClock(&m_Clock);
    m_Clock.SetNowMs(1000);
    ResetLoadingProgressForTests();
    const auto root = m_Dir / "archive";
    std::filesystem::create_directories(root / "GAME/IMAGES/DOT");
    for (int frame = 1; frame <= 3; ++frame) {
      WriteFile((root / ("GAME/IMAGES/DOT/" + std::to_string(frame) + ".png")).string(),
                PngFile(4, 4));
    }
    ASSERT_TRUE(g_RezMgr.Open(root.string().c_str()));
    ASSERT_TRUE(StartKel(true));
  }
  void TearDown() override {
    // The state ends while the library and the archive are still up, and the clock is reset before
    // the fixture's m_Clock goes away.
    g_StateMgr.Term();
    FreeKel();
    g_RezMgr.Term();
    ResetLoadingProgressForTests();
    ResetClockForTests();
    KelShellTest::TearDown();
  }
  static CZanTex* Background() { return g_ZanKel.m_pPageMgr->m_pPage2->GetTex(); }
  // The mask drops the top byte, so only the colour is compared. Row 720 crosses the bar, which
  // makes one pixel per x enough to find its right end.
  static bool BarAt(int x) { return (Background()->GetPixel(x, 720) & 0xFFFFFF) == 0x00DC0F; }
  static uint64_t Presents() { return KelViewFrame()->GetPresentCount(); }
  static void Callbacks(int n) {
    for (int i = 0; i < n; ++i) {
      LoadingImageCallback(&g_ZanKel);
    }
  }

  CSteppingClock m_Clock;
};

TEST_F(LoadingStateTest, TheBarGrowsWithTheCountAndRedrawsAtMostEvery50Ms) {
  ASSERT_TRUE(g_StateMgr.ChangeState(kStateLoading, 0, 0, 0));
  // From here time moves only through Advance, which lets hundreds of callbacks fall on the same
  // millisecond.
  m_Clock.SetStepping(false);
  EXPECT_NE(g_ZanKel.m_dwFlags & CZanKel::kFlagProgressPerImage, 0u);
  EXPECT_EQ(g_ZanKel.m_pfnLoadProgress, &LoadingImageCallback);
  const uint64_t start = Presents();
  Callbacks(17);
  EXPECT_EQ(Presents(), start) << "0 % is not above the first percentage seen";
  Callbacks(1);
  EXPECT_EQ(Presents(), start + 1);
  EXPECT_TRUE(BarAt(609));
  EXPECT_FALSE(BarAt(610));
  // This brings the count to 885, or 50 %, but no time has passed since the last redraw, so the
  // bar still ends at 609.
  Callbacks(867);
  EXPECT_EQ(Presents(), start + 1) << "no redraw inside 50 ms";
  EXPECT_FALSE(BarAt(791));
  m_Clock.Advance(50);
  // Call 886 is still 50 %. It draws only because the calls held back by the time limit did not
  // count that percentage as shown.
  Callbacks(1);
  EXPECT_EQ(GetLoadedImageCount(), 886);
  EXPECT_EQ(Presents(), start + 2);
  EXPECT_TRUE(BarAt(791));
  EXPECT_FALSE(BarAt(792));
  EXPECT_NE(Background()->GetPixel(900, 720) & 0xFFFFFF, 0x00DC0Fu);
}

TEST_F(LoadingStateTest, EveryCommandIsTakenAndDoesNothing) {
  ASSERT_TRUE(g_StateMgr.ChangeState(kStateLoading, 0, 0, 0));
  CZanGameState* state = g_StateMgr.GetCurrentState();
  for (int32_t command : {40002, 40003, 40037, 40240, 53000}) {
    EXPECT_TRUE(state->OnCommand(0, command, 1)) << command;
  }
  EXPECT_EQ(GetCurrentStateId(), kStateLoading);
}

TEST_F(LoadingStateTest, LoadingImagesDrivesTheBarAndTheEndDropsClicksAndFillsIt) {
  ASSERT_TRUE(g_StateMgr.ChangeState(kStateLoading, 0, 0, 0));
  EXPECT_EQ(LoadMediaFolder(EMediaKind::Images, g_RezMgr.GetRoot()->FindDir("GAME_IMAGES"), "GAME"),
            1);
  // Three pictures and the two folders IMAGES and DOT make five calls.
  EXPECT_EQ(GetLoadedImageCount(), 5) << "the library calls once per image and once per folder";
  // Three kinds of message wait in the queue when the state ends. The click and the key must be
  // gone afterwards, while the command must survive.
  PostMessageA(g_hWnd, WM_LBUTTONDOWN, 0, 0);
  PostMessageA(g_hWnd, WM_KEYDOWN, 0x20, 0);
  PostMessageA(g_hWnd, WM_COMMAND, 40010, 0);
  // Both pauses run inside ChangeState, so the time is taken right around it.
  const uint64_t clockBefore = timeGetTime();
  ASSERT_TRUE(g_StateMgr.ChangeState(kStateLogo, 0, 0, 0));
  EXPECT_GE(timeGetTime() - clockBefore, 200u) << "two 100 ms pauses";
  EXPECT_EQ(g_StateMgr.GetPrevStateId(), kStateLoading);
  EXPECT_EQ(GetCurrentStateId(), kStateLogo);
  MSG msg{};
  EXPECT_FALSE(PeekMessageA(&msg, g_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
  EXPECT_FALSE(PeekMessageA(&msg, g_hWnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  EXPECT_TRUE(PeekMessageA(&msg, g_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
      << "other messages stay";
  // Five calls are 0 %, so a bar at 974 can only come from the state's end and not from the count.
  EXPECT_TRUE(BarAt(974)) << "the end draws the full bar";
  // With callback and flag cleared, images loaded later no longer draw a bar over other screens.
  EXPECT_EQ(g_ZanKel.m_pfnLoadProgress, nullptr);
  EXPECT_EQ(g_ZanKel.m_dwFlags & CZanKel::kFlagProgressPerImage, 0u);
}

}  // namespace
