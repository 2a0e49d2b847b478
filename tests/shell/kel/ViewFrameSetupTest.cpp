/*
 * Checks how the shell sets up the view frame that the sprite library draws through.
 * SetupScreenMgrInit builds a set-up from the window size, the full-screen size and the options;
 * StartKel applies it, and ReapplyFrameSetup, OnDisplayChange and SetWidescreenFrame may replace
 * it later. The frame keeps the applied set-up in m_pInit, so tests compare that pointer to tell a
 * new layout from an unchanged one. Modes and device faults have to be arranged before the call
 * that meets them, and loops call FreeKel before starting again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/kel/ZanKel.h"
#include "app/sound/ZanDirectSoundMgr.h"
#include "foundation/rez/ZanRezMgr.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/frame/ZanDisplayRenderViewFrameInit.h"
#include "graphics/text/ZanText.h"
#include "shell/KelShellTest.h"
#include "shell/settings/GameSettings.h"

namespace {

// An empty optional counts as different, so false alone does not tell a missing rectangle from a
// wrong one.
bool SameRect(const std::optional<RECT>& rect, const RECT& expected) {
  return rect.has_value() && rect->left == expected.left && rect->top == expected.top &&
         rect->right == expected.right && rect->bottom == expected.bottom;
}

void UseDisplayMode(UINT width, UINT height) {
  GfxSetNullDisplayMode(D3DDISPLAYMODE{width, height, 60, D3DFMT_X8R8G8B8});
}

class ViewFrameSetupTest : public KelShellTest {
protected:
  CZanDisplayRenderViewFrame& Frame() { return *KelViewFrame(); }
  // Reads m_pInit anew on each call, so after a new layout it gives the new set-up.
  const CZanDisplayRenderViewFrameInit& Kept() { return *KelViewFrame()->m_pInit; }
};

TEST_F(ViewFrameSetupTest, TheSetUpPlacesTheWorkAreaInTheBackFrameUnlessFourByThreeIsForced) {
  struct Case {
    const char* name;
    bool forced;
    bool customWindow;
    bool fullScreen;
    int32_t desktopWidth;
    bool rects;
    bool keepArea;
    int32_t outputWidth;
  };
  // The keep area is set only for a window on the 1920 desktop with no size asked for. Forcing 4:3
  // drops the placement rectangles as well, while the work size stays 1024 by 768 throughout.
  const Case cases[] = {
      {"windowed on a large desktop", false, false, false, 1920, true, true, 800},
      {"windowed on a 1024 desktop", false, false, false, 1024, true, false, 800},
      {"windowed at a size asked for", false, true, false, 1920, true, false, 800},
      {"full screen", false, false, true, 1920, true, false, 1920},
      {"forced 4:3", true, false, false, 1920, false, false, 800},
  };
  g_nWindowWidth = 800;
  g_nWindowHeight = 600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_Options.bForceAspect4By3 = c.forced;
    g_bCustomWindowSize = c.customWindow;
    g_nFullScreenWidth = c.desktopWidth;
    g_nFullScreenHeight = 1080;
    CZanDisplayRenderViewFrameInit init;
    SetupScreenMgrInit(&init, c.fullScreen);
    EXPECT_EQ(init.m_nWorkSizeX, 1024);
    EXPECT_EQ(init.m_nWorkSizeY, 768);
    EXPECT_EQ(init.m_nOutputSizeX, c.outputWidth);
    EXPECT_EQ(SameRect(init.m_MaxArea, kFrameRect), c.rects);
    EXPECT_EQ(SameRect(init.m_WorkPlacement, kWorkRect), c.rects);
    EXPECT_EQ(SameRect(init.m_KeepArea, kFrameRect), c.keepArea);
    // SameRect is also false for a wrong rectangle, so this makes sure that none is set where none
    // is expected.
    EXPECT_EQ(init.m_KeepArea.has_value(), c.keepArea);
  }
}

TEST_F(ViewFrameSetupTest, InitKelStartsTheRootOnTheWideFrame) {
  UseDisplayMode(1920, 1080);
  SizeWindow(1024, 768);
  ASSERT_TRUE(StartKel(true));
  EXPECT_TRUE(IsKelUp());
  EXPECT_TRUE(IsKelWindowed());
  EXPECT_EQ(g_pZanDisplayMgr, KelDisplayMgr());
  ASSERT_TRUE(Frame().IsInit());
  EXPECT_TRUE(SameRect(Kept().m_MaxArea, kFrameRect));
  EXPECT_TRUE(SameRect(Kept().m_WorkPlacement, kWorkRect));
  EXPECT_TRUE(SameRect(Kept().m_KeepArea, kFrameRect));
  EXPECT_EQ(Frame().GetOutputWidth(), 1024);
  // The window is 1024 wide, so 1920 can only come from the display mode set above.
  EXPECT_EQ(g_nFullScreenWidth, 1920) << "the display manager's mode";
  EXPECT_FALSE(g_Options.bForceAspect4By3);
  EXPECT_EQ(KelDisplayMgr()->m_pText, g_pZanText);
  EXPECT_NE(KelDisplayMgr()->m_pRez, nullptr);
  EXPECT_NE(Log().find("KEL has been successfully initialized."), std::string::npos);
  FreeKel();
  EXPECT_FALSE(IsKelUp());
  EXPECT_EQ(g_pZanDisplayMgr, nullptr);
}

TEST_F(ViewFrameSetupTest, AWideDeviceThatFailsFallsBackToFourByThreeOnce) {
  SizeWindow(1280, 800);
  // Only the first CreateDevice fails, so the wide start is lost and the 4:3 retry succeeds. The
  // window then shrinks from 1280 to 800 * 4 / 3, cut to 1066.
  GfxInjectFault("CreateDevice", E_FAIL, 1);
  ASSERT_TRUE(StartKel(true));
  EXPECT_TRUE(g_Options.bForceAspect4By3);
  EXPECT_EQ(g_nWindowWidth, 1066);
  EXPECT_EQ(g_nWindowHeight, 800);
  EXPECT_TRUE(g_bWindowSizedOnce);
  RECT client{};
  GetClientRect(g_hWnd, &client);
  EXPECT_EQ(client.right - client.left, 1066) << "the window was given its 4:3 size";
  EXPECT_EQ(Frame().GetOutputWidth(), 1066);
  // The 4:3 set-up has neither placement rectangles nor a back frame.
  EXPECT_FALSE(Kept().m_MaxArea.has_value());
  EXPECT_EQ(Kept().m_pBackFrame, nullptr);
}

TEST_F(ViewFrameSetupTest, WithFourByThreeForcedTheCentreMapsToTheMiddle) {
  // A window of 600 by 1000 is held to 600 by 450; its centre 300, 225 scales to 300 * 1024 / 600
  // = 512 and 225 * 768 / 450 = 384.
  for (const auto& [w, h] : {std::pair{1280, 800}, std::pair{640, 480}, std::pair{600, 1000}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    g_Options.bForceAspect4By3 = true;
    // Cleared in each round so that the new size is fitted to 4:3 again, not treated as already
    // done.
    g_bWindowSizedOnce = false;
    SizeWindow(w, h);
    ASSERT_TRUE(StartKel(true));
    int32_t x = Frame().GetOutputWidth() / 2;
    int32_t y = Frame().GetOutputHeight() / 2;
    EXPECT_TRUE(g_GameMgr.TransformPoint(x, y));
    EXPECT_EQ(x, 512);
    EXPECT_EQ(y, 384);
    FreeKel();
  }
}

TEST_F(ViewFrameSetupTest, NoDeviceAtAllEndsTheStartWithTheGraphicsMessage) {
  // Two faults use up both the wide try and the 4:3 retry. The user must still see one message
  // box, not one for each try.
  GfxInjectFault("CreateDevice", E_FAIL, 2);
  EXPECT_FALSE(StartKel(true));
  EXPECT_FALSE(IsKelUp());
  EXPECT_EQ(g_pZanDisplayMgr, nullptr);
  EXPECT_NE(Log().find("ERROR - Can't initialize ZanDisplayMgr must be a DX9 problem!"),
            std::string::npos);
  EXPECT_EQ(GetMessageBoxCount(), 1);
}

TEST_F(ViewFrameSetupTest, ReapplyLaysTheFrameOutOnlyWhenItsSetUpChanged) {
  SizeWindow(1024, 768);
  ASSERT_TRUE(StartKel(true));
  // Held only for comparison: the same address after the first reapply means that nothing was laid
  // out again.
  const CZanDisplayRenderViewFrameInit* kept = KelViewFrame()->m_pInit.get();
  EXPECT_TRUE(ReapplyFrameSetup());
  EXPECT_EQ(KelViewFrame()->m_pInit.get(), kept) << "the same set-up is not applied again";
  SizeWindow(800, 600);
  EXPECT_TRUE(ReapplyFrameSetup());
  EXPECT_EQ(Frame().GetOutputWidth(), 800);
  EXPECT_EQ(Frame().GetOutputHeight(), 600);
}

TEST_F(ViewFrameSetupTest, AFullScreenDisplayChangeActsOnlyWhenTheDisplayTurned) {
  ASSERT_TRUE(StartKel(false));
  ASSERT_FALSE(IsKelWindowed());
  g_GameMgr.OnDisplayChange();
  EXPECT_NE(Log().find("when display has not rotated, doing nothing."), std::string::npos);
  // Taller than wide, so the display now counts as turned; the call before this one kept the old
  // shape and did nothing.
  UseDisplayMode(768, 1024);
  g_GameMgr.OnDisplayChange();
  EXPECT_NE(Log().find("Rotated FullScreen Done."), std::string::npos);
  EXPECT_TRUE(g_bFullScreenPortrait);
  g_bDisplayChanging = true;
  // Earlier calls already logged this name, so the search starts at the old end of the log.
  const size_t before = Log().size();
  g_GameMgr.OnDisplayChange();
  EXPECT_EQ(Log().find("OnDisplayChange", before), std::string::npos)
      << "nothing during a mode change";
}

TEST_F(ViewFrameSetupTest, DetailFollowsTheCharacterSettingsAndOnePassIsSetUp) {
  ASSERT_TRUE(StartKel(true));
  struct Case {
    bool eyeDeder;
    bool disable3D;
    int32_t detail;
  };
  // The detail is 1000 only with the first setting on and the second off; either of the other
  // cases gives 0.
  for (const Case& c : {Case{true, false, 1000}, Case{true, true, 0}, Case{false, false, 0}}) {
    SetUpKelDetail(c.eyeDeder, c.disable3D);
    EXPECT_EQ(g_ZanKel.m_nDetailLevel, c.detail) << c.eyeDeder << c.disable3D;
  }
  ASSERT_EQ(g_ZanKel.m_nRenderPassCount, 1);
  const KelRenderPass* pass = g_ZanKel.GetRenderPass(0);
  ASSERT_NE(pass, nullptr);
  EXPECT_TRUE(pass->m_bEnabled);
  // The pass is enabled but starts out with no sprites in it.
  EXPECT_EQ(pass->m_nSpriteCount, 0);
  EXPECT_TRUE(pass->m_bSaveDeviceState);
  EXPECT_TRUE(pass->m_bDisableOnFailure);
}

TEST_F(ViewFrameSetupTest, FrequencyControlGoesOffWhenTheSettingsSaySo) {
  // The library is started afresh for each value, because the setting is checked on the sound
  // manager that this start creates.
  for (const bool disable : {false, true}) {
    g_Options.bDisableFreqControl = disable;
    ASSERT_TRUE(StartKel(true));
    ASSERT_NE(g_ZanKel.m_pDirectSoundMgr, nullptr);
    EXPECT_EQ(g_ZanKel.m_pDirectSoundMgr->GetNoFrequencyControl(), disable);
    FreeKel();
  }
  EXPECT_NE(Log().find("Sound Device Name is "), std::string::npos);
  EXPECT_NE(Log().find("Frequency control is disabled."), std::string::npos);
}

// An archive folder with back frames of two sizes, and the library started on it.
class WidescreenFrameTest : public ViewFrameSetupTest {
protected:
  void SetUp() override {
    ViewFrameSetupTest::SetUp();
    const auto frames = m_Dir / "archive" / "WIDESCREEN" / "FRAMES";
    std::filesystem::create_directories(frames);
    // Static, so the images are encoded once for all tests of this class. Two frames share a size
    // and the third is wider, which decides between a swap and a new layout.
    static const std::string s_Same = PngFile(1024, 800);
    static const std::string s_Wide = PngFile(1100, 800);
    WriteFile((frames / "BLACK.png").string(), s_Same);
    WriteFile((frames / "TITLE.png").string(), s_Same);
    WriteFile((frames / "WIDE.png").string(), s_Wide);
    // Opened before the start, because StartKel already loads the black frame from it. A file such
    // as WIDESCREEN/FRAMES/TITLE.png is asked for as WIDESCREEN_FRAMES_TITLE.
    ASSERT_TRUE(g_RezMgr.Open((m_Dir / "archive").string().c_str()));
    ASSERT_TRUE(StartKel(true));
  }
  // The library goes before the archive its frame was loaded from.
  void TearDown() override {
    FreeKel();
    g_RezMgr.Term();
    ViewFrameSetupTest::TearDown();
  }
};

TEST_F(WidescreenFrameTest, TheStartShowsTheBlackFrameAndASameSizedOneGoesInInPlace) {
  ASSERT_NE(g_WidescreenFrame, nullptr);
  EXPECT_EQ(Kept().m_pBackFrame, g_WidescreenFrame);
  EXPECT_EQ(Frame().GetBackFrameWidth(), 1024);
  // The address of the set-up in use; it stays the same when only the picture inside is exchanged.
  const CZanDisplayRenderViewFrameInit* kept = &Kept();
  const CZanTex* black = g_WidescreenFrame;
  ASSERT_TRUE(SetWidescreenFrame("WIDESCREEN_FRAMES_TITLE"));
  EXPECT_NE(g_WidescreenFrame, black);
  EXPECT_EQ(&Kept(), kept) << "swapped without a new layout";
  EXPECT_EQ(Kept().m_pBackFrame, g_WidescreenFrame);
  EXPECT_TRUE(ReapplyFrameSetup());
  EXPECT_EQ(&Kept(), kept) << "the kept set-up still matches";
}

TEST_F(WidescreenFrameTest, AnotherSizeLaysTheFrameOutAgainAndAMissingOneChangesNothing) {
  // At 1100 against 1024 the width differs, so the frame has to be laid out again.
  ASSERT_TRUE(SetWidescreenFrame("WIDESCREEN_FRAMES_WIDE"));
  EXPECT_EQ(Frame().GetBackFrameWidth(), 1100);
  EXPECT_EQ(Kept().m_pBackFrame, g_WidescreenFrame);
  const CZanTex* wide = g_WidescreenFrame;
  EXPECT_FALSE(SetWidescreenFrame("WIDESCREEN_FRAMES_NONE"));
  EXPECT_EQ(g_WidescreenFrame, wide);
  bool swapped = true;
  // A null name drops the current frame. The result is true although nothing was swapped in, so
  // the kept set-up loses its back frame only with the reapply below.
  EXPECT_TRUE(LoadWidescreenFrame(nullptr, false, &swapped));
  EXPECT_FALSE(swapped);
  EXPECT_EQ(g_WidescreenFrame, nullptr);
  ASSERT_TRUE(ReapplyFrameSetup());
  EXPECT_EQ(Kept().m_pBackFrame, nullptr);
}

TEST_F(WidescreenFrameTest, WithFourByThreeForcedFramesAreNotLoaded) {
  // Set after the start, so the black frame is already in use. The call then reports success but
  // loads nothing, and the 1024 frame stays.
  g_Options.bForceAspect4By3 = true;
  const CZanTex* before = g_WidescreenFrame;
  EXPECT_TRUE(SetWidescreenFrame("WIDESCREEN_FRAMES_WIDE"));
  EXPECT_EQ(g_WidescreenFrame, before);
  EXPECT_EQ(Frame().GetBackFrameWidth(), 1024);
}

}  // namespace
