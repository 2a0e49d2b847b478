/*
 * Runs the game manager on a fake clock and a null window backend, feeding it commands, keys and
 * update passes. CBareApp creates the manager, and g_StateMgr gets a CRecordingState for every id,
 * so g_Events shows in order what reached the state. Other results are read from globals, the log
 * and the messages posted to the window. The fixture starts in state 3 with an empty event list;
 * tests that need the display call StartKel first. The two tests at the end check the 4:3
 * arithmetic without a manager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game/ZanGameApp.h"
#include "app/game/ZanGameWnd.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "foundation/info/ZanInfo.h"
#include "foundation/info/ZanLocalizedString.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/rez/ZanRezWrapRezMgr.h"
#include "foundation/string/ZanNamedVars.h"
#include "graphics/text/ZanTextRender.h"
#include "gameplay/cue/MusicPlayer.h"
#include "platform/audio/DsTestHooks.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "platform/win32/FakeClock.h"
#include "platform/win32/ScriptedInput.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinNullBackend.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinWindow.h"
#include "shell/ShellTestFolder.h"
#include "shell/kel/DisplayModes.h"
#include "shell/dialog/DialogCommands.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "shell/kel/KelRoot.h"
#include "shell/sound/KelSounds.h"
#include "shell/common/GameCommands.h"
#include "shell/game/GameMgr.h"
#include "shell/dialog/DialogBaseState.h"
#include "shell/play/PlayState.h"
#include "shell/save/SaveGameFiles.h"
#include "shell/state/BaseState.h"
#include "shell/state/StateMgr.h"
#include "support/RezFixtures.h"
#include "support/WavWriter.h"

namespace {

// Shared by all tests and filled in call order; SetUp empties it after entering state 3, so the
// entries come from the test itself.
std::vector<std::string> g_Events;
// The state claims the command with this id; at 0 the tests' commands pass on to the manager.
int32_t g_nTakenCommand = 0;

// A state that records its updates and exits, and takes one command id itself.
class CRecordingState : public CBaseState {
public:
  bool Update() override {
    g_Events.push_back("update " + std::to_string(GetId()));
    return true;
  }
  bool Exit(int32_t nextId) override {
    g_Events.push_back("exit to " + std::to_string(nextId));
    return true;
  }
  bool OnCommand(int32_t, int32_t id, LPARAM) override { return id == g_nTakenCommand; }
  bool OnScreenChange() override {
    g_Events.push_back("screen change");
    return true;
  }
  bool OnImeChar(WPARAM wParam, LPARAM) override { return Record("ime char", wParam); }
  bool OnUniChar(WPARAM wParam, LPARAM) override { return Record("unichar", wParam); }
  bool OnImeComposition(HWND, WPARAM wParam, LPARAM) override {
    return Record("composition", wParam);
  }
  bool OnImeStartComposition(HWND, WPARAM wParam, LPARAM) override {
    return Record("composition start", wParam);
  }
  bool OnImeEndComposition(HWND, WPARAM wParam, LPARAM) override {
    return Record("composition end", wParam);
  }

private:
  // Returns true so that the event counts as taken. The value is written in decimal: 0x4E2D
  // appears as "ime char 20013".
  static bool Record(const std::string& what, WPARAM wParam) {
    g_Events.push_back(what + " " + std::to_string(wParam));
    return true;
  }
};

// Ignores its arguments, so any id passed to ChangeState gives a recording state.
CZanGameState* MakeRecordingState(int32_t, int32_t, int32_t, int32_t) {
  return new CRecordingState();
}

// The manager with only the engine's attachment, so each test sets up just what it needs.
class CBareGameMgr : public CGameMgr {
public:
  // Calls the engine's Init directly, passing over the one in CGameMgr. The window handle then has
  // to be stored here, because the tests look for posted messages on g_hWnd.
  bool Init(CZanGameWnd* wnd, const char* cmdLine) override {
    if (!CZanGameMgr::Init(wnd, cmdLine)) {
      return false;
    }
    g_hWnd = wnd->GetHwnd();
    SetFrameCap(60);
    SetMinFrameTime(16);
    return true;
  }
};

// Reaches the touch start and stop of the manager.
class CTouchGameMgr : public CBareGameMgr {
public:
  using CGameMgrBase::StartTouch;
  using CGameMgrBase::StopTouch;
};

class CBareApp : public CZanGameApp {
public:
  // Makes the most derived manager, which is what allows the downcasts in Mgr() and in the touch
  // test.
  CZanGameMgr* NewMgr() override { return new CTouchGameMgr(); }
};

class GameMgrTest : public ShellFolderTest {
protected:
  void SetUp() override {
    ShellFolderTest::SetUp();
    ResetWindowLayerForTests();
    // The fake clock is in place before the app starts, so the manager's times all come from it.
    SetActiveClock(&m_Clock);
    m_Clock.SetNowMs(100000);
    g_Events.clear();
    g_nTakenCommand = 0;
    // The address of m_Token serves as an instance handle that is not null.
    ASSERT_TRUE(m_App.InitFromArgs(reinterpret_cast<HINSTANCE>(&m_Token), "Test", "GameMgrTest",
                                   "", 0x135, 640, 480));
    g_nWindowWidth = 640;
    g_nWindowHeight = 480;
    g_StateMgr.Init(&MakeRecordingState);
    ASSERT_TRUE(g_StateMgr.ChangeState(3, 0, 0, 0));
    g_Events.clear();
  }
  // The state goes first, then the sprite library, then the app. The clock is reset as well,
  // because m_Clock dies with the fixture and must not stay active.
  void TearDown() override {
    g_StateMgr.Term();
    FreeKel();
    DeleteOggDecoderObject();
    m_App.Term();
    ResetWindowLayerForTests();
    ResetClockForTests();
    ZanResetStartupGlobals();
    g_LastDialogButton = 0;
    ShellFolderTest::TearDown();
  }
  CGameMgr& Mgr() { return *static_cast<CGameMgr*>(m_App.GetMgr()); }
  // The sprite library started windowed, as the game starts it.
  bool StartKel() {
    Mgr().SetStartFullScreen(false);
    return Mgr().InitKel();
  }
  int Updates() const {
    int count = 0;
    for (const std::string& e : g_Events) {
      // Searching backwards from position 0 can only match at the start, so this tests for the
      // prefix "update".
      count += e.rfind("update", 0) == 0 ? 1 : 0;
    }
    return count;
  }
  // Passes until a frame reaches the state again.
  int PassesUntilAFrame() {
    const int before = Updates();
    for (int pass = 0; pass < 1000; ++pass) {
      Mgr().Update();
      if (Updates() > before) {
        return pass;
      }
    }
    return -1;
  }
  // Takes the message off the queue, so a later call reports only a close posted since.
  bool CloseWasPosted() {
    MSG msg{};
    return PeekMessageA(&msg, g_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE) != FALSE;
  }

  CFakeClock m_Clock;
  CBareApp m_App;
  char m_Token = 0;
};

// While Alt is held the hold-off stays at 500. After the release each pass takes off the last
// frame time: 31 passes of 16 make 496, the 32nd uses up the rest, and the next pass runs a frame.
TEST_F(GameMgrTest, AfterAltTheHoldOffCountsDownByTheLastFrame) {
  g_dwFrameTime = 16;
  ScriptKey(VK_LMENU, true);
  for (int i = 0; i < 5; ++i) {
    Mgr().Update();
  }
  EXPECT_EQ(Updates(), 0) << "no frame while Alt is held";
  EXPECT_EQ(g_nAltHoldOff, 500);
  const uint32_t clockBefore = g_dwGameTime;
  ScriptKey(VK_LMENU, false);
  EXPECT_EQ(PassesUntilAFrame(), 32);
  EXPECT_EQ(g_dwGameTime - clockBefore, g_dwFrameTime)
      << "the game clock only moved with the frame";
}

// Alt is never released here, only the focus is lost. The hold-off must still run out, or the game
// would stay frozen; whether the first pass counts is left open, hence 31 or 32.
TEST_F(GameMgrTest, LosingTheFocusWithAltDownStillEndsTheHoldOff) {
  g_dwFrameTime = 16;
  ScriptKey(VK_RMENU, true);
  Mgr().Update();
  ScriptActivate(false);
  const int passes = PassesUntilAFrame();
  EXPECT_GE(passes, 31);
  EXPECT_LE(passes, 32);
}

// The frame takes the music the player queued for unloading out of the sound table once silent.
TEST_F(GameMgrTest, AFrameUnloadsQueuedMusicOnceSilent) {
  ZanAudioSetBackend(ZanAudioBackend::Manual);
  ASSERT_TRUE(StartKel());
  const std::vector<uint8_t> wav =
      ZanTestWav::Pcm16(1, 22050, ZanTestWav::Sine(440, 22050, 2205, 3000));
  // The archive entry MUSIC/PLAY1.WAV is later found under the name MUSIC_PLAY1.
  const std::vector<uint8_t> archive =
      rezfix::Archive({{"MUSIC/PLAY1.WAV", std::string(wav.begin(), wav.end())}});
  ASSERT_TRUE(g_RezMgr.OpenFromMemory(archive.data(), archive.size()));
  g_MusicPlayer.PlayMusicTrack(0, 1);
  // Only queues the track for unloading: the sound is still in the table until the next Update.
  g_MusicPlayer.FadeOutMusicTrack(0);
  ASSERT_NE(KelFindByName("MUSIC_PLAY1", g_ZanKel.m_pSoundMgr), nullptr);
  Mgr().Update();
  EXPECT_EQ(KelFindByName("MUSIC_PLAY1", g_ZanKel.m_pSoundMgr), nullptr);
  EXPECT_EQ(g_MusicPlayer.GetQueuedCount(), 0u);
  g_MusicPlayer.SetCurrentTrack(0);
  // The library and the archive are closed while the local buffer with the archive's bytes still
  // exists.
  FreeKel();
  g_RezMgr.Term();
  ZanAudioResetForTests();
}

// The clock jumps by 350, but the frame time stops at 100, so one long stall moves the game on by
// no more than that.
TEST_F(GameMgrTest, ALongFrameAdvancesTheGameClockBy100) {
  Mgr().Update();
  const uint32_t before = g_dwGameTime;
  m_Clock.Advance(350);
  Mgr().Update();
  EXPECT_EQ(g_dwFrameTime, 100u);
  EXPECT_EQ(g_dwGameTime - before, 100u);
}

// Outside developer mode the key is reported as not handled. Inside it each press flips the
// freeze, so the second press lets the next pass run a frame.
TEST_F(GameMgrTest, PauseFreezesFramesOnlyInDeveloperMode) {
  EXPECT_FALSE(Mgr().OnKeyDown(VK_PAUSE, 0));
  g_bDevMode = true;
  EXPECT_TRUE(Mgr().OnKeyDown(VK_PAUSE, 0));
  for (int i = 0; i < 3; ++i) {
    Mgr().Update();
  }
  EXPECT_EQ(Updates(), 0);
  EXPECT_TRUE(Mgr().OnKeyDown(VK_PAUSE, 0));
  Mgr().Update();
  EXPECT_EQ(Updates(), 1);
}

// The old state gets its two frames and only then its exit. The list may hold more entries after
// these, so only the first three are compared.
TEST_F(GameMgrTest, TwoFramesRunBeforeTheChange) {
  ASSERT_TRUE(Mgr().OnCommand(0, kCmdPlay, 0));
  ASSERT_GE(g_Events.size(), 3u);
  EXPECT_EQ(g_Events[0], "update 3");
  EXPECT_EQ(g_Events[1], "update 3");
  EXPECT_EQ(g_Events[2], "exit to 4");
  EXPECT_EQ(GetCurrentStateId(), 4);
  g_Events.clear();
  ASSERT_TRUE(Mgr().OnCommand(0, kCmdLogo, 0));
  EXPECT_EQ(g_Events, std::vector<std::string>{"exit to 1"}) << "a plain change runs no frame";
}

// Closing needs both the Yes button and the quit question's own id. Each half is tried alone
// first; those commands are handled too, but post no close.
TEST_F(GameMgrTest, TheQuitConfirmationClosesOnlyOnYes) {
  g_LastDialogButton = 53107;
  EXPECT_TRUE(Mgr().OnCommand(0, kCmdDialogAnswered, kAnswerQuitConfirm));
  EXPECT_FALSE(CloseWasPosted());
  g_LastDialogButton = kButtonYes;
  EXPECT_TRUE(Mgr().OnCommand(0, kCmdDialogAnswered, 12345));
  EXPECT_FALSE(CloseWasPosted());
  EXPECT_TRUE(Mgr().OnCommand(0, kCmdDialogAnswered, kAnswerQuitConfirm));
  EXPECT_TRUE(CloseWasPosted());
}

// State 3 is not the play state, so the close is posted straight away.
TEST_F(GameMgrTest, QuitOutsidePlayClosesTheWindow) {
  EXPECT_TRUE(Mgr().OnCommand(0, kCmdQuit, 0));
  EXPECT_TRUE(CloseWasPosted());
  EXPECT_FALSE(Mgr().OnCommand(0, 49999, 0)) << "unknown ids are not handled";
}

// The state is offered the command first, and when it takes it the manager leaves the screen
// alone. Otherwise each command switches mode: the output takes the full-screen width, then
// returns to the window's 640.
TEST_F(GameMgrTest, AltEnterTakenByTheStateDoesNotToggle) {
  ASSERT_TRUE(StartKel());
  g_nTakenCommand = kCmdToggleScreen;
  EXPECT_TRUE(Mgr().OnCommand(0, kCmdToggleScreen, 0));
  EXPECT_TRUE(IsKelWindowed());
  g_nTakenCommand = 0;
  EXPECT_TRUE(Mgr().OnCommand(0, kCmdToggleScreen, 0));
  EXPECT_FALSE(IsKelWindowed());
  EXPECT_NE(Log().find("In Windowed Mode(?) changing to Full Screen!"), std::string::npos);
  EXPECT_EQ(KelViewFrame()->GetOutputWidth(), g_nFullScreenWidth);
  EXPECT_TRUE(Mgr().OnCommand(0, kCmdToggleScreen, 0));
  EXPECT_TRUE(IsKelWindowed());
  EXPECT_EQ(KelViewFrame()->GetOutputWidth(), 640);
  // A flag left set would make the manager ignore every later display change.
  EXPECT_FALSE(g_bDisplayChanging);
  EXPECT_FALSE(g_ZanKel.m_bBusy) << "the root's own flag is cleared with the game's";
}

// The game is already windowed, yet a desktop change goes through the whole switch to windowed
// mode again, and the output keeps the window's width.
TEST_F(GameMgrTest, ADesktopChangeLaysTheWindowOutAgain) {
  ASSERT_TRUE(StartKel());
  Mgr().OnDisplayChange();
  EXPECT_TRUE(IsKelWindowed());
  EXPECT_NE(Log().find("In Full Screen(?) changing to Windowed mode!"), std::string::npos);
  EXPECT_NE(Log().find("CGameMgr::OnDisplayChange() - Done."), std::string::npos);
  EXPECT_EQ(KelViewFrame()->GetOutputWidth(), 640);
}

TEST_F(GameMgrTest, ReapplyingTheFrameTellsTheStateOnlyOfANewLayout) {
  ASSERT_TRUE(StartKel());
  g_Events.clear();
  EXPECT_TRUE(Mgr().OnCommand(0, kCmdReapplyFrame, 0));
  EXPECT_EQ(std::count(g_Events.begin(), g_Events.end(), "screen change"), 0)
      << "the same set-up is not laid out again";
  // Window and globals change together. The set-up built from them now differs from the one in
  // use, so the frame is laid out anew and the state hears of it once.
  SetWindowPos(g_hWnd, HWND_NOTOPMOST, 0, 0, 800, 600, SWP_NOMOVE);
  g_nWindowWidth = 800;
  g_nWindowHeight = 600;
  EXPECT_TRUE(Mgr().OnCommand(0, kCmdReapplyFrame, 0));
  EXPECT_EQ(KelViewFrame()->GetOutputWidth(), 800);
  EXPECT_EQ(std::count(g_Events.begin(), g_Events.end(), "screen change"), 1);
}

// State 1 refuses both a mode change and a new size. In state 3 a width of 20 is still refused,
// while 1024 by 768 is applied to the globals and the frame.
TEST_F(GameMgrTest, TheLogoScreensRefuseModeChanges) {
  ASSERT_TRUE(StartKel());
  ASSERT_TRUE(g_StateMgr.ChangeState(1, 0, 0, 0));
  EXPECT_FALSE(Mgr().OnScreenChange());
  EXPECT_FALSE(Mgr().ChangeWindowSize(1024, 768));
  ASSERT_TRUE(g_StateMgr.ChangeState(3, 0, 0, 0));
  EXPECT_FALSE(Mgr().ChangeWindowSize(20, 768));
  EXPECT_TRUE(Mgr().ChangeWindowSize(1024, 768));
  EXPECT_EQ(g_nWindowWidth, 1024);
  EXPECT_TRUE(g_bCustomWindowSize);
  EXPECT_EQ(KelViewFrame()->GetOutputWidth(), 1024);
  EXPECT_EQ(KelViewFrame()->GetOutputHeight(), 768);
}

TEST_F(GameMgrTest, DeveloperSizeKeysPostTheResize) {
  int32_t w = 0;
  int32_t h = 0;
  ASSERT_TRUE(DeveloperWindowSize('5', &w, &h));
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 800);
  EXPECT_FALSE(DeveloperWindowSize('0', &w, &h));
  g_bDevMode = true;
  ScriptKey(VK_LSHIFT, true);
  // The size keys are pressed with left Shift and right Ctrl held, in developer mode.
  ScriptKey(VK_RCONTROL, true);
  EXPECT_TRUE(Mgr().OnKeyDown('9', 0));
  MSG msg{};
  bool resized = false;
  // Other commands may be queued too, so the queue is emptied while looking for the resize. The
  // low word of lParam holds the width, the high word the height: 1800 by 1024 for '9'.
  while (PeekMessageA(&msg, g_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    resized = resized || (msg.message == WM_COMMAND && msg.wParam == kCmdResizeWindow &&
                          LOWORD(static_cast<uintptr_t>(msg.lParam)) == 1800 &&
                          HIWORD(static_cast<uintptr_t>(msg.lParam)) == 1024);
  }
  EXPECT_TRUE(resized);
}

TEST_F(GameMgrTest, InputMethodEventsGoToTheCurrentState) {
  CZanGameMgr& mgr = Mgr();
  // Offers one event of each kind and counts those taken, so 5 means that the state took them all.
  const auto offerAll = [&mgr]() {
    int taken = 0;
    taken += mgr.OnImeChar(0x4E2D, 0) ? 1 : 0;
    taken += mgr.OnUniChar(0x00E9, 0) ? 1 : 0;
    taken += mgr.OnImeComposition(g_hWnd, 7, 0) ? 1 : 0;
    taken += mgr.OnImeStartComposition(g_hWnd, 8, 0) ? 1 : 0;
    taken += mgr.OnImeEndComposition(g_hWnd, 9, 0) ? 1 : 0;
    return taken;
  };
  EXPECT_EQ(offerAll(), 5);
  const std::vector<std::string> expected = {"ime char 20013", "unichar 233", "composition 7",
                                             "composition start 8", "composition end 9"};
  EXPECT_EQ(g_Events, expected);
  // From here the manager has no current state, and must report each event as not taken instead of
  // calling one.
  g_StateMgr.Term();
  g_Events.clear();
  EXPECT_EQ(offerAll(), 0) << "without a state nothing takes them";
  EXPECT_TRUE(g_Events.empty());
}

TEST_F(GameMgrTest, LaterTermsTakeTheShortForm) {
  // With the flag cleared, Term returns early: options are not saved, so no ini file appears, and
  // the log system stays up.
  g_bTermPending = false;
  Mgr().Term();
  EXPECT_NE(Log().find("CGameMgrBase::Term() - Exit (one-shot early return)"), std::string::npos);
  EXPECT_EQ(Log().find("Saving options"), std::string::npos);
  EXPECT_EQ(Log().find("Terminating the log system"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(g_sIniFile));
}

TEST_F(GameMgrTest, TheEngineIsHandedTheGamesStringsForItsMonitorTexts) {
  HandEngineServices();
  // The text holds {$Profit}, which is filled in from the named variables, so "$50" gives "Touch
  // bonus! $50".
  const std::string strings = "[string]\nID=ZNS_MONITOR_BONUS_TOUCH\nval=Touch bonus! {$Profit}\n";
  ASSERT_TRUE(g_GameInfo.LoadFromMemory(nullptr, static_cast<int32_t>(strings.size()),
                                        strings.c_str()));
  CZanNamedVars vars;
  vars.AddProfitString("$50");
  char text[64] = {};
  EXPECT_TRUE(GetLocalizedString("ZNS_MONITOR_BONUS_TOUCH", text, &vars, sizeof text));
  EXPECT_STREQ(text, "Touch bonus! $50");
  EXPECT_EQ(g_pZanRez, &g_RezWrap) << "text printing reads fonts through the game's archives";
  // g_GameInfo is global, so the loaded string is removed and the defaults are put back for later
  // tests.
  g_GameInfo.Clear();
  g_GameInfo.InitDefaults();
}

TEST_F(GameMgrTest, TermEndsAPlayStateThatOutlivesTheStateManager) {
  // Lives on the stack, so Term may end this state and clear g_pPlayState, but not delete it.
  CPlayState play;
  g_pPlayState = &play;
  Mgr().Term();
  EXPECT_NE(Log().find("Terminating the state manager...\nTerminating the play state...\n"),
            std::string::npos);
  EXPECT_EQ(g_pPlayState, nullptr);
}

TEST_F(GameMgrTest, TouchInputStartsOnlyWithATouchDevice) {
  // The cast holds because CBareApp::NewMgr makes this type; it is needed to reach StartTouch and
  // StopTouch.
  auto& mgr = static_cast<CTouchGameMgr&>(Mgr());
  mgr.StartTouch();
  EXPECT_EQ(g_TouchMgr, nullptr) << "without a touch device the mouse serves alone";
  GetNullWindowBackend().SetTouchDeviceCount(1);
  mgr.StartTouch();
  ASSERT_NE(g_TouchMgr, nullptr);
  mgr.StopTouch();
  EXPECT_EQ(g_TouchMgr, nullptr);
  EXPECT_NE(Log().find("Terminating the touch manager..."), std::string::npos);
}

TEST_F(GameMgrTest, AResumeThatFailsSetsTheSaveAside) {
  ASSERT_TRUE(StartKel());
  ASSERT_TRUE(AddUser("Ann"));
  std::string path;
  ASSERT_TRUE(BuildSaveFileName(0, &path));
  // A hundred letters are no readable save. The resume counts as handled all the same, renames the
  // file to end in .bad and leaves the state alone.
  WriteFile(path, std::string(100, 'x'));
  EXPECT_TRUE(Mgr().OnCommand(0, kCmdResume, 0));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(std::filesystem::exists(path + ".bad"));
  EXPECT_EQ(GetCurrentStateId(), 3) << "the screen stays where it was";
  WriteFile(path, std::string(100, 'y'));
  EXPECT_TRUE(Mgr().OnCommand(0, kCmdLoadError, 0));
  EXPECT_FALSE(std::filesystem::exists(path)) << "the load-error command still deletes";
}

// Results are cut to whole pixels: 800 * 4 / 3 is 1066.67 and becomes 1066. For 600 by 1000 the
// width stays and the height becomes 600 * 3 / 4 = 450.
TEST(FourByThreeTest, AWideWindowIsNarrowedAndATallOneShortened) {
  int32_t w = 1280;
  int32_t h = 800;
  HoldToFourByThree(&w, &h);
  EXPECT_EQ(w, 1066);
  EXPECT_EQ(h, 800);
  int32_t tw = 600;
  int32_t th = 1000;
  HoldToFourByThree(&tw, &th);
  EXPECT_EQ(th, 450);
}

TEST(FourByThreeTest, WindowPointsScaleIntoTheViewAndLoseTheWorkOrigin) {
  struct Case {
    FrameScaling scaling;
    int32_t x, y, workX, workY;
  };
  // A point is multiplied by the first size, divided by the second, and then loses the origin. 533
  // * 1024 / 1066 is 512; 479 * 768 / 480 is 766.4, cut to 766; 0 less 21 is -21. With an output
  // width of 0 the point stays as it was, origin included.
  const Case cases[] = {
      {{1024, 768, 1066, 800, 0, 0}, 533, 400, 512, 384},
      {{1024, 768, 640, 480, 0, 0}, 0, 479, 0, 766},
      {{1067, 800, 1024, 768, 21, 12}, 0, 0, -21, -12},
      {{1067, 800, 0, 768, 21, 12}, 7, 9, 7, 9},
  };
  for (const Case& c : cases) {
    int32_t x = c.x;
    int32_t y = c.y;
    MapToWorkArea(&x, &y, c.scaling);
    EXPECT_EQ(x, c.workX) << c.scaling.outputWidth;
    EXPECT_EQ(y, c.workY) << c.scaling.outputHeight;
  }
}

}  // namespace
