#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "foundation/rez/ZanRezMgr.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"
#include "shell/ShellTestFolder.h"
#include "shell/game/EngineSeams.h"
#include "shell/state/BaseState.h"
#include "shell/state/StateMgr.h"
#include "shell/state/StateTable.h"

namespace {

struct FactoryCase {
  int32_t id;
  const char* name;
  bool built;
};

TEST(StateFactoryTest, IdsToNamesAndClasses) {
  const FactoryCase cases[] = {
      {1, "LOGO", true},         {18, "LOADING", true},        {2, "LOGO2", false},
      {3, "TITLE", false},       {4, "PLAY", false},           {19, "ENDLESS", false},
      {66, "DIALOGS_CASUAL", false}, {80, "AWARDGIVE", false}, {81, "AWARDVIEW", false},
      {82, "CAMPAIGNS", false},  {83, "LEVEL", false},         {5, "Unknown", false},
      {64, "DIALOGS_HELP", false}, {85, "PATCH", false},       {-1, "Unknown", false},
  };
  CStateMgr mgr;
  for (const FactoryCase& c : cases) {
    EXPECT_STREQ(GetStateNameOf(c.id), c.name) << c.id;
    std::unique_ptr<CZanGameState> state(mgr.CreateState(c.id));
    EXPECT_EQ(state != nullptr, c.built) << c.id;
    if (state != nullptr) {
      EXPECT_EQ(state->GetId(), -1) << "a fresh state is not initialised";
    }
  }
  EXPECT_FALSE(mgr.ChangeState(3, 0, 0, 0)) << "a state without a class cannot be entered";
  EXPECT_TRUE(mgr.ChangeState(1, 0, 0, 0));
  EXPECT_EQ(mgr.GetCurrentState()->GetId(), 1);
  mgr.Term();
}

// An archive folder with the LOGO state's folder and two of its media sub-folders.
class BaseStateTest : public ShellFolderTest {
protected:
  void SetUp() override {
    ShellFolderTest::SetUp();
    const auto root = m_Dir / "archive";
    for (const char* sub : {"LOGO/IMAGES/BALL", "LOGO/SOUNDS", "LOGO/SCREENS"}) {
      std::filesystem::create_directories(root / sub);
    }
    std::ofstream(root / "LOGO/IMAGES/BALL/1.png") << "x";
    std::ofstream(root / "LOGO/SOUNDS/hit.wav") << "x";
    std::ofstream(root / "LOGO/SCREENS/back.jpg") << "x";
    ASSERT_TRUE(g_RezMgr.Open(root.string().c_str()));
    SeamClearMediaRequests();
  }
  void TearDown() override {
    g_RezMgr.Term();
    SeamClearMediaRequests();
    ShellFolderTest::TearDown();
  }
};

TEST_F(BaseStateTest, MediaLoadFollowsBitZeroOfC) {
  struct Case {
    int32_t c;
    std::vector<std::string> requests;
  };
  const Case cases[] = {
      {0, {"load IMAGES LOGO", "load SOUNDS LOGO"}},
      {1, {}},
      {2, {"load IMAGES LOGO", "load SOUNDS LOGO"}},
      {3, {}},
  };
  for (const Case& c : cases) {
    SeamClearMediaRequests();
    CBaseState state;
    ASSERT_TRUE(state.Init(1, 0, 0, c.c));
    EXPECT_NE(state.GetFolder(), nullptr);
    EXPECT_EQ(SeamMediaRequests(), c.requests) << "c = " << c.c;
  }
}

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(BaseStateTest, MediaUnloadFollowsBitOneOfCWhileTheLibraryIsUp) {
  ResetWindowLayerForTests();
  WNDCLASSA wc{};
  wc.lpfnWndProc = &Proc;
  wc.lpszClassName = "BaseStateTest";
  RegisterClassA(&wc);
  const HWND hwnd = CreateWindowExA(0, "BaseStateTest", "t", 0, 0, 0, 64, 48, nullptr, nullptr,
                                    nullptr, nullptr);
  ASSERT_TRUE(SeamStartKel(hwnd, true, 64, 48));
  for (const auto& [c, removed] : {std::pair{1, true}, std::pair{3, false}}) {
    CBaseState state;
    ASSERT_TRUE(state.Init(1, 0, 0, c));
    SeamClearMediaRequests();
    state.Term();
    EXPECT_EQ(SeamMediaRequests(), removed ? std::vector<std::string>{"remove LOGO"}
                                           : std::vector<std::string>{})
        << "c = " << c;
    EXPECT_EQ(state.GetId(), -1);
  }
  SeamFreeKel();
  ResetWindowLayerForTests();
}

TEST_F(BaseStateTest, BackgroundNamesAreBoundedAndAStateWithoutFolderHasNone) {
  CBaseState logo;
  ASSERT_TRUE(logo.Init(1, 0, 0, 1));
  EXPECT_FALSE(logo.SetBackground(std::string(56, 'a').c_str(), 1));
  EXPECT_FALSE(logo.SetBackground(nullptr, 1));
  EXPECT_FALSE(logo.SetBackground("back", 1)) << "no page exists to take it yet";
  EXPECT_TRUE(logo.GetBackground().empty()) << "a failed load keeps the old name";
  CBaseState loading;
  ASSERT_TRUE(loading.Init(18, 0, 0, 0));
  EXPECT_EQ(loading.GetFolder(), nullptr);
  EXPECT_FALSE(loading.SetBackground("back", 1));
}

}  // namespace
