/*
 * Dispatches the play state's commands through a table that pairs a command id with a handler.
 * OnCommand lets an open talker panel go first, then looks the id up and returns the handler's
 * answer, where false leaves the command to others. Several handlers pass work on by sending or
 * posting another command, so one action keeps a single implementation whether it came from a
 * menu, a button or a dialog. Many check the play sub-state and still return true when it does not
 * fit, which uses the command up without effect.
 */
#include <algorithm>

#include "app/gui/ZanGuiCtrl.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "gameplay/action/ActionMgr.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"
#include "gameplay/powerup/PowerupMgr.h"
#include "gameplay/ship/ShipInst.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinWindow.h"
#include "presentation/talker/Talker.h"
#include "shell/ambient/AmbientMgr.h"
#include "shell/build/BuildParameters.h"
#include "shell/dialog/DialogBaseState.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogOpen.h"
#include "shell/dialogs/StandardDialogs.h"
#include "shell/doors/DoorMgr.h"
#include "shell/common/GameCommands.h"
#include "shell/common/GameGlobals.h"
#include "shell/play/PlayState.h"
#include "shell/save/SaveGameFiles.h"
#include "shell/settings/GameSettings.h"
#include "shell/state/FpsOverlay.h"
#include "shell/state/StateTable.h"

namespace {

constexpr int32_t kMenuState = 54;
constexpr int32_t kQuitState = 60;

// The command runs later from the message queue, after the current handler has returned.
void Post(int32_t id, LPARAM param) {
  PostMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(id), param);
}

// Unlike Post, this returns only after the command has been handled, so state may have changed
// when the caller goes on.
void Send(int32_t id) { SendMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(id), 0); }

void Cheat() { PlayCue("GAME_CHEAT"); }

void SetActiveShipQuick() {
  if (CShipInst* ship = g_ShipMgr.GetActiveShipInst()) {
    ship->m_Rumble.bQuick = true;
  }
}

void ShowEndConfirm() {
  // The dialog's answer comes back as kAnswerEndConfirm and is dealt with in OnDialogAnswered.
  ShowTextDialog("ZNS_DIALOG_ENDCONFIRM_TITLE", "ZNS_DIALOG_ENDCONFIRM_BODY", kAnswerEndConfirm,
                 kButtonYes, kButtonNo);
}

void UsePowerup(int32_t kind) {
  // While powerups are disabled the command is still consumed, but nothing is used.
  if (g_PowerupMgr.IsEnabled()) {
    g_PowerupMgr.Use(g_PowerupMgr.GetPowerup(kind));
  }
}

}  // namespace

