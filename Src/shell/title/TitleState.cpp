/*
 * Runs the title screen: builds it on entry, updates it each frame, passes the mouse to g_TitleGui
 * and answers commands from buttons and dialogs. Init makes the controls and the scene first, then
 * captures the old screen and runs the transition to the new one; Term removes sprites and
 * controls. OnCommand opens a dialog or posts a further command, and a dialog's answer comes back
 * through it to OnUserChoice, OnModeSelected or OnDialogResult. The title's time, the unlock
 * presses and two once-per-run flags live at file level, outside the state object.
 */
#include "shell/title/TitleState.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/gui/ZanGui.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/FixedMgr.h"
#include "app/kel/Logic.h"
#include "app/kel/PageMgr.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/string/ZanNamedVars.h"
#include "foundation/string/ZanString.h"
#include "foundation/string/ZanStringFormatter.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/cue/MusicPlayer.h"
#include "gameplay/cue/SoundCues.h"
#include "graphics/text/TextStyle.h"
#include "platform/win32/Clock.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinCursor.h"
#include "platform/win32/WinQueue.h"
#include "presentation/dynamics/SpriteDynamics.h"
#include "shell/build/BuildParameters.h"
#include "shell/dialog/DialogBaseState.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogOpen.h"
#include "shell/dialogs/StandardDialogs.h"
#include "shell/common/GameCommands.h"
#include "shell/common/GameGlobals.h"
#include "shell/game/GameMgr.h"
#include "shell/kel/KelRoot.h"
#include "shell/kel/ViewFrameSetup.h"
#include "shell/settings/GameSettings.h"
#include "shell/state/StateMgr.h"
#include "shell/state/StateTable.h"
#include "shell/title/TitleButtons.h"
#include "shell/title/TitleLayout.h"
#include "shell/title/TitleMusic.h"
#include "shell/title/TitleScene.h"
#include "shell/util/ExternalPictures.h"
#include "shell/util/ScreenChange.h"
#include "shell/util/ScreenControls.h"
#include "presentation/util/ShellImages.h"
#include "shell/common/ShellLog.h"
#include "presentation/util/ShellText.h"
#include "shell/users/UserProfiles.h"

namespace {

constexpr int64_t kTransitionMs = 1000;
constexpr int32_t kHintY = 545;
constexpr uint32_t kEntryFadeMs = 750;
constexpr uint32_t kEmailDialogPauseMs = 333;
constexpr size_t kDeleteQuestionBytes = 512;

int32_t s_nTitleTime = 0;
int32_t s_nUnlockPresses = 0;
// Init resets the time and the presses but not this flag or the next, so both hold over later
// visits to the title.
bool s_bHintShown = false;
bool s_bEmailChecked = false;

void CreateTitlePieces() {
  if (!IsKelUp()) {
    return;
  }
  for (int32_t n = 0; n < kTitlePieceCount; ++n) {
    g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName("TitlePieceLogic", kTitlePieceId, -999, -999,
                                                    0);
  }
}

void DrawVersionLine() {
  if (g_BuildParams.bDisableTitleScreenVersionDisplay) {
    return;
  }
  // Our title font's lines are taller than the strip under the picture: the line shrinks to fit.
  const RECT strip{0, 748, 1024, 768};
  DrawTextOnScreen(FittedStyle(TitleTextStyle(1200, 0x804A00, 0xC10), g_sVersion.c_str(), strip),
                   g_sVersion.c_str(), strip);
}

// The command is queued, so the handler that posts it finishes before the command is carried out.
void Post(int32_t command, LPARAM param = 0) {
  PostMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(command), param);
}

void SaveTitleUsers() {
  LogPrintf("Saving users...\n");
  StoreCurrentUserAndSave();
}

// The mode and levels are set before the command is posted, so they are in place when it is
// handled.
void StartNewGame(int32_t mode) {
  g_PlayMode = mode;
  g_StartLevel = 1;
  g_CurrentLevel = 1;
  Post(kCmdPlayAgain);
}

// The address is asked for, or a stored one posted, on the first title of a run only.
void CaptureEmailOnce() {
  if (s_bEmailChecked) {
    return;
  }
  // Set before the build's switch is read, so a run without e-mail capture also counts as checked.
  s_bEmailChecked = true;
  if (!g_BuildParams.bDoEmailCapture || g_Options.bEmailPosted) {
    return;
  }
  if (!g_Options.sEmail.empty()) {
    Post(kCmdPostEmail);
  } else if (!g_Options.bDidEmailDlg) {
    Sleep(kEmailDialogPauseMs);
    Post(kCmdEmailCapture);
    // Marked when the dialog is asked for, not when it is answered, so closing it unanswered does
    // not bring it back.
    g_Options.bDidEmailDlg = true;
  }
}

