/*
 * Starts the shell on a small archive made on the spot and checks how the screen changes to the
 * title frame. The window size picks the path: at 1280x800 the view differs from the work area and
 * a transition runs, at 640x480 they are equal and a fade from black follows. The last test takes
 * the first path through the cargo editor's Init.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/rez/ZanRezMgr.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/frame/ZanDisplayTransitions.h"
#include "shell/KelShellTest.h"
#include "shell/cargo/CargoState.h"
#include "shell/title/WidescreenTitleFrame.h"

namespace {

// The library on an archive with back frames of the wide layout's size.
class WidescreenTitleFrameTest : public KelShellTest {
protected:
  void Start(int width, int height) {
    const auto frames = m_Dir / "archive" / "WIDESCREEN" / "FRAMES";
    std::filesystem::create_directories(frames);
    // Built once and kept for later tests in the same process.
    static const std::string s_Frame = PngFile(1424, 800);
    WriteFile((frames / "BLACK.png").string(), s_Frame);
    WriteFile((frames / "TITLE.png").string(), s_Frame);
    ASSERT_TRUE(g_RezMgr.Open((m_Dir / "archive").string().c_str()));
    SizeWindow(width, height);
    ASSERT_TRUE(StartKel(true));
  }

  // The shell is freed while the archive is still open, the reverse of the order in Start.
  void TearDown() override {
    FreeKel();
    g_RezMgr.Term();
    ZanDisplayResetTransitionsForTests();
    KelShellTest::TearDown();
  }
};

TEST_F(WidescreenTitleFrameTest, AShownWideFrameFadesOutAndInOverTheSnapshot) {
  Start(1280, 800);
  CZanDisplayRenderViewFrame* frame = KelViewFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_FALSE(frame->GetLayout().viewEqualsWork);
  ASSERT_TRUE(StartWidescreenTitleFrame());
  EXPECT_TRUE(IsTitleTransitionRunning());
  EXPECT_TRUE(KelViewFrame()->m_bTransitionActive);
  EXPECT_TRUE(KelViewFrame()->IsDrawing()) << "left drawing for the new screen";
  EXPECT_FALSE(g_bTransitionSnapshotTaken) << "the transition took the snapshot";
  // StartWidescreenTitleFrame leaves drawing open, so it is closed here before the transition is
  // waited out.
  KelViewFrame()->EndDrawing();
  ZanDisplayWaitTransition();
  EXPECT_FALSE(KelViewFrame()->m_bTransitionActive);
}

TEST_F(WidescreenTitleFrameTest, WithoutOneTheScreenFadesToBlack) {
  Start(640, 480);
  ASSERT_TRUE(KelViewFrame()->GetLayout().viewEqualsWork);
  ASSERT_TRUE(StartWidescreenTitleFrame());
  EXPECT_FALSE(IsTitleTransitionRunning());
  EXPECT_FALSE(KelViewFrame()->m_bTransitionActive);
  EXPECT_TRUE(KelViewFrame()->IsDrawing());
  // Each call advances the fade, and after the one that returns false drawing has ended.
  while (ZanDisplayFadeFromBlackStep()) {
  }
  EXPECT_FALSE(KelViewFrame()->IsDrawing());
}

TEST_F(WidescreenTitleFrameTest, TheCargoEditorEntersThroughIt) {
  Start(1280, 800);
  CCargoState editor;
  ASSERT_TRUE(editor.Init(84, 0, 0, 0));
  // Still true after the wait inside Init, so this does not follow m_bTransitionActive.
  EXPECT_TRUE(IsTitleTransitionRunning());
  EXPECT_FALSE(KelViewFrame()->m_bTransitionActive) << "the entry waits the transition out";
  EXPECT_FALSE(KelViewFrame()->IsDrawing());
  editor.Term();
}

}  // namespace