// Every command the play state answers, and its handler; the rest go to the game manager.
const CPlayState::CommandEntry CPlayState::s_Commands[] = {
    {kCmdQuitDialog, &CPlayState::OnQuitDialog},
    {kCmdEndGameNow, &CPlayState::OnEndGameNow},
    {kCmdInGameMenu, &CPlayState::OnInGameMenu},
    {kCmdEndGameConfirm, &CPlayState::OnEndGameConfirm},
    {kCmdActivated, &CPlayState::OnConsumed},
    {kCmdSetSubState, &CPlayState::OnSetSubState},
    {kCmdRestartLevel, &CPlayState::OnSetSubState},
    {kCmdToggleDevMode, &CPlayState::OnToggleDevMode},
    {kResultInGameMenu, &CPlayState::OnMenuResult},
    {kCmdHelp, &CPlayState::OnHelp},
    {kCmdTogglePauseScreen, &CPlayState::OnTogglePauseScreen},
    {kCmdMinimize, &CPlayState::OnMinimize},
    {kCmdCloseButton, &CPlayState::OnCloseButton},
    {kCmdCheatCue, &CPlayState::OnCheatCue},
    {kCmdToggleFps, &CPlayState::OnToggleFps},
    {kCmdCheatPassLevel, &CPlayState::OnCheatPassLevel},
    {kCmdCheatFailLevel, &CPlayState::OnCheatFailLevel},
    {kCmdToggleAmbient, &CPlayState::OnToggleAmbient},
    {kCmdNextMusicTrack, &CPlayState::OnMusicCommand},
    {kCmdCheatTokens, &CPlayState::OnCheatTokens},
    {kResultQuitDialog, &CPlayState::OnQuitResult},
    {kCmdSpeak, &CPlayState::OnSpeak},
    {kCmdBeltFaster, &CPlayState::OnBeltButton},
    {kCmdBeltSlower, &CPlayState::OnBeltButton},
    {kCmdBeltDump, &CPlayState::OnBeltButton},
    {kCmdDockNextShip, &CPlayState::OnDockNextShip},
    {kCmdEarlyLaunch, &CPlayState::OnEarlyLaunch},
    {kCmdLaunchButton, &CPlayState::OnLaunchButton},
    {kCmdHudMenu, &CPlayState::OnMenuButton},
    {kCmdTweenMenu, &CPlayState::OnMenuButton},
    {kCmdUseFillSingle, &CPlayState::OnUsePowerup},
    {kCmdUseAddTime, &CPlayState::OnUsePowerup},
    {kCmdUseScoreMultiplier, &CPlayState::OnUsePowerup},
    {kCmdBuyAddTime, &CPlayState::OnBuyPowerup},
    {kCmdBuyFillSingle, &CPlayState::OnBuyPowerup},
    {kCmdBuyScoreMultiplier, &CPlayState::OnBuyPowerup},
    {kCmdRetryLevel, &CPlayState::OnRetryLevel},
    {kCmdGameOverEnd, &CPlayState::OnGameOverEnd},
    {kCmdNextPage, &CPlayState::OnNextPage},
    {kCmdPrevPage, &CPlayState::OnPrevPage},
    {kCmdDestinations, &CPlayState::OnDestinations},
    {kCmdColourCheat, &CPlayState::OnColourCheat},
    {kCmdDoubleCheat, &CPlayState::OnDoubleCheat},
    {kCmdRelaxContinue, &CPlayState::OnRelaxContinue},
    {kCmdTweenStart, &CPlayState::OnTweenStart},
    {kCmdShipArrived, &CPlayState::OnShipArrived},
    {kCmdDialogAnswered, &CPlayState::OnDialogAnswered},
    {kCmdEyeDederPause, &CPlayState::OnEyeDederPause},
    {kCmdEyeDederToggle, &CPlayState::OnEyeDederToggle},
};

bool CPlayState::OnCommand(int32_t, int32_t id, LPARAM lParam) {
  // While the talker's panel is open, closing it is the only command answered here; others return
  // false without reaching the table.
  if (g_Talker.IsPanelOpen()) {
    if (id == kCmdTalkerClose) {
      g_Talker.ClosePanel();
    }
    return id == kCmdTalkerClose;
  }
  const auto entry = std::find_if(std::begin(s_Commands), std::end(s_Commands),
                                  [id](const CommandEntry& e) { return e.id == id; });
  // lParam becomes the handler's second argument, whose meaning depends on the command: a
  // sub-state, a dialog button or a destination. An id without an entry gives false.
  return entry != std::end(s_Commands) && (this->*entry->handler)(id, static_cast<int32_t>(lParam));
}

// Ends the running game for good: the save file goes, so the game cannot be resumed from it, the
// score is entered unless the build leaves out high scores, and the title follows by a posted
// command.
void CPlayState::EndGameNow() {
  g_bGameOver = 1;
  DeleteCurrentSaveFile();
  if (!g_BuildParams.bRemoveAllHighScores) {
    InsertGameScore();
  }
  Post(kCmdTitle, 0);
}

bool CPlayState::OnMusicCommand(int32_t, int32_t) {
  const uint32_t now = timeGetTime();
  // Unsigned subtraction stays right when timeGetTime wraps: from 0xFFFFFFF0 to 0x10 gives 32 ms.
  // The flag lets the first command through, when there is no earlier time to compare with.
  if (m_bMusicCommandSeen && now - m_nLastMusicCommand < kMusicCommandGapMs) {
    return true;
  }
  m_bMusicCommandSeen = true;
  // The time is noted even outside play, where no track changes. Commands refused above do not
  // move it, so holding a key down still changes the track once per gap.
  m_nLastMusicCommand = now;
  if (g_PlayFields.subState == kPlaySubStatePlay) {
    NextMusicTrack(2000);
  }
  return true;
}

