/*
 * Turns window commands, input, paint messages and display-change requests into actions of the
 * game manager. Commands, keys and mouse input go to the current state first, and what it declines
 * falls to the manager's own handling where there is any. Mode and size changes run between
 * SetModeChanging(true) and SetModeChanging(false), which holds off painting while the device and
 * the frame layout are replaced. Saving and loading a game are refused until the sprite library is
 * up.
 */
#include <cstring>

#include "foundation/log/ZanLogFile.h"
#include "foundation/util/ZanStartupGlobals.h"

#include "app/game/ZanGameState.h"
#include "app/kel/ZanKel.h"
#include "graphics/frame/ZanDisplayRenderViewFrameInit.h"
#include "platform/win32/WinCursor.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinWindow.h"
#include "shell/build/BuildParameters.h"
#include "shell/kel/DisplayModes.h"
#include "shell/kel/KelRoot.h"
#include "shell/kel/ViewFrameSetup.h"
#include "shell/common/GameCommands.h"
#include "shell/common/DesktopMetrics.h"
#include "shell/common/GameGlobals.h"
#include "shell/game/GameMgrBase.h"
#include "shell/dialog/DialogBaseState.h"
#include "shell/dialog/DialogCommands.h"
#include "shell/dialog/DialogOpen.h"
#include "shell/email/CapturedEmailPost.h"
#include "shell/game/ScreenParts.h"
#include "shell/save/SaveGameFiles.h"
#include "shell/settings/GameSettings.h"
#include "shell/state/BaseState.h"
#include "shell/state/StateMgr.h"
#include "shell/state/StateTable.h"
#include "shell/util/ShellLinks.h"
#include "shell/common/ShellLog.h"


namespace {

using StateMouseOp = bool (CZanGameState::*)(WPARAM, int32_t, int32_t);

// Mouse input goes to the current state; without one it is not handled.
bool OfferMouse(CZanGameState* state, StateMouseOp op, WPARAM wParam, int32_t x, int32_t y) {
  return state != nullptr && (state->*op)(wParam, x, y);
}

}  // namespace

// Both updates run inside the caller, so they are complete before the state change, push or
// browser start that follows.
void CGameMgrBase::RunTwoFrames() {
  Update();
  Update();
}

bool CGameMgrBase::ChangeToState(int32_t id) { return g_StateMgr.ChangeState(id, 0, 0, 0); }