// The delete question names the player through the {$Name} variable of its text.
std::string DeleteUserQuestion() {
  const std::string format =
      LocalizedText("ZNS_BODY_DELETE_USER", "Missing body znf text!!!", kDeleteQuestionBytes);
  const CZanString source(format.c_str());
  const CZanString name(g_CurrentUser.Name.c_str());
  CZanNamedVars vars;
  vars.AddString("Name", &name);
  CZanString question;
  ZanStringFormatter::Format(&source, &vars, nullptr, &question);
  // Room for four bytes for each of the 512 allowed, plus the end mark: 2049 bytes. The text is
  // cut to 512 bytes afterwards, and c_str keeps the zero padding out of the result.
  std::string text(kDeleteQuestionBytes * 4 + 1, '\0');
  if (!question.ToUtf8(text.data(), static_cast<int32_t>(text.size()))) {
    // If the conversion fails, the question is shown with its {$Name} variable unfilled.
    return format;
  }
  return std::string(CutUtf8(text.c_str(), kDeleteQuestionBytes));
}

}  // namespace

bool CTitleState::Init(int32_t id, int32_t a, int32_t b, int32_t c) {
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  CBaseState::Init(id, a, b, c);
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  g_CurrentLevel = 1;
  g_StartLevel = 0;
  s_nTitleTime = 0;
  s_nUnlockPresses = 0;
  // Must come before CreateTitleButtons, which reads this switch to decide on the partner logo.
  if (!g_sPartnerTitleImage.empty()) {
    g_BuildParams.bDoTitleLogo2 = true;
  }
  CreateTitleButtons();
  CreateTitleScene();
  RenderWelcomeBar();
  CreateTitlePieces();
  LoadExternalTitleScreen();
  const int kind = TransitionKindAfter(g_StateMgr.GetPrevStateId(), true);
  // The old screen has to be captured before the new background is composed over it; the
  // transition then leads from one to the other.
  CaptureScreenForTransition();
  SetWidescreenFrame("WIDESCREEN_FRAMES_TITLE");
  ComposeBackground();
  const bool slides = kind != kTransitionCrossFade;
  if (slides && g_ZanKel.m_pSoundMgr != nullptr) {
    g_ZanKel.m_pSoundMgr->Play("GAME_TRANSITIONS_SLIDE");
  }
  // The closing sound is played only for a sliding transition that reports success; a cross-fade
  // has neither sound.
  if (RunScreenTransition(kind, kTransitionMs) && slides && g_ZanKel.m_pSoundMgr != nullptr) {
    g_ZanKel.m_pSoundMgr->Play("GAME_TRANSITIONS_SLIDEEND");
  }
  ShowCursorAgain();
  // Whatever was playing fades out over 750 ms, but title music already under way is left alone.
  if (!IsTitleMusicStarted()) {
    g_MusicPlayer.FadeOutMusicTrack(kEntryFadeMs);
  }
  // This can sleep for 333 ms, so it stands after the transition, where it cannot hold up the
  // picture.
  CaptureEmailOnce();
  return true;
}

void CTitleState::ComposeBackground() {
  if (!IsKelUp()) {
    return;
  }
  DrawTileBackground("TITLE_SCREENS");
  // Drawn after the tiles, which would otherwise cover it, and before the frame is painted.
  DrawVersionLine();
  PaintKelFrame();
}

void CTitleState::Term() {
  CBaseState::Term();
  if (IsKelUp()) {
    g_ZanKel.m_pDynamicMgr->DeleteAll();
    g_ZanKel.m_pFixedMgr->RemoveAll();
  }
  // The GUI is a global that outlives the state, so its controls have to be cleared here.
  g_TitleGui.Clear();
  Reset();
}

bool CTitleState::Exit(int32_t nextId) {
  if (IsKelUp()) {
    // The music fades for 10 seconds into play, 6 into scores or the patch state, and 1.5 into any
    // other state. Clearing the flag afterwards lets the next title start its music again.
    const uint32_t fadeMs = nextId == kStatePlay                            ? 10000
                            : nextId == kStateScores || nextId == kStatePatch ? 6000
                                                                              : 1500;
    g_MusicPlayer.FadeOutMusicTrack(fadeMs);
    ClearTitleMusicStarted();
  }
  return true;
}