bool CPlayState::OnMenuResult(int32_t, int32_t button) {
  switch (button) {
    case kButtonOptions:
      OpenDialog(kStateOptions, true);
      break;
    case kButtonHelp:
      // Goes through the command so that OnHelp applies its own checks.
      Send(kCmdHelp);
      break;
    case kButtonQuit:
      OpenDialog(kQuitState, true);
      break;
    case kButtonRetry:
      // OnDialogAnswered here returns false for this answer and leaves the retry to others.
      ShowTextDialog("ZNS_DIALOG_RETRYCONFIRM_TITLE", "ZNS_DIALOG_RETRYCONFIRM_BODY",
                     kAnswerRetryConfirm, kButtonYes, kButtonNo);
      break;
    case kButtonMenuRetry:
      // This id has no entry in the table above, so OnCommand turns it down and it is handled
      // outside the play state.
      Send(kCmdMenuRetry);
      break;
    case kButtonEndGame:
      ShowEndConfirm();
      break;
    case kButtonScreensaver:
      // The menu can also be opened outside play, where this button does nothing.
      if (g_PlayFields.subState == kPlaySubStatePlay) {
        PauseScreenOn();
      }
      break;
    default:
      break;
  }
  return true;
}

// Returning true marks the command as handled and keeps it from going further, though nothing is
// done.
bool CPlayState::OnConsumed(int32_t, int32_t) { return true; }

bool CPlayState::OnQuitDialog(int32_t, int32_t) {
  OpenDialog(kQuitState, true);
  return true;
}

bool CPlayState::OnEndGameNow(int32_t, int32_t) {
  // Checked here as well as before the question, because the command can arrive without the
  // question having been asked.
  if (IsPlayOrTween()) {
    EndGameNow();
  }
  return true;
}

bool CPlayState::OnInGameMenu(int32_t, int32_t) {
  // Runs one more update of the play state before the dialog opens over it.
  Update();
  OpenDialog(kMenuState, true);
  return true;
}

bool CPlayState::OnEndGameConfirm(int32_t, int32_t) {
  if (IsPlayOrTween()) {
    ShowEndConfirm();
  }
  return true;
}

bool CPlayState::OnSetSubState(int32_t, int32_t subState) {
  // Serves kCmdRestartLevel as well: for both commands the sub-state to enter travels in the
  // parameter.
  SetSub(subState);
  return true;
}

bool CPlayState::OnToggleDevMode(int32_t, int32_t) {
  g_bDevMode = !g_bDevMode;
  if (g_ZanKel.m_pSoundMgr != nullptr) {
    g_ZanKel.m_pSoundMgr->Play("GAME_CHEAT");
  }
  return true;
}

bool CPlayState::OnHelp(int32_t, int32_t) {
  // Help stays shut while a click still has a sub-state or command recorded, or while play is
  // exiting; opening a dialog then would come between the click and its effect.
  if (g_PlayFields.clickSubState == 0 && g_PlayFields.clickCommand == 0 &&
      g_PlayFields.subState != kPlaySubStateExiting) {
    Update();
    OpenHelpDialog();
  }
  return true;
}

bool CPlayState::OnTogglePauseScreen(int32_t, int32_t) {
  // PauseScreenOff is tried first, and the flag is set only when it returns false. That order
  // makes one command work as a toggle.
  if (g_PlayFields.subState == kPlaySubStatePlay && !PauseScreenOff()) {
    g_bPauseScreen = true;
  }
  return true;
}