// True means handled. The current state can swallow a command, so the cases below run only without
// a state or after it returned false. Cases that change or push a state pass on the state
// manager's answer, so false can also mean a refused change.
bool CGameMgrBase::OnCommand(int32_t code, int32_t id, LPARAM lParam) {
  if (CZanGameState* state = CurrentState();
      state != nullptr && state->OnCommand(code, id, lParam)) {
    return true;
  }
  switch (id) {
    case kCmdLogo:
      return ChangeToState(kStateLogo);
    case kCmdQuit:
      RunTwoFrames();
      // In play the close waits for the player's answer, which comes back through
      // kCmdDialogAnswered below. Elsewhere the close is posted, so this handler returns before
      // the window starts to go.
      if (GetCurrentStateId() == kStatePlay) {
        ShowQuitQuestion();
      } else {
        PostMessageA(g_hWnd, WM_CLOSE, 0, 0);
      }
      return true;
    case kCmdPlay:
    case kCmdPlayAgain:
      RunTwoFrames();
      return ChangeToState(kStatePlay);
    case kCmdAbout:
      ShowAboutBox();
      return true;
    case kCmdToggleScreen:
      // A refused or failed switch is only logged; the command still counts as handled.
      if (!OnScreenChange()) {
        DebugPrintf("Toggle Screen failed!!!\n");
      }
      return true;
    case kCmdTitle:
      return ChangeToState(kStateTitle);
    case kCmdOptions:
      OpenDialog(kStateOptions, true);
      return true;
    case kCmdChangeState:
      // The target state id travels in lParam.
      return ChangeToState(static_cast<int32_t>(lParam));
    case kCmdPushState:
      return g_StateMgr.PushState(static_cast<int32_t>(lParam), 0, 0, 0);
    case kCmdOptionsDirect:
      RunTwoFrames();
      return g_StateMgr.PushState(kStateOptions, 0, 0, 0);
    case kCmdRedraw:
      if (CBaseState* state = CurrentBaseState()) {
        state->PreRePaint();
        state->OnRePaint(0);
      }
      return true;
    case kCmdLogoMessage:
      // lParam is a pointer to the text, so the sender must keep the text alive until this command
      // has been handled.
      ShowMessageUnderLogo(kAnswerMessage, reinterpret_cast<const char*>(lParam));
      return true;
    case kCmdScores:
      RunTwoFrames();
      return ChangeToState(kStateScores);
    case kCmdDisplayError:
      // The text id is passed in a global, so it must be set before the command is sent, as
      // OnScreenChange does.
      ShowImageHeaderDialog(g_sDisplayErrorTextId.c_str(), "GAME_DIALOGS_HEADERS_LOGO",
                            kAnswerMessage, kButtonOk, 0, true);
      return true;
    case kCmdTitleUnlessCurrent:
      // Being on the title already counts as success, and the state is not entered again.
      return GetCurrentStateId() == kStateTitle || ChangeToState(kStateTitle);
    case kCmdPostEmail:
      PostCapturedEmail();
      return true;
    case kCmdEmailCapture:
      if (g_BuildParams.bDoEmailCapture) {
        OpenDialog(58, true);
        g_Options.bDidEmailDlg = true;
      }
      return true;
    case kCmdMoreGames:
    case kCmdMoreGames2:
      RunTwoFrames();
      if (!g_BuildParams.sMoreGamesUrl.empty()) {
        // At most the first 255 characters are passed on; a shorter address goes whole, since
        // substr stops at the end of the string.
        OpenUrl(g_BuildParams.sMoreGamesUrl.substr(0, 255).c_str());
      }
      return true;
    case kCmdResume:
      RunTwoFrames();
      // With the sprite library down the command ends here, with no message and the save file
      // untouched. Only a resume that was tried and failed goes on to set the file aside and show
      // the load error.
      if (!IsKelUp() || ResumeSavedGame()) {
        return true;
      }
      SetAsideCurrentSaveFile();
      ShowImageHeaderDialog("ZNS_ERROR_LOADGAME", "GAME_DIALOGS_HEADERS_LOGO", kAnswerLoadError,
                            kButtonOk, 0, false);
      return true;
    case kCmdLoadError:
      // Here the file is deleted, where a failed resume sets it aside; the message shown is the
      // same.
      DeleteSaveFile();
      ShowImageHeaderDialog("ZNS_ERROR_LOADGAME", "GAME_DIALOGS_HEADERS_LOGO", kAnswerLoadError,
                            kButtonOk, 0, false);
      return true;
    case kCmdReapplyFrame:
      ReapplyViewFrame();
      return true;
    case kCmdResizeWindow:
      // The low word is the client width and the high word its height: 0x02580320 asks for 800 x
      // 600.
      if (!ChangeWindowSize(LOWORD(static_cast<uintptr_t>(lParam)),
                            HIWORD(static_cast<uintptr_t>(lParam)))) {
        DebugPrintf("Change Window Size failed!!!\n");
      }
      return true;
    case kCmdDialogAnswered:
      // Only a yes to the quit question closes the window. Other answers that reach this point end
      // here as handled.
      if (lParam == kAnswerQuitConfirm && g_LastDialogButton == kButtonYes) {
        PostMessageA(g_hWnd, WM_CLOSE, 0, 0);
      }
      return true;
    default:
      return false;
  }
}