bool CTitleState::Update() {
  s_nTitleTime += static_cast<int32_t>(g_dwFrameTime);
  // An empty GUI means the buttons could not be made earlier, for example while Kel was down, so
  // the building is tried again.
  if (g_TitleGui.GetCount() == 0) {
    CreateTitleButtons();
  }
  SpawnHintArrowOnce(s_nTitleTime, &s_bHintShown, GetTitleAnchors().arrowX, kHintY);
  g_TitleGui.Update();
  Render();
  return true;
}

bool CTitleState::OnMouseMove(WPARAM wParam, int32_t x, int32_t y) {
  g_TitleGui.OnMouseMove(wParam, x, y);
  return true;
}

bool CTitleState::OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) {
  g_TitleGui.OnLButtonDown(wParam, x, y);
  return true;
}

bool CTitleState::OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) {
  g_TitleGui.OnLButtonUp(wParam, x, y);
  return true;
}

bool CTitleState::OnScreenChange() {
  LoadExternalTitleScreen();
  // Only x positions depend on the visible area, so the items are moved and not built again.
  RepositionTitleItems();
  return true;
}

bool CTitleState::ReloadImages() {
  CBaseState::ReloadImages();
  LoadExternalTitleScreen();
  return true;
}

// Returns true for commands dealt with here and false for the rest. Commands that lead to a dialog
// first call Update, which draws the title once more with the welcome bar already at rest, since
// the scene stands still behind the dialog.
bool CTitleState::OnCommand(int32_t, int32_t id, LPARAM lParam) {
  const auto param = static_cast<int32_t>(lParam);
  // Each of the title's commands opens a dialog over it or leaves it.
  RestWelcomeBar();
  switch (id) {
    case kCmdTitlePlay:
      Update();
      OpenModeSelectDialog();
      return true;
    case kCmdOptions:
      Update();
      OpenDialog(kStateOptions, true);
      return true;
    case kCmdChangePlayer:
      Update();
      EnsureCurrentUser();
      // 63 is DIALOGS_USERLIST in the state table.
      OpenDialog(63, true);
      return true;
    case kCmdTellFriend:
      Update();
      // 59 is DIALOGS_TELLFRIEND.
      OpenDialog(59, true);
      return true;
    case kCmdHighScores:
      Post(kCmdScores);
      return true;
    case kCmdExit:
      Update();
      PostMessageA(g_hWnd, WM_CLOSE, 0, 0);
      return true;
    case kCmdUnlockLevels:
      // The count is raised before the test, so with a limit of N the unlock comes on press N + 1
      // and again on each later press. The maximum keeps a player who is already further on from
      // losing levels.
      if (++s_nUnlockPresses > kUnlockPresses) {
        PlayCue("GAME_CHEAT");
        g_CurrentUser.HighestLevel = std::max(g_CurrentUser.HighestLevel, kUnlockLevel);
      }
      return true;
    case kCmdTitleMusic:
      // The landing ship sends this command; the flag keeps music that has been started from
      // starting over.
      if (!IsTitleMusicStarted()) {
        StartTitleMusic();
      }
      return true;
    case kResultUserName:
      // Leaving without a name leads back to the user list; a name taken saves the users and
      // brings the welcome bar in again.
      if (param == kUserNameNone) {
        OpenDialog(63, true);
        return true;
      }
      if (param == kUserNameTaken) {
        SaveTitleUsers();
        RefreshTitleUser();
        return true;
      }
      return false;
    case kResultUserList:
      return OnUserChoice(param);
    case kResultTellFriendSent:
    case kCmdTitleNoOp:
      return true;
    case kCmdDeleteSaveFile:
      g_GameMgr.DeleteSaveFile();
      RefreshTitleUser();
      return true;
    case kResultMode:
      return OnModeSelected(param);
    case kCmdDialogAnswered:
      return OnDialogResult(param);
    default:
      return false;
  }
}

// Handles the user list's result: new, delete, or otherwise a chosen player, who is saved and
// greeted. The notices and the delete question answer through OnDialogResult, which posts
// kCmdChangePlayer and so brings the list back.
bool CTitleState::OnUserChoice(int32_t param) {
  if (param == kUserListNew) {
    if (g_Users.Count < kMaxUsers) {
      OpenDialog(62, true);
    } else {
      ShowImageHeaderDialog("ZNS_USER_MGR_FULL", "GAME_DIALOGS_HEADERS_LOGO", kAnswerUserNotice,
                            kButtonOk, 0, true);
    }
    return true;
  }
  if (param == kUserListDelete) {
    // The last remaining player cannot be deleted; a notice is shown instead of the question.
    if (g_Users.Count == 1) {
      ShowImageHeaderDialog("ZNS_USER_MGR_ONE", "GAME_DIALOGS_HEADERS_LOGO", kAnswerUserNotice,
                            kButtonOk, 0, true);
    } else {
      const std::string question = DeleteUserQuestion();
      ShowGenericDialog(nullptr, question.c_str(), true, "GAME_DIALOGS_HEADERS_DELETEPROFILE", 1,
                        kCmdDialogAnswered, kAnswerDeleteUser, kButtonYes, kButtonNo, true);
    }
    return true;
  }
  SaveTitleUsers();
  RefreshTitleUser();
  return true;
}