bool CPlayState::OnMinimize(int32_t, int32_t) {
  // Takes the same way as the window's own minimize command, through WM_SYSCOMMAND.
  PostMessageA(g_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  return true;
}

bool CPlayState::OnCloseButton(int32_t, int32_t) {
  ShowQuitConfirmDialog();
  return true;
}

bool CPlayState::OnCheatCue(int32_t, int32_t) {
  Cheat();
  return true;
}

bool CPlayState::OnToggleFps(int32_t, int32_t) {
  g_bShowFps = !g_bShowFps;
  // The cue sounds when the display is switched on, not when it is switched off.
  if (g_bShowFps) {
    Cheat();
  }
  return true;
}

bool CPlayState::OnCheatPassLevel(int32_t, int32_t) {
  if (g_PlayFields.subState == kPlaySubStatePlay) {
    Cheat();
    // Goes to the stage before the pass rather than to the pass itself, with the active ship's
    // rumble set to quick and the level marked as decided.
    SetSub(kPlaySubStateLevelPrePass);
    SetActiveShipQuick();
    g_bLevelDecided = 1;
  }
  return true;
}

bool CPlayState::OnCheatFailLevel(int32_t, int32_t) {
  Cheat();
  SetSub(kPlaySubStateLevelFail);
  return true;
}

bool CPlayState::OnToggleAmbient(int32_t, int32_t) {
  g_AmbientMgr.Toggle();
  return true;
}

bool CPlayState::OnCheatTokens(int32_t, int32_t) {
  Cheat();
  g_Player.AddTokens(500);
  return true;
}

bool CPlayState::OnQuitResult(int32_t, int32_t button) {
  // The score is entered before either exit is posted. Unlike EndGameNow, this leaves the save
  // file in place, so the game can still be there next time.
  if (!g_BuildParams.bRemoveAllHighScores) {
    InsertGameScore();
  }
  if (button == kButtonQuitToTitle) {
    Post(kCmdTitle, 0);
  } else if (button == kButtonQuitToDesktop) {
    // Posting WM_CLOSE lets the window go through its usual closing instead of ending the program
    // from inside a handler.
    PostMessageA(g_hWnd, WM_CLOSE, 0, 0);
  }
  return true;
}

bool CPlayState::OnSpeak(int32_t, int32_t) {
  g_Talker.StartSpeech();
  return true;
}

bool CPlayState::OnBeltButton(int32_t id, int32_t) {
  // Outside play the belt buttons are swallowed rather than passed on.
  if (g_PlayFields.subState != kPlaySubStatePlay) {
    return true;
  }
  if (id == kCmdBeltFaster) {
    g_PieceBeltMgr.SpeedUp();
  } else if (id == kCmdBeltSlower) {
    g_PieceBeltMgr.SlowDown();
  } else {
    // The table sends just three ids here, so what is left is kCmdBeltDump; another id added to
    // the table would need its own branch.
    g_PieceBeltMgr.Dump();
  }
  return true;
}

bool CPlayState::OnDockNextShip(int32_t, int32_t) {
  DockNextShip();
  return true;
}

bool CPlayState::OnEarlyLaunch(int32_t, int32_t) {
  EarlyLaunch();
  return true;
}

bool CPlayState::OnLaunchButton(int32_t id, int32_t param) {
  // Launches by this button are counted for the game and for the level. kCmdEarlyLaunch goes
  // straight to OnEarlyLaunch and adds nothing here.
  CountOne(g_GameStats.m_nEarlyLaunches);
  CountOne(g_LevelStats.m_nEarlyLaunches);
  return OnEarlyLaunch(id, param);
}

bool CPlayState::OnMenuButton(int32_t, int32_t) {
  Update();
  // The HUD and tween menu buttons both end in OnInGameMenu, which opens the dialog before this
  // call returns.
  Send(kCmdInGameMenu);
  return true;
}

bool CPlayState::OnUsePowerup(int32_t id, int32_t) {
  // Turns the command into a kind counted from 1: kCmdUseFillSingle gives 1 and the id after it 2.
  // The use commands must therefore keep consecutive ids in the order of the kinds.
  UsePowerup(id - kCmdUseFillSingle + 1);
  return true;
}

bool CPlayState::OnBuyPowerup(int32_t id, int32_t) {
  // The kinds are spelled out here, so the buy commands need no particular order: fill single is
  // 1, add time 2 and the score multiplier 3.
  g_PowerupMgr.Buy(id == kCmdBuyFillSingle ? 1 : id == kCmdBuyAddTime ? 2 : 3);
  return true;
}

bool CPlayState::OnRetryLevel(int32_t, int32_t) {
  Update();
  // The fanfare fades over 4000 here, against 1000 when the game is ended.
  FadeOutGameOverFanfare(4000);
  Retry();
  return true;
}

bool CPlayState::OnGameOverEnd(int32_t, int32_t) {
  Update();
  FadeOutGameOverFanfare(1000);
  // The final sub-state is left pending for 500 instead of being entered at once.
  SetPending(kPlaySubStateOverFinal, 500);
  return true;
}

bool CPlayState::OnNextPage(int32_t, int32_t) {
  // Once the player turns the page, the flashing that points to the next page has done its work;
  // going back leaves it alone.
  g_GameplayLinks.tablet->StopNextFlash();
  g_GameplayLinks.tablet->NextPage();
  return true;
}

bool CPlayState::OnPrevPage(int32_t, int32_t) {
  g_GameplayLinks.tablet->PrevPage();
  return true;
}

bool CPlayState::OnDestinations(int32_t, int32_t destination) {
  // The parameter is the destination to show; OnRelaxContinue supplies it through a delayed
  // command.
  OpenDestinationsDialog(destination);
  return true;
}

bool CPlayState::OnColourCheat(int32_t, int32_t) {
  m_bColourCheat = !m_bColourCheat;
  // The cue plays both when the cheat is switched on and when it is switched off.
  Cheat();
  return true;
}

bool CPlayState::OnDoubleCheat(int32_t, int32_t) {
  m_bDoubleCheat = !m_bDoubleCheat;
  Cheat();
  return true;
}

// A new destination's level first shows the destinations dialog, then continues as the start
// button does.
bool CPlayState::OnRelaxContinue(int32_t id, int32_t param) {
  if (!IsNewDestinationLevel()) {
    return OnTweenStart(id, param);
  }
  if (CZanGuiCtrl* control = m_Gui.FindCtrl(kCmdRelaxContinue)) {
    control->m_dwFlags |= 0x8;
  }
  // The delays set the order: the destinations dialog is asked for after 100 and the continuation
  // after 300. The destination is read now and travels with the command as its parameter.
  g_ActionMgr.Add(CActionMgr::kPostCommandParam, kCmdDestinations, g_DestinationMgr.m_nDestination,
                  100);
  g_ActionMgr.Add(CActionMgr::kPostCommand, kCmdTweenStart, 0, 300);
  return true;
}

bool CPlayState::OnTweenStart(int32_t, int32_t) {
  // The tip is closed before the update and the move to the next stage, so it does not stay up
  // over what follows.
  g_GameplayLinks.tips->CloseTip();
  Update();
  ContinueFromTween();
  return true;
}

bool CPlayState::OnShipArrived(int32_t, int32_t) {
  if (g_PlayMode == kPlayModeRelax && g_RelaxShipsLeft >= 1) {
    // The splash is skipped for the first ship. With 5 relax ships, the first arrival only lowers
    // the count to 4; the second shows the splash while it is still 4 and then makes it 3. The
    // check for at least 1 stops the count at 0.
    if (g_RelaxShipsLeft < g_LevelMgr.m_nRelaxShips) {
      ShowCounterSplash();
    }
    --g_RelaxShipsLeft;
  }
  return true;
}

// Only the end-game question's answer is the play state's.
bool CPlayState::OnDialogAnswered(int32_t, int32_t answer) {
  if (answer != kAnswerEndConfirm) {
    // Other answers, such as the one to the retry question, are left unhandled for the game
    // manager.
    return false;
  }
  // The sub-state is tested again because play may have moved on while the question was open.
  if (g_LastDialogButton == kButtonYes && IsPlayOrTween()) {
    Send(kCmdEndGameNow);
  }
  return true;
}

bool CPlayState::OnEyeDederPause(int32_t, int32_t) {
  // The pause needs play running, the doors fully open, the option on and no pause screen up
  // already; it then comes after a delay of 500, not at once.
  if (g_PlayFields.subState == kPlaySubStatePlay && g_DoorMgr.GetState() == CDoorMgr::kOpen &&
      g_Options.bEyeDeder && !g_bPauseScreen) {
    g_ActionMgr.Add(CActionMgr::kPauseScreen, 0, 0, 500);
  }
  return true;
}

bool CPlayState::OnEyeDederToggle(int32_t, int32_t) {
  const bool wasOn = g_Options.bEyeDeder;
  g_Options.bEyeDeder = !wasOn;
  // Detail 1000 is set only when the option has just been switched on and 3D is not disabled; both
  // other cases give 0. The option itself flips even with 3D disabled.
  g_ZanKel.SetDetailLevel(wasOn || g_Options.bDisable3D ? 0 : 1000);
  return true;
}
