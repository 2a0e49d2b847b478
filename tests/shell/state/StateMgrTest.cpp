/*
 * Exercises the state factory and the behaviour that game states share through their base class:
 * loading and unloading media, backgrounds, presenting a frame and the FPS strip. The factory test
 * needs no library, while the others run on a fixture that writes a small LOGO archive to disk,
 * opens it and starts the sprite library. They drive a state through Init, Render and Term and
 * look at the result in the library's managers, the present count or the recorded device calls.
 * Several free the library midway to see how the code behaves without it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "foundation/rez/ZanRezMgr.h"
#include "app/kel/AniMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/PageMgr.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/tex/ZanTex.h"
#include "platform/win32/ScriptedInput.h"
#include "platform/win32/VirtualKeys.h"
#include "shell/KelShellTest.h"
#include "shell/cargo/CargoState.h"
#include "shell/dialogs/DialogDestState.h"
#include "shell/dialogs/DialogGenericState.h"
#include "shell/dialogs/DialogHelpState.h"
#include "shell/dialogs/DialogInGameMenuState.h"
#include "shell/dialogs/DialogModeState.h"
#include "shell/dialogs/DialogQuitState.h"
#include "shell/dialogs/DialogTipState.h"
#include "shell/email/DialogEmailCaptureState.h"
#include "shell/email/DialogTellFriendState.h"
#include "shell/logo/LoadingState.h"
#include "shell/logo/LogoState.h"
#include "shell/options/DialogOptionsState.h"
#include "shell/patch/PatchState.h"
#include "shell/play/PlayState.h"
#include "shell/scoresscreen/ScoresState.h"
#include "shell/title/TitleState.h"
#include "shell/users/DialogUserListState.h"
#include "shell/users/DialogUserNameState.h"
#include "shell/state/BaseState.h"
#include "shell/state/FpsOverlay.h"
#include "shell/state/StateMgr.h"
#include "shell/state/StateTable.h"
#include "contentwriters/AniWriter.h"
#include "support/ScopedGlobal.h"
#include "support/WavWriter.h"

namespace {

struct FactoryCase {
  int32_t id;
  const char* name;
  const std::type_info* built;  // the class the factory makes; null when it makes none
};

// Every id of the state table and a few outside it: the name, and the class the factory makes.
TEST(StateFactoryTest, IdsToNamesAndClasses) {
  // Three kinds of row: an id with a name and a class, an id with a name but no class (such as 19
  // or 80), and an id the table does not know, which is named "Unknown". A new state needs its row
  // here.
  const FactoryCase cases[] = {
      {1, "LOGO", &typeid(CLogoState)},
      {2, "LOGO2", &typeid(CLogo2State)},
      {3, "TITLE", &typeid(CTitleState)},
      {4, "PLAY", &typeid(CPlayState)},
      {18, "LOADING", &typeid(CLoadingState)},
      {19, "ENDLESS", nullptr},
      {20, "SCORES", &typeid(CScoresState)},
      {54, "DIALOGS_INGAMEMENU", &typeid(CDialogInGameMenuState)},
      {55, "DIALOGS_GENERIC", &typeid(CDialogGenericState)},
      {58, "DIALOGS_EMAILCAPTURE", &typeid(CDialogEmailCaptureState)},
      {59, "DIALOGS_TELLFRIEND", &typeid(CDialogTellFriendState)},
      {60, "DIALOGS_QUIT", &typeid(CDialogQuitState)},
      {61, "DIALOGS_OPTIONS", &typeid(CDialogOptionsState)},
      {62, "DIALOGS_USERNAME", &typeid(CDialogUserNameState)},
      {63, "DIALOGS_USERLIST", &typeid(CDialogUserListState)},
      {64, "DIALOGS_HELP", &typeid(CDialogHelpState)},
      {66, "DIALOGS_CASUAL", nullptr},
      {67, "DIALOGS_TIPS", &typeid(CDialogTipState)},
      {68, "DIALOGS_DESTINATIONS", &typeid(CDialogDestState)},
      {69, "DIALOGS_MODESELECT", &typeid(CDialogModeState)},
      {80, "AWARDGIVE", nullptr},
      {81, "AWARDVIEW", nullptr},
      {82, "CAMPAIGNS", nullptr},
      {83, "LEVEL", nullptr},
      {84, "CARGO", &typeid(CCargoState)},
      {85, "PATCH", &typeid(CPatchState)},
      {5, "Unknown", nullptr},
      {56, "Unknown", nullptr},
      {86, "Unknown", nullptr},
      {-1, "Unknown", nullptr},
  };
  CStateMgr mgr;
  for (const FactoryCase& c : cases) {
    EXPECT_STREQ(GetStateNameOf(c.id), c.name) << c.id;
    // The caller owns what CreateState returns, so it is deleted at the end of each round.
    std::unique_ptr<CZanGameState> state(mgr.CreateState(c.id));
    // This has to be an ASSERT, because the lines below dereference c.built whenever a state was
    // made.
    ASSERT_EQ(state != nullptr, c.built != nullptr) << c.id;
    if (const CZanGameState* made = state.get()) {
      EXPECT_EQ(typeid(*made), *c.built) << c.id;
      EXPECT_EQ(made->GetId(), -1) << "a fresh state is not initialised";
    }
  }
  EXPECT_FALSE(mgr.ChangeState(19, 0, 0, 0)) << "a state without a class cannot be entered";
  // The refused change just before must not stop a valid one.
  EXPECT_TRUE(mgr.ChangeState(1, 0, 0, 0));
  EXPECT_EQ(mgr.GetCurrentState()->GetId(), 1);
  mgr.Term();
}

// An archive folder with the LOGO state's folder (an image set, sounds and two backgrounds),
// and the sprite library up.
class BaseStateTest : public KelShellTest {
protected:
  void SetUp() override {
    KelShellTest::SetUp();
    const auto root = m_Dir / "archive";
    // The folder decides the name the media gets in the library: IMAGES/BALL becomes LOGO_BALL,
    // SOUNDS/hit.wav becomes LOGO_HIT and ANIS/spin.ani becomes LOGO_SPIN. The Has helpers below
    // look for these names.
    for (const char* sub : {"LOGO/IMAGES/BALL", "LOGO/SOUNDS", "LOGO/ANIS", "LOGO/SCREENS"}) {
      std::filesystem::create_directories(root / sub);
    }
    WriteFile((root / "LOGO/IMAGES/BALL/1.png").string(), PngFile(4, 4));
    WriteFile((root / "LOGO/SOUNDS/hit.wav").string(),
              Bytes(ZanTestWav::Pcm16(1, 22050, {1, 2, 3, 4})));
    ZanAni::Item spin;
    spin.cmds = {ZanAni::Cmd{}};
    WriteFile((root / "LOGO/ANIS/spin.ani").string(), Bytes(ZanAni::MakeAni(spin)));
    WriteFile((root / "LOGO/SCREENS/back.png").string(), PngFile(8, 8));
    // A broken JPEG next to a good PNG of the same name shows which one is tried first. The name
    // "plain" has a PNG only.
    WriteFile((root / "LOGO/SCREENS/back.jpg").string(), "not a picture");
    WriteFile((root / "LOGO/SCREENS/plain.png").string(), PngFile(8, 8));
    ASSERT_TRUE(g_RezMgr.Open(root.string().c_str()));
    SizeWindow(640, 480);
    ASSERT_TRUE(StartKel(true));
  }
  // Runs in the reverse order of SetUp, so the archive outlives the library that loaded from it.
  void TearDown() override {
    FreeKel();
    g_RezMgr.Term();
    KelShellTest::TearDown();
  }
  // WriteFile takes its content as a string. Building it from the iterator range keeps zero bytes,
  // which a C string would cut at.
  static std::string Bytes(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
  }
  static bool HasBallSet() { return g_ZanKel.m_pImageMgr->FindImageSet("LOGO_BALL") != nullptr; }
  static bool HasSound() { return KelFindByName("LOGO_HIT", g_ZanKel.m_pSoundMgr) != nullptr; }
  static bool HasAni() { return KelFindByName("LOGO_SPIN", g_ZanKel.m_pAniMgr) != nullptr; }
  static void RemoveAllMedia() {
    g_ZanKel.m_pImageMgr->RemoveAll();
    g_ZanKel.m_pSoundMgr->RemoveByPrefix("LOGO");
    g_ZanKel.m_pAniMgr->RemoveByPrefix("LOGO");
  }
};

TEST_F(BaseStateTest, MediaLoadFollowsBitZeroOfC) {
  struct Case {
    int32_t c;
    bool loaded;
  };
  // Bit 0 of the last Init argument suppresses loading, so 1 and 3 load nothing. Bit 1 alone, the
  // value 2, makes no difference here because it concerns unloading.
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{3, false}}) {
    // Media from an earlier round may still be loaded, which would make a round that loads nothing
    // look as if it had.
    RemoveAllMedia();
    CBaseState state;
    ASSERT_TRUE(state.Init(1, 0, 0, c.c));
    // The folder is found whether or not the media is loaded.
    EXPECT_NE(state.GetFolder(), nullptr);
    EXPECT_EQ(HasBallSet(), c.loaded) << "c = " << c.c;
    EXPECT_EQ(HasSound(), c.loaded) << "c = " << c.c;
    EXPECT_EQ(HasAni(), c.loaded) << "c = " << c.c;
  }
}

TEST_F(BaseStateTest, MediaUnloadFollowsBitOneOfCWhileTheLibraryIsUp) {
  // Bit 1 of the argument keeps the media when the state ends. The round with 0 comes first and
  // removes it, so the second round also shows that Init can load it again.
  for (const auto& [c, removed] : {std::pair{0, true}, std::pair{2, false}}) {
    CBaseState state;
    ASSERT_TRUE(state.Init(1, 0, 0, c));
    // Without this check, a load that failed would pass as a removal.
    ASSERT_TRUE(HasBallSet() && HasSound() && HasAni());
    state.Term();
    EXPECT_EQ(HasBallSet(), !removed) << "c = " << c;
    EXPECT_EQ(HasSound(), !removed) << "c = " << c;
    EXPECT_EQ(HasAni(), !removed) << "c = " << c;
    EXPECT_EQ(state.GetId(), -1);
  }
}

TEST_F(BaseStateTest, BackgroundsLoadOntoTheAskedPageJpegFirst) {
  CBaseState logo;
  // The 1 skips the media; backgrounds need only the folder.
  ASSERT_TRUE(logo.Init(1, 0, 0, 1));
  EXPECT_FALSE(logo.SetBackground(std::string(56, 'a').c_str(), 1));
  EXPECT_FALSE(logo.SetBackground(nullptr, 1));
  EXPECT_FALSE(logo.SetBackground("back", 1)) << "the JPEG is tried first, and it is damaged";
  EXPECT_TRUE(logo.GetBackground().empty()) << "a failed load keeps the old name";
  // With no JPEG of this name the PNG is used. The picture is 8 wide, which the texture on page 2
  // must match.
  ASSERT_TRUE(logo.SetBackground("plain", 2));
  EXPECT_EQ(logo.GetBackground(), "plain");
  ASSERT_NE(g_ZanKel.m_pPageMgr->m_pPage2->m_pTex, nullptr);
  EXPECT_EQ(g_ZanKel.m_pPageMgr->m_pPage2->m_pTex->GetXSizeInt(), 8);
  // State 18 has no folder, so even a name that exists under LOGO cannot be loaded through it.
  CBaseState loading;
  ASSERT_TRUE(loading.Init(18, 0, 0, 0));
  EXPECT_EQ(loading.GetFolder(), nullptr);
  EXPECT_FALSE(loading.SetBackground("plain", 1));
}

TEST_F(BaseStateTest, RenderPresentsAFrameOnlyWhenTheDisplayIsSteady) {
  CBaseState logo;
  ASSERT_TRUE(logo.Init(1, 0, 0, 1));
  const uint64_t before = KelViewFrame()->GetPresentCount();
  logo.Render();
  EXPECT_EQ(KelViewFrame()->GetPresentCount(), before + 1);
  {
    // Put back to its old value when the block ends.
    const ScopedGlobal displayChanging(g_bDisplayChanging, true);
    logo.Render();
    EXPECT_EQ(KelViewFrame()->GetPresentCount(), before + 1);
  }
  FreeKel();
  // With the library gone, Render has to return without touching the display.
  logo.Render();
  EXPECT_EQ(g_pZanDisplayMgr, nullptr) << "no frame without the library";
}

// The draws one frame of a logo state sends to the device.
size_t DrawsInAFrame(CBaseState& state) {
  // Drops what earlier frames recorded, so that only this frame is counted.
  GfxNullRecords().clear();
  state.Render();
  size_t draws = 0;
  for (const ZanGfxRecord& record : GfxNullRecords()) {
    draws += record.kind == EGfxRecord::Draw ? 1 : 0;
  }
  return draws;
}

TEST_F(BaseStateTest, TheFpsStripIsDrawnOnceAFrameWhenAskedForEitherWay) {
  CBaseState logo;
  ASSERT_TRUE(logo.Init(1, 0, 0, 1));
  // The frame without the strip is the baseline. The strip adds one draw, and asking for it in
  // both ways at once must not add a second.
  const size_t plain = DrawsInAFrame(logo);
  struct Case {
    const char* name;
    bool devMode;
    bool shift;
    bool option;
    size_t extra;
  };
  const Case cases[] = {
      {"shift outside developer mode", false, true, false, 0},
      {"developer mode without shift", true, false, false, 0},
      {"developer mode and shift", true, true, false, 1},
      {"the option", false, false, true, 1},
      {"the option, developer mode and shift", true, true, true, 1},
  };
  // Given no new value, the guard only remembers the present one and restores it at the end, so
  // the loop may assign the global freely.
  const ScopedGlobal devMode(g_bDevMode);
  {
    const ScopedGlobal showFps(g_bShowFps);
    for (const Case& c : cases) {
      g_bDevMode = c.devMode;
      ScriptKey(VK_LSHIFT, c.shift);
      g_bShowFps = c.option;
      EXPECT_EQ(DrawsInAFrame(logo), plain + c.extra) << c.name;
    }
  }
  // The last row leaves shift held down, and scripted keys are not put back by the guards.
  ScriptKey(VK_LSHIFT, false);
  EXPECT_TRUE(DrawFpsOverlay(nullptr));
  logo.Term();
  FreeKel();
  EXPECT_FALSE(DrawFpsOverlay(nullptr)) << "no texture without the library";
}

}  // namespace