bool CTitleState::OnModeSelected(int32_t param) {
  switch (param) {
    case kButtonDeliveryNew:
      g_PlayMode = kPlayModeDelivery;
      // A player whose highest level is 4 or more goes to the patch state; at 3 or below the game
      // starts at level 1 directly.
      if (g_CurrentUser.HighestLevel > 3) {
        Post(kCmdChangeState, kStatePatch);
      } else {
        StartNewGame(kPlayModeDelivery);
      }
      return true;
    case kButtonDeliveryResume:
      g_PlayMode = kPlayModeDelivery;
      Post(kCmdResume);
      return true;
    case kButtonRelaxNew:
      StartNewGame(kPlayModeRelax);
      return true;
    case kButtonRelaxResume:
      g_PlayMode = kPlayModeRelax;
      Post(kCmdResume);
      return true;
    default:
      // Values that are not mode buttons may be answers of other dialogs, so they are passed on.
      return OnDialogResult(param);
  }
}

bool CTitleState::OnDialogResult(int32_t param) {
  switch (param) {
    case kAnswerDeleteUser:
      if (g_LastDialogButton == kButtonYes) {
        // The order matters: the guid is needed before the profile is reset, and a current user
        // must be in place again before the users are saved.
        DeleteUserByGuid(g_CurrentUser.Guid.c_str());
        ResetUserProfile(&g_CurrentUser);
        EnsureCurrentUser();
        SaveTitleUsers();
      }
      // Reached for yes and no alike, so the player list opens again either way.
      Post(kCmdChangePlayer);
      return true;
    case kAnswerUserNotice:
      Post(kCmdChangePlayer);
      return true;
    case kAnswerLoadError:
      // A save that would not load is deleted through a posted command, which also refreshes the
      // welcome bar.
      Post(kCmdDeleteSaveFile);
      return true;
    default:
      return false;
  }
}

// In developer mode F8 goes to the logo and F9 enters the title again. The music is stopped at
// once and its flag cleared, so the next landing starts it from the beginning.
bool CTitleState::OnKeyDown(WPARAM wParam, LPARAM) {
  if (!g_bDevMode || (wParam != VK_F8 && wParam != VK_F9)) {
    return false;
  }
  StopTitleMusic();
  ClearTitleMusicStarted();
  Post(kCmdChangeState, wParam == VK_F8 ? kStateLogo : kStateTitle);
  return true;
}

int32_t GetTitleTime() { return s_nTitleTime; }

int32_t GetUnlockPressCount() { return s_nUnlockPresses; }

bool WasTitleHintShown() { return s_bHintShown; }

// Called when the player may have changed: the unlock count starts over and the new name is drawn
// into the bar.
void RefreshTitleUser() {
  s_nUnlockPresses = 0;
  RenderWelcomeBar();
  if (!IsKelUp()) {
    return;
  }
  if (CSprite* bar = g_ZanKel.m_pDynamicMgr->FindSpriteById(kTitleWelcomeBarId)) {
    if (bar->m_pLogic != nullptr) {
      // State 0 without a wait makes the bar's logic start over; finding the bar at its rest
      // place, it slides in at once with the new text.
      bar->m_pLogic->m_nState = 0;
      bar->m_pLogic->m_nDelay = 0;
    }
  }
}

bool LoadExternalTitleScreen() {
  // The page is null when there is no page manager, and is passed on as it is.
  CVirtPage* page = g_ZanKel.m_pPageMgr != nullptr ? g_ZanKel.m_pPageMgr->m_pPage2.get() : nullptr;
  return LoadExternalPicture(page, g_BuildParams.sExternalTitleScreen);
}

// Also clears the two once-per-run flags that Init leaves alone, so each test starts like a fresh
// run.
void ResetTitleForTests() {
  s_nTitleTime = 0;
  s_nUnlockPresses = 0;
  s_bHintShown = false;
  s_bEmailChecked = false;
  ClearTitleMusicStarted();
}