bool CGameMgrBase::OnPaint() {
  if (GetWnd() == nullptr) {
    return false;
  }
  // Drawing is skipped in full screen and while the display is changing, when the device may be
  // half replaced. A state that paints for itself returns true; otherwise the library's pages are
  // drawn as they stand.
  if (IsKelUp() && !g_bDisplayChanging && IsKelWindowed()) {
    CZanGameState* state = CurrentState();
    if (state == nullptr || !state->OnPaint()) {
      PaintKelFrame();
    }
  }
  // The region is validated even when nothing was drawn, or Windows would keep sending WM_PAINT
  // for it.
  ValidateRect(g_hWnd, nullptr);
  return true;
}

bool CGameMgrBase::OnMouseMove(WPARAM wParam, int32_t x, int32_t y) {
  return OfferMouse(CurrentState(), &CZanGameState::OnMouseMove, wParam, x, y);
}

bool CGameMgrBase::OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) {
  return OfferMouse(CurrentState(), &CZanGameState::OnLButtonDown, wParam, x, y);
}

bool CGameMgrBase::OnRButtonDown(WPARAM wParam, int32_t x, int32_t y) {
  return OfferMouse(CurrentState(), &CZanGameState::OnRButtonDown, wParam, x, y);
}

bool CGameMgrBase::OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) {
  return OfferMouse(CurrentState(), &CZanGameState::OnLButtonUp, wParam, x, y);
}

bool CGameMgrBase::OnRButtonUp(WPARAM wParam, int32_t x, int32_t y) {
  return OfferMouse(CurrentState(), &CZanGameState::OnRButtonUp, wParam, x, y);
}

bool CGameMgrBase::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  CZanGameState* state = CurrentState();
  if (state != nullptr && state->OnKeyDown(wParam, lParam)) {
    return true;
  }
  // The freeze key works in developer mode only, and only when the state has not used the key
  // itself.
  if (wParam == VK_PAUSE && g_bDevMode) {
    g_bUpdateFrozen = !g_bUpdateFrozen;
    return true;
  }
  return false;
}

bool CGameMgrBase::OnChar(WPARAM wParam, LPARAM lParam) {
  CZanGameState* state = CurrentState();
  return state != nullptr && state->OnChar(wParam, lParam);
}

// The state is told of a screen change only when the frame was really laid out again. The result
// says whether there was a frame to work on, so true can also mean that nothing had changed.
bool ReapplyViewFrame() {
  bool laidOut = false;
  const bool up = ReapplyFrameSetup(&laidOut);
  auto* state = dynamic_cast<CBaseState*>(g_StateMgr.GetCurrentState());
  if (laidOut && state != nullptr) {
    state->OnScreenChange();
  }
  return up;
}

// Shared by the mode switch and the resize: both need the library up and a current state, and both
// are refused on either logo state.
bool CGameMgrBase::ModeChangeAllowed() const {
  const int32_t id = GetCurrentStateId();
  return IsKelUp() && CurrentState() != nullptr && id != kStateLogo && id != kStateLogo2;
}

