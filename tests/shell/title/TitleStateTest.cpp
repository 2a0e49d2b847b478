/*
 * Runs the real title state over a small archive and checks its buttons, scene, music, dialogs and
 * commands. The fixture replaces the game window with one that records sent commands, while posted
 * ones are read from the message queue, so the tests can tell the two apart. Time moves by hand: a
 * test enters the title, advances the clock and game time frame by frame, and looks at the
 * sprites, sounds and messages that result. Some rules hold once per run of the program, so title
 * flags are reset between tests but left alone when a test enters the title twice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiCtrl.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/Logic.h"
#include "app/kel/PageMgr.h"
#include "app/kel/Sound.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "app/sound/ZanDirectSoundBuffer.h"
#include "app/sound/ZanDirectSoundMgr.h"
#include "foundation/rez/ZanRezMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/cue/MusicPlayer.h"
#include "gameplay/cue/SoundState.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinQueue.h"
#include "foundation/info/ZanInfo.h"
#include "shell/dialog/DialogBaseState.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogDesc.h"
#include "shell/KelShellTest.h"
#include "shell/build/BuildParameters.h"
#include "shell/common/GameCommands.h"
#include "shell/logic/GameLogics.h"
#include "shell/settings/GameSettings.h"
#include "shell/state/StateMgr.h"
#include "shell/state/StateTable.h"
#include "shell/title/TitleButtons.h"
#include "shell/title/TitleScene.h"
#include "shell/title/TitleState.h"
#include "shell/users/UserProfiles.h"
#include "graphics/tex/ZanTex.h"
#include "support/BoxTextSystem.h"
#include "support/CueSounds.h"
#include "support/GameplayLinkDoubles.h"
#include "support/ScopedGlobal.h"
#include "support/SteppingClock.h"

namespace {

// Global because a window procedure is a plain function and cannot reach the fixture.
std::vector<std::pair<WPARAM, LPARAM>> g_SentCommands;

// Sees only commands that are sent. Posted ones stay in the queue until Posted() removes them, and
// Posted() does not dispatch, so they never arrive here.
LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    g_SentCommands.emplace_back(wParam, lParam);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

constexpr const char* kButtonSets[] = {"PLAY", "OPTIONS", "CHANGEPLAYER", "HIGHSCORES", "EXIT",
                                       "ZANDREX", "MOREGAMES", "TELLFRIEND"};

// The title over an archive of its image sets as small solid pictures, on a stepping clock,
// with a window that records the commands sent to it.
class TitleStateTest : public KelShellTest {
protected:
  void SetUp() override {
    KelShellTest::SetUp();
    SetActiveClock(&m_Clock);
    m_Clock.SetNowMs(10000);
    // The screens' tweens end at once unless a test runs them.
    m_Links.bTweensAtOnce = true;
    g_SentCommands.clear();
    // Clears what the title remembers for the whole run, so each test begins as if the program had
    // just started.
    ResetTitleForTests();
    const auto root = m_Dir / "archive";
    for (const char* set : kButtonSets) {
      WriteSet(root / "TITLE/IMAGES/BUTTONS" / set, 4, 5);
    }
    for (const char* set : {"LOGO/CIRCLE", "LOGO/SHIP", "LOGO/QUORVANE", "LOGO/DASTREL",
                            "WELCOMEBAR", "COPYRIGHT", "SCREENS"}) {
      WriteSet(root / "TITLE/IMAGES" / set, 3);
    }
    ASSERT_TRUE(g_RezMgr.Open(root.string().c_str()));
    ASSERT_TRUE(StartKel(true));
    m_Cues.Fill();
    RegisterGameLogics();
    WNDCLASSA wc{};
    wc.lpfnWndProc = &RecordingProc;
    wc.lpszClassName = "TitleStateTest";
    RegisterClassA(&wc);
    // The library's own window is kept aside for TearDown, and g_hWnd then names the recording
    // window. This comes after StartKel, so the library starts on the window it was given.
    m_hKelWnd = g_hWnd;
    g_hWnd = CreateWindowExA(0, "TitleStateTest", "T", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             nullptr, nullptr);
    g_dwFrameTime = 16;
    g_dwGameTime = 50000;
    g_BuildParams.bRemoveAllHighScores = false;
  }
  void TearDown() override {
    // The state goes first, while the library and archive it uses are still up. The library gets
    // its own window back before FreeKel.
    g_StateMgr.Term();
    g_TitleGui.Clear();
    DestroyWindow(g_hWnd);
    g_hWnd = m_hKelWnd;
    g_MusicPlayer.Clear();
    g_MusicPlayer.SetCurrentTrack(0);
    FreeKel();
    g_RezMgr.Term();
    ResetTitleForTests();
    ResetClockForTests();
    g_dwFrameTime = 0;
    g_dwGameTime = 0;
    g_PlayMode = 0;
    g_StartLevel = 0;
    g_LastDialogButton = 0;
    KelShellTest::TearDown();
  }
  // Odd sizes put a button's centre on a pixel.
  void WriteSet(const std::filesystem::path& folder, int frames, uint32_t size = 4) {
    std::filesystem::create_directories(folder);
    // Frames are files numbered from 0, each a square of the given size.
    for (int frame = 0; frame < frames; ++frame) {
      WriteFile((folder / (std::to_string(frame) + ".png")).string(), PngFile(size, size));
    }
  }
  // Stepping is switched off once the title is entered, so that afterwards time moves only when a
  // test advances it. A test that enters a second time turns stepping back on first.
  CZanGameState* EnterTitle() {
    EXPECT_TRUE(g_StateMgr.ChangeState(kStateTitle, 0, 0, 0));
    m_Clock.SetStepping(false);
    return g_StateMgr.GetCurrentState();
  }
  // One 16 ms frame of game and wall time.
  void Frame() {
    m_Clock.Advance(16);
    // Game time and the wall clock have to move together, since tweens, delays and fades do not
    // all read the same one.
    g_dwGameTime += 16;
    g_StateMgr.GetCurrentState()->Update();
  }
  // Commands posted since the last call, in order.
  std::vector<std::pair<WPARAM, LPARAM>> Posted() {
    std::vector<std::pair<WPARAM, LPARAM>> posted;
    MSG msg{};
    while (PeekMessageA(&msg, g_hWnd, 0, 0, PM_REMOVE)) {
      // A close message has no command, so it is written as the pair 0, -1 and can be listed in
      // the same tables as the commands.
      posted.emplace_back(msg.message == WM_CLOSE ? WPARAM{0} : msg.wParam,
                          msg.message == WM_CLOSE ? LPARAM{-1} : msg.lParam);
    }
    return posted;
  }
  static bool Shown(int32_t id) {
    // A sprite that does not exist counts as not shown, the same as a hidden one.
    CSprite* sprite = g_ZanKel.m_pDynamicMgr->FindSpriteById(id);
    return sprite != nullptr && (sprite->m_dwVisualFlags & CVisual::kHidden) == 0;
  }

  // The track of that number playing as the current one, its sound in the table, nothing
  // queued for unloading.
  CSound* PlayingMusic(const char* name, int32_t track) {
    m_Cues.Add(name);
    CSound* sound = CueSounds::Sound(name);
    g_MusicPlayer.Clear();
    g_MusicPlayer.SetCurrentTrack(track);
    sound->m_pBuffer->PlayLooped(60);
    return sound;
  }
  // Whether the sound, playing now, fades out and stops exactly ms from now.
  bool FadesOutOver(CSound* sound, uint32_t ms) {
    const bool playing = IsSoundPlaying(sound);
    Later(ms - 1);
    const bool stillPlaying = IsSoundPlaying(sound);
    Later(1);
    return playing && stillPlaying && !IsSoundPlaying(sound);
  }
  // The fade only proceeds when the sound manager is updated, so advancing the clock alone would
  // change nothing.
  void Later(uint32_t ms) {
    m_Clock.Advance(ms);
    g_ZanKel.m_pDirectSoundMgr->UpdateEffects();
  }

  RecordingLinks m_Links;
  CueSounds m_Cues;
  CSteppingClock m_Clock;
  HWND m_hKelWnd = nullptr;
};

TEST_F(TitleStateTest, TheButtonsStandWhereTheTableSaysAndWaitTheirTurn) {
  EnterTitle();
  // The link and maker buttons are off here, which leaves the five buttons of the column.
  ASSERT_EQ(g_TitleGui.GetCount(), 5);
  const std::vector<std::pair<int32_t, int32_t>> centres = {
      {24201, 909}, {40012, 919}, {40185, 919}, {40229, 919}, {40240, 919}};
  for (int i = 0; i < 5; ++i) {
    const CZanGuiCtrl* ctrl = g_TitleGui.GetAt(i);
    EXPECT_EQ(ctrl->m_nId, centres[i].first);
    EXPECT_EQ(ctrl->m_nCentreX, centres[i].second) << ctrl->m_nId;
  }
  EXPECT_TRUE(Shown(24201));
  EXPECT_FALSE(Shown(40012)) << "it shows after 2100 ms";
  EXPECT_NE(g_ZanKel.m_pDynamicMgr->FindSpriteById(40276), nullptr) << "the maker logo";
  EXPECT_NE(g_ZanKel.m_pDynamicMgr->FindSpriteById(40278), nullptr) << "the legal line";
  int pieces = 0;
  // GetNextSprite takes no argument, so the manager itself holds the position of the walk.
  // Starting another walk inside this loop would disturb it.
  for (CDynamic* d = g_ZanKel.m_pDynamicMgr->GetFirstSprite(); d != nullptr;
       d = g_ZanKel.m_pDynamicMgr->GetNextSprite()) {
    pieces += d->m_nId == kTitlePieceId ? 1 : 0;
  }
  EXPECT_EQ(pieces, 12);
}

TEST_F(TitleStateTest, AnExternalPartnerLogoThatIsNotThereLeavesNoEmptySetOrSprite) {
  // Saves the whole parameter block and restores it when the test ends.
  const ScopedGlobal buildParams(g_BuildParams);
  g_BuildParams.bDoTitleLogo2 = true;
  g_BuildParams.sExternalTitleLogo2 = "absentlogo.jpg";
  EnterTitle();
  EXPECT_EQ(g_ZanKel.m_pImageMgr->FindImageSet("TITLE_LOGO2"), nullptr);
  EXPECT_EQ(g_ZanKel.m_pDynamicMgr->FindSpriteById(97102), nullptr) << "the partner logo";
}

TEST_F(TitleStateTest, AMissingButtonSetEndsTheButtonsThereAndUpdateRetries) {
  const auto root = m_Dir / "archive";
  for (const char* missing : {"OPTIONS", "PLAY"}) {
    // The title and the archive are closed before the folder is deleted, and reopening makes the
    // archive see the change.
    g_StateMgr.Term();
    g_RezMgr.Term();
    std::filesystem::remove_all(root / "TITLE/IMAGES/BUTTONS" / missing);
    ASSERT_TRUE(g_RezMgr.Open(root.string().c_str()));
    m_Clock.SetStepping(true);
    EnterTitle();
    // Play is built first. Without OPTIONS it is the only button made, and without PLAY there is
    // none. The folder removed in the first round stays away, which does not alter the second
    // result.
    const int expected = std::string(missing) == "OPTIONS" ? 1 : 0;
    EXPECT_EQ(g_TitleGui.GetCount(), expected) << missing;
    EXPECT_EQ(g_ZanKel.m_pDynamicMgr->FindSpriteById(40278), nullptr)
        << "the rest of the procedure is skipped";
    Frame();
    EXPECT_EQ(g_TitleGui.GetCount(), expected) << "retried each frame while no control exists";
  }
}

struct CommandCase {
  const char* name;
  int32_t command;
  int32_t param;
  bool handled;
  std::vector<std::pair<WPARAM, LPARAM>> posted;
};

TEST_F(TitleStateTest, CommandsAndDialogResultsPostWhatTheTableSays) {
  // Low enough for a new delivery game to start play directly; from level 4 on it goes to the map
  // instead, as a later test shows.
  g_CurrentUser.HighestLevel = 2;
  // Results of the mode dialog arrive as 40306 and those of the message dialogs as 53000, with the
  // chosen answer in param. Some answers only post the command that opens the next dialog. Handled
  // and posted are separate: the options command is handled yet posts nothing.
  const std::vector<CommandCase> cases = {
      {"scores", 40229, 0, true, {{kCmdScores, 0}}},
      {"exit", 40240, 0, true, {{0, -1}}},
      {"delivery new", 40306, 40307, true, {{kCmdPlayAgain, 0}}},
      {"delivery resume", 40306, 40308, true, {{kCmdResume, 0}}},
      {"relax new", 40306, 40309, true, {{kCmdPlayAgain, 0}}},
      {"relax resume", 40306, 40310, true, {{kCmdResume, 0}}},
      {"full message", 53000, 40187, true, {{40185, 0}}},
      {"delete save", 53000, 40303, true, {{40302, 0}}},
      {"mode result", 40306, 40187, true, {{40185, 0}}},
      {"other result", 53000, 12345, false, {}},
      {"tell result", 40219, 0, true, {}},
      {"unknown", 40999, 0, false, {}},
      {"options", 40012, 0, true, {}},
  };
  CZanGameState* title = EnterTitle();
  // Throws away whatever entering the title posted, so that the first row sees only its own
  // messages.
  Posted();
  for (const CommandCase& c : cases) {
    EXPECT_EQ(title->OnCommand(0, c.command, c.param), c.handled) << c.name;
    EXPECT_EQ(Posted(), c.posted) << c.name;
  }
  // Both values are what the whole table leaves behind, so reordering the delivery and relax rows
  // may change them.
  EXPECT_EQ(g_PlayMode, 1);
  EXPECT_EQ(g_StartLevel, 1);
}

struct EmailCase {
  const char* name;
  bool capture;
  bool posted;
  const char* address;
  bool shown;
  std::vector<int32_t> commands;
};

std::string EmailCaseName(const testing::TestParamInfo<EmailCase>& info) {
  return info.param.name;
}

class TitleEmailTest : public TitleStateTest, public testing::WithParamInterface<EmailCase> {
protected:
  // The options and the capture switch are globals that the base fixture does not restore.
  void TearDown() override {
    g_BuildParams.bDoEmailCapture = false;
    g_Options = GameOptions{};
    TitleStateTest::TearDown();
  }
  // Empties the queue and keeps only the two e-mail commands; other messages posted on entering
  // are dropped.
  std::vector<int32_t> EmailCommands() {
    std::vector<int32_t> commands;
    for (const auto& [id, param] : Posted()) {
      if (id == kCmdPostEmail || id == kCmdEmailCapture) {
        commands.push_back(static_cast<int32_t>(id));
      }
    }
    return commands;
  }
};

TEST_P(TitleEmailTest, TheFirstTitleOfARunPostsOrAsksForTheAddress) {
  const EmailCase& c = GetParam();
  g_BuildParams.bDoEmailCapture = c.capture;
  g_Options.bEmailPosted = c.posted;
  g_Options.sEmail = c.address;
  g_Options.bDidEmailDlg = c.shown;
  EnterTitle();
  EXPECT_EQ(EmailCommands(), c.commands);
  // The flag ends up set if it was set before or if the dialog has just been requested.
  EXPECT_EQ(g_Options.bDidEmailDlg,
            c.shown || std::find(c.commands.begin(), c.commands.end(), kCmdEmailCapture) !=
                           c.commands.end());
  // Clearing the flag leaves the once-per-run rule as the only thing that can keep the second
  // entry quiet.
  g_Options.bDidEmailDlg = false;
  m_Clock.SetStepping(true);
  EnterTitle();
  EXPECT_TRUE(EmailCommands().empty()) << "once per run";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TitleEmailTest,
    testing::Values(EmailCase{"Off", false, false, "", false, {}},
                    EmailCase{"AskOnce", true, false, "", false, {kCmdEmailCapture}},
                    EmailCase{"AlreadyAsked", true, false, "", true, {}},
                    EmailCase{"PostStored", true, false, "a@b.cd", true, {kCmdPostEmail}},
                    EmailCase{"AlreadyPosted", true, true, "a@b.cd", false, {}}),
    EmailCaseName);

struct UserDialogCase {
  const char* name;
  int users;
  // The choice made in the player list: 40183 asks for a new player, 40182 to delete one.
  int32_t param;
  int32_t state;
  std::string body;
  int32_t result;
  // The command of the second button, or 0 when the dialog has a single OK button.
  int32_t second;
};

TEST_F(TitleStateTest, PlayerDialogsShowTheirMessagesWithThePlayersName) {
  g_GameInfo.Clear();
  g_GameInfo.InitDefaults();
  // The placeholder in the delete text is filled with the current player's name, so Mira gives
  // "Delete Mira?".
  const std::string strings =
      "[string]\nID=ZNS_USER_MGR_FULL\nval=Full\n[string]\nID=ZNS_USER_MGR_ONE\nval=One\n"
      "[string]\nID=ZNS_BODY_DELETE_USER\nval=Delete {$Name}?\n";
  ASSERT_TRUE(
      g_GameInfo.ParseText(strings.data(), static_cast<int32_t>(strings.size()), nullptr));
  const ScopedGlobal userName(g_CurrentUser.Name, "Mira");
  const ScopedGlobal userCount(g_Users.Count);
  // The generic dialog's buttons are placed by its pane.
  ASSERT_NE(g_ZanKel.m_pImageMgr->AddEmptyImage(490, 400, "GAME_DIALOGS_PANES_GENERIC", 0, 0),
            nullptr);
  // Five players are full and four leave room, so the new-player request ends in a message at 5
  // and in the name dialog, state 62, at 4. The last remaining player cannot be deleted.
  const std::vector<UserDialogCase> cases = {
      {"new when full", 5, 40183, 55, "Full", 40187, 0},
      {"delete the only one", 1, 40182, 55, "One", 40187, 0},
      {"delete one of two", 2, 40182, 55, "Delete Mira?", 40186, kButtonNo},
      {"new with room", 4, 40183, 62, "", 0, 0},
  };
  CZanGameState* title = EnterTitle();
  for (const UserDialogCase& c : cases) {
    // Starts from an empty description, so that nothing from the previous row can pass as this
    // one's result. It also makes the unused second button read as 0.
    g_DialogDesc = DialogDesc{};
    g_Users.Count = c.users;
    EXPECT_TRUE(title->OnCommand(0, 40184, c.param)) << c.name;
    EXPECT_EQ(g_DialogDesc.stateId, c.state) << c.name;
    EXPECT_TRUE(g_DialogDesc.darken) << c.name;
    if (c.state == 55) {
      ASSERT_GT(g_DialogDesc.textCount, 0) << c.name;
      // The body is the last text in the description, whatever stands before it.
      EXPECT_EQ(g_DialogDesc.texts[g_DialogDesc.textCount - 1].text, c.body) << c.name;
      EXPECT_EQ(g_DialogDesc.resultCommand, kCmdDialogAnswered) << c.name;
      EXPECT_EQ(g_DialogDesc.resultParam, c.result) << c.name;
      ASSERT_EQ(g_DialogDesc.buttonCount, c.second == 0 ? 1 : 2) << c.name;
      EXPECT_EQ(g_DialogDesc.buttons[0].commandId, c.second == 0 ? kButtonOk : kButtonYes);
      EXPECT_EQ(g_DialogDesc.buttons[1].commandId, c.second) << c.name;
      ASSERT_EQ(g_DialogDesc.imageCount, 1) << c.name;
      EXPECT_EQ(g_DialogDesc.images[0].imageSet, c.result == 40186
                                                     ? "GAME_DIALOGS_HEADERS_DELETEPROFILE"
                                                     : "GAME_DIALOGS_HEADERS_LOGO");
    }
    // Closes the dialog so that the next row starts from the title again.
    if (g_StateMgr.GetSuspendedState() != nullptr) {
      g_StateMgr.PopState();
    }
  }
  g_GameInfo.Clear();
}

// The ink of the welcome text in frame 1 of the bar.
struct InkBox {
  // -1 means that no ink has been found.
  int left = -1;
  int right = -1;
  int top = -1;
  int bottom = -1;
};

struct WelcomeCase {
  const char* name;
  const char* welcome;  // null: no such text
  const char* player;
  // The left edge of the ink must fall between leftFrom and leftTo. It depends on the width of the
  // text, whereas the right edge has the same limits in all rows.
  int leftFrom;
  int leftTo;
  int inkHeight;
};

std::string WelcomeCaseName(const testing::TestParamInfo<WelcomeCase>& info) {
  return info.param.name;
}

// The welcome bar's frames made wide enough for its text, with a box font named "Title".
class TitleWelcomeTest : public TitleStateTest, public testing::WithParamInterface<WelcomeCase> {
protected:
  void SetUp() override {
    TitleStateTest::SetUp();
    ASSERT_TRUE(m_Text.Start(m_Dir, "Title"));
    g_GameInfo.Clear();
    g_GameInfo.InitDefaults();
    // Both frames are replaced with 700x32 images, since the archive's small pictures could not
    // hold the text. The fill leaves the colour bits at zero, which Ink() reads as blank.
    for (int32_t frame : {0, 1}) {
      CImage* image = g_ZanKel.m_pImageMgr->AddEmptyImage(700, 32, "TITLE_WELCOMEBAR", frame, 0);
      ASSERT_NE(image, nullptr);
      image->m_pTex->FillRegion(0xFF000000, 0xFFFFFFFF, nullptr);
    }
  }
  void TearDown() override {
    g_GameInfo.Clear();
    g_CurrentUser.Name.clear();
    TitleStateTest::TearDown();
    // Stopped last, after the base class has freed the library.
    m_Text.Stop();
  }
  static InkBox Ink() {
    CImage* bar = g_ZanKel.m_pImageMgr->FindImageSet("TITLE_WELCOMEBAR")->GetImage(1);
    InkBox box;
    for (int y = 0; y < bar->m_nHeight; ++y) {
      for (int x = 0; x < bar->m_nWidth; ++x) {
        // Ignores the top byte, so an opaque black pixel still counts as background.
        if ((bar->m_pTex->GetPixel(x, y) & 0xFFFFFF) == 0) {
          continue;
        }
        box.left = box.left < 0 ? x : std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = box.top < 0 ? y : std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
    }
    return box;
  }

  CBoxTextSystem m_Text;
};

TEST_P(TitleWelcomeTest, TheTextStandsRightAlignedInsideTheBar) {
  const WelcomeCase& c = GetParam();
  // With no text defined, the bar shows the name alone.
  if (c.welcome != nullptr) {
    const std::string strings =
        std::string("[string]\nID=ZNS_TITLE_WELCOME_USER\nval=") + c.welcome + "\n";
    ASSERT_TRUE(
        g_GameInfo.ParseText(strings.data(), static_cast<int32_t>(strings.size()), nullptr));
  }
  g_CurrentUser.Name = c.player;
  ASSERT_TRUE(RenderWelcomeBar());
  const InkBox ink = Ink();
  EXPECT_GE(ink.left, c.leftFrom);
  EXPECT_LE(ink.left, c.leftTo);
  EXPECT_LE(ink.right, 645);
  EXPECT_GE(ink.right, 630) << "right-aligned";
  EXPECT_GE(ink.top, 2);
  EXPECT_LE(ink.bottom, 29);
  // A text that is too long is drawn smaller: the ink is 10 high for the long name and 13 for the
  // other two.
  EXPECT_EQ(ink.bottom - ink.top + 1, c.inkHeight) << "the size the text is drawn at";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TitleWelcomeTest,
    testing::Values(WelcomeCase{"NameAloneWithoutTheText", nullptr, "MIRA", 560, 600, 13},
                    WelcomeCase{"TextAndName", "WELCOME", "MIRA", 440, 480, 13},
                    WelcomeCase{"LongNameShrinks", "WELCOME BACK", "ABCDEFGHIJKLMNOPQRSTUVWXY",
                                200, 240, 10}),
    WelcomeCaseName);

TEST_F(TitleStateTest, PlayOpensTheModeChoiceUnderTheWaitCursor) {
  CZanGameState* title = EnterTitle();
  // Clears any earlier description, so the values below can only come from this command.
  g_DialogDesc = DialogDesc{};
  EXPECT_TRUE(title->OnCommand(0, 24201, 0));
  EXPECT_EQ(g_DialogDesc.stateId, 69);
  EXPECT_TRUE(g_DialogDesc.darken);
  EXPECT_TRUE(g_DialogDesc.waitCursor);
  if (g_StateMgr.GetSuspendedState() != nullptr) {
    g_StateMgr.PopState();
  }
}

TEST_F(TitleStateTest, DeliveryFromLevelFourGoesToTheMap) {
  CZanGameState* title = EnterTitle();
  Posted();
  g_CurrentUser.HighestLevel = 4;
  title->OnCommand(0, 40306, 40307);
  // Level 4 is the first that opens the map, and level 3 still starts play at once. Both sides of
  // the limit are checked.
  EXPECT_EQ(Posted(), (std::vector<std::pair<WPARAM, LPARAM>>{{kCmdChangeState, kStatePatch}}));
  g_CurrentUser.HighestLevel = 3;
  title->OnCommand(0, 40306, 40307);
  EXPECT_EQ(Posted(), (std::vector<std::pair<WPARAM, LPARAM>>{{kCmdPlayAgain, 0}}));
  EXPECT_EQ(g_CurrentLevel, 1);
}

TEST_F(TitleStateTest, TheSeventhUnlockPressRaisesTheLevelAndCuesEveryPressAfter) {
  CZanGameState* title = EnterTitle();
  // From 5 the level is raised to 200, while 250 is already higher and must stay.
  for (const int32_t before : {5, 250}) {
    ResetTitleForTests();
    m_Cues.Clear();
    g_CurrentUser.HighestLevel = before;
    // Six presses change nothing and make no sound. The seventh raises the level, and the eighth
    // shows that the cue repeats, hence two cues in the list.
    for (int press = 1; press <= 6; ++press) {
      title->OnCommand(0, 40226, 0);
    }
    EXPECT_EQ(g_CurrentUser.HighestLevel, before);
    EXPECT_TRUE(m_Cues.Names().empty());
    title->OnCommand(0, 40226, 0);
    title->OnCommand(0, 40226, 0);
    EXPECT_EQ(g_CurrentUser.HighestLevel, std::max(before, 200)) << "never lowered";
    EXPECT_EQ(m_Cues.Names(), (std::vector<std::string>{"GAME_CHEAT", "GAME_CHEAT"}));
  }
  // Refreshing the player also starts the press count again.
  RefreshTitleUser();
  EXPECT_EQ(GetUnlockPressCount(), 0);
}

TEST_F(TitleStateTest, LeavingFadesTheMusicByWhereThePlayerGoes) {
  // The music has to be playing before the title is entered, because entering is itself what fades
  // it over 750 ms.
  CSound* music = PlayingMusic("MUSIC_TITLE", 0);
  CZanGameState* title = EnterTitle();
  EXPECT_TRUE(FadesOutOver(music, 750)) << "entering";
  // The fade depends on the next state: 10 seconds into play (4), 6 into the scores (20) or the
  // map (85) and 1.5 into others such as the logo (1).
  for (const auto& [next, fade] : {std::pair{4, 10000u}, std::pair{20, 6000u},
                                   std::pair{85, 6000u}, std::pair{1, 1500u}}) {
    PlayingMusic("MUSIC_TITLE", 0);
    // Exit is called directly and the state stays current, so one title can serve all four rows.
    // The music is started again each time because the previous fade stopped it.
    title->Exit(next);
    EXPECT_TRUE(FadesOutOver(music, fade)) << next;
  }
}

TEST_F(TitleStateTest, TheLandingStartsTheMusicOnceAndTheDeveloperKeysStopIt) {
  CZanGameState* title = EnterTitle();
  CSound* play = PlayingMusic("MUSIC_PLAY3", 3);
  m_Cues.Add("MUSIC_TITLE");
  // Queued for unloading beforehand, to prove that starting the track takes it off the queue;
  // otherwise it could be unloaded while playing.
  ASSERT_TRUE(g_MusicPlayer.QueueMusicUnload("MUSIC_TITLE"));
  m_Cues.Clear();
  EXPECT_TRUE(title->OnCommand(0, 40227, 0));
  EXPECT_FALSE(g_MusicPlayer.IsQueued("MUSIC_TITLE")) << "taken off the unload queue";
  EXPECT_FALSE(IsSoundPlaying(play)) << "the track before stops at once";
  EXPECT_TRUE(g_MusicPlayer.IsQueued("MUSIC_PLAY3"));
  EXPECT_EQ(m_Cues.Starts(), (std::vector<CueSounds::Start>{{"MUSIC_TITLE", 0, 0, true}}))
      << "loaded and looped";
  EXPECT_EQ(g_MusicPlayer.GetCurrentTrack(), 0);
  play = PlayingMusic("MUSIC_PLAY3", 3);
  m_Cues.Clear();
  // A second landing must change nothing: no cue starts, and the other track goes on as the
  // current one.
  title->OnCommand(0, 40227, 0);
  EXPECT_TRUE(m_Cues.Starts().empty()) << "already started";
  EXPECT_TRUE(IsSoundPlaying(play)) << "the track playing is left alone";
  EXPECT_FALSE(g_MusicPlayer.IsQueued("MUSIC_PLAY3"));
  EXPECT_EQ(g_MusicPlayer.GetCurrentTrack(), 3);
  Posted();
  EXPECT_FALSE(title->OnKeyDown(VK_F8, 0)) << "developer mode only";
  const ScopedGlobal devMode(g_bDevMode, true);
  EXPECT_TRUE(title->OnKeyDown(VK_F8, 0));
  EXPECT_TRUE(title->OnKeyDown(VK_F9, 0));
  // The two keys post their state change rather than perform it, so the title is still current for
  // the landing below.
  EXPECT_EQ(Posted(), (std::vector<std::pair<WPARAM, LPARAM>>{{kCmdChangeState, kStateLogo},
                                                              {kCmdChangeState, kStateTitle}}));
  title->OnCommand(0, 40227, 0);
  EXPECT_TRUE(m_Cues.Heard("MUSIC_TITLE")) << "the keys cleared the started flag";
}

TEST_F(TitleStateTest, TheSceneRunsOnItsTimeLine) {
  // Lets the tweens run over time instead of ending at once, which is what this test measures.
  m_Links.bTweensAtOnce = false;
  EnterTitle();
  const uint32_t start = g_dwGameTime;
  bool coverSeen = false;
  bool shipSeen = false;
  int sends = 0;
  // 300 frames of 16 ms are 4800 ms, enough for the last button at 2550 and the welcome bar, which
  // is in place by 4000.
  for (int frame = 1; frame <= 300; ++frame) {
    Frame();
    const uint32_t t = g_dwGameTime - start;
    if (!coverSeen && Shown(kTitleCoverId)) {
      coverSeen = true;
      EXPECT_NEAR(t, 650, 32) << "the cover, within two frames";
    }
    if (!shipSeen && Shown(kTitleShipId)) {
      shipSeen = true;
      EXPECT_NEAR(t, 700, 32) << "the ship, within two frames";
    }
    // The landing command is sent rather than posted, so it turns up in the recording window's
    // list. The list is emptied each frame so that one landing is not counted twice.
    for (const auto& [id, param] : g_SentCommands) {
      if (id == 40227) {
        ++sends;
        EXPECT_NEAR(t, 1700, 48) << "the landing, within three frames";
      }
    }
    g_SentCommands.clear();
    // In steps of 16 ms only t = 3008 falls in this range, so the check runs once.
    if (t >= 3000 && t < 3016) {
      CSprite* bar = g_ZanKel.m_pDynamicMgr->FindSpriteById(kTitleWelcomeBarId);
      EXPECT_EQ(bar->m_nX, -600) << "the bar waits 3500 ms";
    }
  }
  EXPECT_TRUE(coverSeen);
  EXPECT_TRUE(shipSeen);
  EXPECT_EQ(sends, 1);
  CSprite* word = g_ZanKel.m_pDynamicMgr->FindSpriteById(kTitleFirstWordId);
  CSprite* shadow = g_ZanKel.m_pDynamicMgr->FindSpriteById(97106);
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(word->m_nX, 475);
  EXPECT_EQ(word->m_nY, 198);
  EXPECT_EQ(shadow->m_nX, 475) << "the shadow follows its word";
  CSprite* second = g_ZanKel.m_pDynamicMgr->FindSpriteById(kTitleSecondWordId);
  EXPECT_EQ(second->m_nX, 575);
  EXPECT_EQ(second->m_nY, 589);
  CSprite* bar = g_ZanKel.m_pDynamicMgr->FindSpriteById(kTitleWelcomeBarId);
  EXPECT_EQ(bar->m_nX, 104) << "in by 4000 ms";
  EXPECT_TRUE(Shown(40240)) << "the last button shows from 2550 ms";
}

TEST_F(TitleStateTest, PiecesKeepTheirLanesAndCrossTimes) {
  m_Links.bTweensAtOnce = false;
  EnterTitle();
  // 3750 frames of 16 ms make one minute, long enough for many pieces to cross.
  for (int frame = 0; frame < 3750; ++frame) {
    Frame();
    std::vector<CSprite*> right;
    for (CDynamic* d = g_ZanKel.m_pDynamicMgr->GetFirstSprite(); d != nullptr;
         d = g_ZanKel.m_pDynamicMgr->GetNextSprite()) {
      // Only pieces between 1100 and 1600 are compared, the stretch at the right-hand side;
      // elsewhere two may share a height.
      if (d->m_nId == kTitlePieceId && d->m_nX > 1100 && d->m_nX <= 1600) {
        right.push_back(dynamic_cast<CSprite*>(d));
      }
    }
    for (size_t i = 0; i < right.size(); ++i) {
      for (size_t j = i + 1; j < right.size(); ++j) {
        // Lanes are 150 apart, with one pixel allowed for rounding.
        ASSERT_GE(std::abs(right[i]->m_nY - right[j]->m_nY), 150 - 1)
            << "two pieces share a lane at frame " << frame;
      }
    }
  }
  ASSERT_FALSE(m_Links.moveDurations.empty());
  for (uint32_t ms : m_Links.moveDurations) {
    // The recorder also holds shorter moves of other parts of the scene, so only those of 7
    // seconds or more are taken as crossings. These last a whole 7, 8, 9 or 10 seconds.
    if (ms >= 7000) {
      EXPECT_TRUE(ms == 7000 || ms == 8000 || ms == 9000 || ms == 10000) << ms;
    }
  }
}

TEST_F(TitleStateTest, TheHintArrowComesOnceAfter20Seconds) {
  EnterTitle();
  // 1250 frames make exactly 20000 ms, and one more goes past the limit.
  for (int frame = 0; frame < 1251; ++frame) {
    Frame();
  }
  ASSERT_EQ(m_Links.arrows.size(), 1u);
  EXPECT_EQ(m_Links.arrows[0], (std::vector<int32_t>{903, 545, 2, 0, 20000, 0, 22000}));
  m_Clock.SetStepping(true);
  EnterTitle();
  // 1300 frames are 20800 ms, so a second hint would have had time to appear. The recorder keeps
  // its list across both entries, so the count must stay at one.
  for (int frame = 0; frame < 1300; ++frame) {
    Frame();
  }
  EXPECT_EQ(m_Links.arrows.size(), 1u) << "one hint per run";
}

}  // namespace
