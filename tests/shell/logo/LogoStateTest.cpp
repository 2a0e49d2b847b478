/*
 * Runs the two logo screens frame by frame and checks their phases, sprites, input and the state
 * change they ask for. The first logo advances with g_dwFrameTime, fixed at 16 ms, and the second
 * with the fake clock. At the end of its time a screen posts a change command to the window's
 * queue, which the tests read themselves, so the state stays put; a click or key changes it
 * directly. The star and ball logics are also called by hand, without the screens. Recording
 * doubles in m_Links count the calls that leave the shell.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinQueue.h"
#include "shell/KelShellTest.h"
#include "support/SteppingClock.h"
#include "shell/common/GameCommands.h"
#include "shell/logic/GameLogics.h"
#include "shell/logo/LogoLogics.h"
#include "shell/logo/LogoState.h"
#include "shell/state/StateMedia.h"
#include "shell/state/StateMgr.h"
#include "shell/state/StateTable.h"
#include "support/GameplayLinkDoubles.h"

namespace {

// The logo screens over an archive with the logo's image sets as small solid pictures, on a
// fake clock with 16 ms frames.
class LogoStateTest : public KelShellTest {
protected:
  void SetUp() override {
    KelShellTest::SetUp();
    SetActiveClock(&m_Clock);
    m_Clock.SetNowMs(5000);
    // The screens' tweens end at once unless a test runs them.
    m_Links.bTweensAtOnce = true;
    const auto root = m_Dir / "archive";
    for (const char* set : {"BALL", "STAR", "URL"}) {
      std::filesystem::create_directories(root / "LOGO/IMAGES" / set);
      // Frames 0 to 5 cover what the logic tests expect: 0 to 3 for the star and 1 to 5 for the
      // ball.
      for (int frame = 0; frame <= 5; ++frame) {
        WriteFile((root / "LOGO/IMAGES" / set / (std::to_string(frame) + ".png")).string(),
                  PngFile(4, 4));
      }
    }
    ASSERT_TRUE(g_RezMgr.Open(root.string().c_str()));
    ASSERT_TRUE(StartKel(true));
    // The sprites are created by logic name, so the table has to be registered after StartKel and
    // before a logo state is entered.
    RegisterGameLogics();
    g_dwFrameTime = 16;
  }
  static void LoadLogoImages() {
    LoadMediaFolder(EMediaKind::Images, g_RezMgr.GetRoot()->FindDir("LOGO")->FindDir("IMAGES"),
                    "LOGO");
  }
  void TearDown() override {
    g_StateMgr.Term();
    FreeKel();
    g_RezMgr.Term();
    // The active clock is a member of this fixture, so it is unhooked before the fixture is
    // destroyed.
    ResetClockForTests();
    g_dwFrameTime = 0;
    KelShellTest::TearDown();
  }
  static CLogoState* Logo() { return dynamic_cast<CLogoState*>(g_StateMgr.GetCurrentState()); }
  // The state id of the change the screen posted this frame, 0 when none.
  static int32_t PostedChange() {
    MSG msg{};
    int32_t state = 0;
    // Empties the queue of commands, so the next call sees only what was posted after this one.
    // Other commands are dropped, and if several changes wait, the last one counts.
    while (PeekMessageA(&msg, g_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      if (msg.wParam == static_cast<WPARAM>(kCmdChangeState)) {
        state = static_cast<int32_t>(msg.lParam);
      }
    }
    return state;
  }
  static bool SpriteExists(int32_t id) {
    CSprite* sprite = g_ZanKel.m_pDynamicMgr->FindSpriteById(id);
    // A sprite marked for deletion can still be found by its id, so the flag is checked as well
    // and such a sprite counts as gone.
    return sprite != nullptr && (sprite->m_dwKelFlags & CDynamic::kDeleteMe) == 0;
  }

  RecordingLinks m_Links;
  CSteppingClock m_Clock;
};

TEST_F(LogoStateTest, PhasesActOnTheFramesTheTimerGivesAndTheChangeIsPostedEveryFrame) {
  ASSERT_TRUE(g_StateMgr.ChangeState(kStateLogo, 0, 0, 0));
  EXPECT_EQ(m_Links.nLogoDederLoads, 1);
  ASSERT_NE(Logo(), nullptr);
  EXPECT_EQ(Logo()->GetNextState(), kStateTitle);
  struct Mark {
    int frame;
    int32_t phase;
  };
  // Each phase is pinned at the frame where it begins. From frame 1 to 95 there are 94 frames of
  // 16 ms, or 1504 ms, and from 319 to the first post at 569 there are 250, or 4000 ms. The mark
  // at 568 shows that phase 9 still holds on the last silent frame.
  const std::vector<Mark> marks = {{1, 2}, {94, 2}, {95, 3}, {177, 4}, {181, 5},
                                   {225, 6}, {319, 9}, {568, 9}};
  size_t next = 0;
  for (int frame = 1; frame <= 568; ++frame) {
    Logo()->Update();
    if (next < marks.size() && marks[next].frame == frame) {
      EXPECT_EQ(Logo()->GetPhase(), marks[next].phase) << "frame " << frame;
      ++next;
    }
    if (frame == 95) {
      EXPECT_TRUE(SpriteExists(101)) << "the ball comes with the drums";
    }
    if (frame == 181) {
      // The star, 102, takes the place of the ball, 101, within the same frame.
      EXPECT_TRUE(SpriteExists(102));
      EXPECT_FALSE(SpriteExists(101));
    }
    // Reading the queue after each update ties an early post to the frame that made it.
    ASSERT_EQ(PostedChange(), 0) << "frame " << frame;
  }
  EXPECT_FALSE(SpriteExists(103)) << "the web address shows only when the build asks";
  // Nothing handles the command here, so the screen stays current and has to repeat its post on
  // each update.
  for (int frame = 569; frame <= 571; ++frame) {
    Logo()->Update();
    EXPECT_EQ(PostedChange(), kStateTitle) << "frame " << frame;
  }
  // One update for each of the 568 silent frames and the 3 posting ones.
  EXPECT_EQ(m_Links.nDederUpdates, 571);
  g_StateMgr.Term();
  EXPECT_EQ(m_Links.nDederClears, 1);
}

TEST_F(LogoStateTest, AClickOrSpaceLeavesAtOnceForTheSecondLogoWhenTheBuildAsks) {
  g_BuildParams.bDoLogo2 = true;
  struct Input {
    const char* name;
    bool click;
    WPARAM key;
    bool leaves;
  };
  // Return is taken like the others but does not leave, so a true result alone does not mean that
  // the state changed.
  for (const Input& input : {Input{"click", true, 0, true}, Input{"space", false, VK_SPACE, true},
                             Input{"escape", false, VK_ESCAPE, true},
                             Input{"return", false, VK_RETURN, false}}) {
    ASSERT_TRUE(g_StateMgr.ChangeState(kStateLogo, 0, 0, 0)) << input.name;
    // After 100 updates the screen is in phase 3, which lasts from frame 95 to 176, so the input
    // arrives well before the logo would end by itself.
    for (int frame = 0; frame < 100; ++frame) {
      Logo()->Update();
    }
    ASSERT_EQ(Logo()->GetPhase(), 3) << "the drum phase";
    CZanGameState* logo = g_StateMgr.GetCurrentState();
    const bool taken = input.click ? logo->OnLButtonDown(0, 10, 10) : logo->OnKeyDown(input.key, 0);
    EXPECT_TRUE(taken) << input.name;
    // The state is already the new one when the handler returns; no posted command is involved.
    EXPECT_EQ(GetCurrentStateId(), input.leaves ? kStateLogo2 : kStateLogo) << input.name;
  }
}

TEST_F(LogoStateTest, TheSecondLogoPostsTheTitleAfter2200Ms) {
  ASSERT_TRUE(g_StateMgr.ChangeState(kStateLogo2, 0, 0, 0));
  CZanGameState* logo2 = g_StateMgr.GetCurrentState();
  m_Clock.SetStepping(false);
  logo2->Update();
  EXPECT_EQ(PostedChange(), 0);
  // Two updates at 16 ms a frame could not add up to 2200 ms, so this wait has to be measured on
  // the clock.
  m_Clock.Advance(2200);
  logo2->Update();
  EXPECT_EQ(PostedChange(), kStateTitle);
  EXPECT_TRUE(logo2->OnKeyDown(VK_RETURN, 0));
  EXPECT_EQ(GetCurrentStateId(), kStateLogo2) << "other keys do nothing";
}

TEST_F(LogoStateTest, TheWebAddressFadesInWhenTheBuildAsks) {
  g_BuildParams.bDoZandrexLogoUrl = true;
  ASSERT_TRUE(g_StateMgr.ChangeState(kStateLogo, 0, 0, 0));
  // Phase 6 begins at frame 225, and one more update is run before the address is looked for.
  for (int frame = 0; frame < 226; ++frame) {
    Logo()->Update();
  }
  CSprite* url = g_ZanKel.m_pDynamicMgr->FindSpriteById(103);
  ASSERT_NE(url, nullptr);
  EXPECT_EQ(url->m_nX, 512);
  EXPECT_EQ(url->m_nY, 516);
  EXPECT_EQ(m_Links.fadeInDurations, std::vector<uint32_t>{1100});
  EXPECT_EQ(url->m_pLogic->m_nState, 15);
}

TEST_F(LogoStateTest, TheStarFlickersThroughItsCycleEverSlower) {
  LoadLogoImages();
  CSprite* star = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName("LogoStarLogic", 102, 0, 0, 0);
  ASSERT_NE(star, nullptr);
  // The first call only sets the star up, moving it from 0, 0 to its place. The flicker is read
  // from the calls after it.
  LogoStarLogic(star);
  EXPECT_EQ(star->m_nX, 392);
  EXPECT_EQ(star->m_nY, 285);
  std::vector<int32_t> frames;
  std::vector<uint32_t> waits;
  for (int call = 0; call < 5; ++call) {
    LogoStarLogic(star);
    frames.push_back(star->m_nFrame);
    waits.push_back(star->m_pLogic->m_nDelay);
  }
  // The cycle has four steps, 2, 1, 3, 0, and the fifth call starts it again. The delay does not
  // restart with it but goes on growing by one per call.
  EXPECT_EQ(frames, (std::vector<int32_t>{2, 1, 3, 0, 2}));
  EXPECT_EQ(waits, (std::vector<uint32_t>{1, 2, 3, 4, 5}));
}

TEST_F(LogoStateTest, TheBallNeverShowsTheSameFrameTwiceInARowOftenAndWaits20Ms) {
  LoadLogoImages();
  CSprite* ball = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName("LogoBallLogic", 101, 0, 0, 0);
  ASSERT_NE(ball, nullptr);
  // The first call shows frame 5, which the later calls must not pick again: they stay within 1 to
  // 4 and set the same delay of 20 each time.
  LogoBallLogic(ball);
  EXPECT_EQ(ball->m_nFrame, 5);
  for (int call = 0; call < 50; ++call) {
    LogoBallLogic(ball);
    EXPECT_GE(ball->m_nFrame, 1);
    EXPECT_LE(ball->m_nFrame, 4);
    EXPECT_EQ(ball->m_pLogic->m_nDelay, 20u);
  }
}

}  // namespace