// The order matters: the frame is laid out first, so the state's OnScreenChange finds the new
// layout, and the changing flag is cleared before OnRePaint, because the library is marked busy as
// long as it is set.
void CGameMgrBase::FinishModeChange(const CZanDisplayRenderViewFrameInit& setup) {
  ApplyFrameSetup(&setup);
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  CBaseState* state = CurrentBaseState();
  if (state != nullptr) {
    state->OnScreenChange();
  }
  SetModeChanging(false);
  if (state != nullptr) {
    state->OnRePaint(0);
  }
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

bool CGameMgrBase::OnScreenChange() {
  if (!ModeChangeAllowed()) {
    return false;
  }
  const bool toWindow = !IsKelWindowed();
  LogPrintf(
      toWindow ? "CGameMgrBase::OnScreenChange() - In Full Screen(?) changing to Windowed mode!\n"
               : "CGameMgrBase::OnScreenChange() - In Windowed Mode(?) changing to Full Screen!\n");
  // A non-zero palette display cannot go to a window. The text id is stored first because
  // SendMessage runs the kCmdDisplayError handler before it returns.
  if (toWindow && m_nPaletteDisplay != 0) {
    g_sDisplayErrorTextId = "ZNS_CANTRUNWINDOWED256";
    SendMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(kCmdDisplayError), 0);
    return false;
  }
  SetModeChanging(true);
  // The sizes read here decide whether the window keeps the frame's visible part, and they serve
  // as the output size of the next switch to full screen.
  if (toWindow) {
    UpdateFullScreenDimensions();
  }
  CZanDisplayRenderViewFrameInit setup;
  SetupScreenMgrInit(&setup, !toWindow);
  const bool switched = toWindow ? g_ZanKel.SetWindowed(&setup) : g_ZanKel.SetFullScreen(&setup);
  // On failure only the flag is taken back; the frame keeps its old layout and the state hears
  // nothing.
  if (!switched) {
    SetModeChanging(false);
    return false;
  }
  // The device may have come up in another size than was asked for, and the layout has to fit the
  // real one.
  TakeDeviceSize(&setup);
  if (toWindow && g_Options.bForceAspect4By3) {
    SizeWindowOnceToFourByThree(&setup.m_nOutputSizeX, &setup.m_nOutputSizeY);
  }
  FinishModeChange(setup);
  return true;
}

bool CGameMgrBase::ChangeWindowSize(int32_t width, int32_t height) {
  // The smallest size accepted is 21 x 16; 20 x 600 is refused. Full screen has no window to
  // resize.
  if (width <= 20 || height <= 15 || !ModeChangeAllowed() || !IsKelWindowed()) {
    return false;
  }
  // Must be set before SetupScreenMgrInit, which no longer holds a window of custom size to the
  // frame's visible part.
  g_bCustomWindowSize = true;
  SetModeChanging(true);
  // The first pair is the outer window with borders and caption, the second the client area inside
  // it.
  if (!g_ZanKel.ResizeWindow(width + 2 * g_Desktop.FrameHeight,
                             height + g_Desktop.CaptionHeight + 2 * g_Desktop.FrameWidth, width,
                             height)) {
    SetModeChanging(false);
    return false;
  }
  // Stored only after the resize succeeded, and before SetupScreenMgrInit, which takes the
  // windowed output size from these globals.
  g_nWindowWidth = width;
  g_nWindowHeight = height;
  CZanDisplayRenderViewFrameInit setup;
  SetupScreenMgrInit(&setup, false);
  FinishModeChange(setup);
  return true;
}

bool CGameMgrBase::SaveGameDataToMemory() {
  if (!IsKelUp()) {
    return false;
  }
  if (!SavePlayStateSnapshot()) {
    LogPrintf("CGameMgrBase::SaveGameDataToMemory() - Call to g_pPlayState->Save() failed!!!\n");
    return false;
  }
  return true;
}

bool CGameMgrBase::SaveGameDataToFile() { return IsKelUp() && WriteSaveFile(); }

bool CGameMgrBase::LoadGame_Internal() { return IsKelUp() && ReadSaveFile(); }

bool CGameMgrBase::ExistValidSaveFile(int32_t mode) { return SaveFileExists(mode); }

bool CGameMgrBase::DeleteSaveFile() { return DeleteCurrentSaveFile(); }

// The flag is raised before the change, so it is set however early the play state starts, and
// cleared when the change is refused, so that it does not linger into a later start.
bool CGameMgrBase::ResumeSavedGame() {
  if (!LoadGame_Internal()) {
    return false;
  }
  g_bLoadSavedGame = 1;
  if (!ChangeToState(kStatePlay)) {
    g_bLoadSavedGame = 0;
    return false;
  }
  return true;
}
