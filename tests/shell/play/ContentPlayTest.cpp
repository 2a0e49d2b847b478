#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/game/ZanGameWnd.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/common/GameplayGlobals.h"
#include "platform/audio/DsTestHooks.h"
#include "platform/gfx/GfxNullBackend.h"
#include "platform/win32/Clock.h"
#include "platform/win32/EmbeddedResources.h"
#include "platform/win32/ScriptedInput.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"
#include "shell/game/GameApp.h"
#include "shell/common/GameCommands.h"
#include "shell/common/GameGlobals.h"
#include "shell/ProgramRun.h"
#include "shell/play/LevelPlayer.h"
#include "shell/play/PlayState.h"
#include "shell/startup/StartupSequence.h"
#include "shell/state/StateMgr.h"
#include "shell/state/StateTable.h"
#include "shell/users/UserProfiles.h"
#include "support/RezFixtures.h"
#include "support/SteppingClock.h"

namespace {

namespace fs = std::filesystem;

// Every frame of the real art costs, so the game runs at 30 frames a second and the scripted
// player takes a piece every 20 frames (0.66 s) rather than its usual 1.5 s.
constexpr uint32_t kFrameMs = 33;
constexpr int32_t kPlayerPeriod = 20;

// The whole game in this process as the program starts it: its own manager and screens over the
// main archive the build packed beside the program, on the null backends, with the missing-item
// report on and its log in a scratch folder; frames are kFrameMs of a fake clock.
class ContentGame {
public:
  ContentGame() {
    g_sExePath = fs::path(ZAN_PROGRAM_PATH).parent_path().string() + "/";
    g_sUserDataPath = m_Folder.Path() + "/";
    g_sIniFile = m_Folder.Write(
        "VirezaduVuvuziv.ini",
        std::string("[Internal]\r\nEnableLogging=1\r\nReportMissingItems=1\r\n"
                    "[Display]\r\nFullScreen=0\r\n"));
    // The start waits for its first screen's time to pass while it draws: the clock steps
    // until the game is up.
    ResetWindowLayerForTests(EWinBackend::Null);
    GfxResetForTests();
    ZanAudioSetBackend(ZanAudioBackend::Manual);
    m_Clock.SetNowMs(100000);
    SetActiveClock(&m_Clock);
    RegisterGameAccelerators();
    g_nWindowWidth = 1024;
    g_nWindowHeight = 768;
    m_bStarted = g_GameApp.InitFromArgs(GetModuleHandleA(nullptr), kGameTitle, kGameResName, "",
                                        0x135, 1024, 768);
    g_hWnd = g_GameApp.GetWnd() != nullptr ? g_GameApp.GetWnd()->GetHwnd() : nullptr;
    m_Clock.SetStepping(false);
  }
  ContentGame(const ContentGame&) = delete;
  ContentGame& operator=(const ContentGame&) = delete;
  // The program's own way out: the window closed, the loop run to its end, the exit steps.
  ~ContentGame() {
    if (m_bStarted) {
      PostMessageA(g_hWnd, WM_CLOSE, 0, 0);
      for (int i = 0; i < 100 && g_GameApp.RunPass(g_hWnd); ++i) {
        Advance();
      }
    }
    g_GameApp.Term();
    RunExitSteps();
    ResetWindowLayerForTests();
    GfxResetForTests();
    ZanAudioResetForTests();
    ResetClockForTests();
    ResetGameGlobalsForTests();
  }

  bool Started() const { return m_bStarted; }
  // Outside the play screen the screens change through transitions that wait for their time
  // while they draw: there the clock steps at every reading.
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
      Advance();
      m_Clock.SetStepping(g_pPlayState == nullptr);
      g_GameApp.RunPass(g_hWnd);
      m_Clock.SetStepping(false);
    }
  }
  // Frames until the state is current; false after the limit.
  bool RunUntilState(int32_t state, int maxFrames) {
    for (int i = 0; i < maxFrames && GetCurrentStateId() != state; ++i) {
      RunFrames(1);
    }
    return GetCurrentStateId() == state;
  }
  void Click(int x, int y) {
    ScriptMouseMove(x, y);
    ScriptClick(EMouseButton::Left, x, y);
  }
  void MouseMove(int x, int y) { ScriptMouseMove(x, y); }
  // A command through the window's procedure; a screen change waits for its transition while it
  // draws, so the clock steps meanwhile.
  void Send(int32_t id) {
    m_Clock.SetStepping(true);
    SendMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(id), 0);
    m_Clock.SetStepping(false);
  }
  std::string Log() const {
    for (const auto& entry : fs::directory_iterator(m_Folder.Path())) {
      if (entry.path().extension() == ".log") {
        std::ifstream in(entry.path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      }
    }
    return {};
  }
private:
  void Advance() { m_Clock.SetNowMs(m_Clock.MonotonicMs() + kFrameMs); }

  rezfix::TempFolder m_Folder;
  CSteppingClock m_Clock;
  bool m_bStarted = false;
};

struct ModeCase {
  const char* name;
  int32_t mode;
};

void PrintTo(const ModeCase& mode, std::ostream* out) { *out << mode.name; }

class ContentPlayTest : public ::testing::TestWithParam<ModeCase> {};

// Level 1 of a mode from the title, played by the scripted player, who takes real pieces off
// the belt and places them into the real ship's hold, until the next level's tween.
TEST_P(ContentPlayTest, LevelOnePlaysToThePassWithEveryItemFound) {
  ContentGame game;
  ASSERT_TRUE(game.Started()) << game.Log();
  // A click skips the logo.
  ASSERT_TRUE(game.RunUntilState(kStateLogo, 200)) << game.Log();
  game.RunFrames(60);
  game.Click(5, 5);
  ASSERT_TRUE(game.RunUntilState(kStateTitle, 2000)) << game.Log();
  game.RunFrames(120);
  // The tips of a new profile wait for a click that the scripted player does not give.
  g_CurrentUser.DisableTips = 1;
  g_PlayMode = GetParam().mode;
  g_StartLevel = 1;
  g_CurrentLevel = 1;
  game.Send(kCmdPlayAgain);
  ASSERT_NE(g_pPlayState, nullptr) << game.Log();
  game.RunFrames(60);
  const std::vector<int32_t> passed =
      PlayFromTween(game, 40000, SimPlayer(false, true, kPlayerPeriod));
  std::string text;
  for (const int32_t sub : passed) {
    text += std::to_string(sub) + " ";
  }
  EXPECT_EQ(g_CurrentLevel, 2) << text;
  ASSERT_NE(g_pPlayState, nullptr);
  EXPECT_EQ(g_pPlayState->Fields().subState, kPlaySubStateLevelTween) << text;
  EXPECT_EQ(g_bLevelFailed, 0);
  EXPECT_EQ(MissingItemLines(game.Log()), "");
}

INSTANTIATE_TEST_SUITE_P(Modes, ContentPlayTest,
                         ::testing::Values(ModeCase{"Delivery", kPlayModeDelivery},
                                           ModeCase{"Relax", kPlayModeRelax}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
