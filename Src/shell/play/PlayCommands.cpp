#include <algorithm>

#include "app/gui/ZanGuiCtrl.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "gameplay/action/ActionMgr.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/belt/PieceBeltMgr.h"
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
#include "shell/dialog/DialogOpen.h"
#include "shell/dialogs/StandardDialogs.h"
#include "shell/doors/DoorMgr.h"
#include "shell/game/GameCommands.h"
#include "shell/game/GameGlobals.h"
#include "shell/play/PlayState.h"
#include "shell/save/SaveGameFiles.h"
#include "shell/settings/GameSettings.h"
#include "shell/state/FpsOverlay.h"

namespace {

constexpr int32_t kTitle = 40010;
constexpr int32_t kMenuState = 54;
constexpr int32_t kQuitState = 60;
constexpr int32_t kOptionsState = 61;
constexpr int32_t kEndConfirmResult = 53018;
constexpr int32_t kRetryConfirmResult = 53012;
constexpr int32_t kButtonYes = 53106;
constexpr int32_t kButtonNo = 53107;
constexpr int32_t kTalkerClose = 8801;

void Post(int32_t id, LPARAM param) {
  PostMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(id), param);
}

void Cheat() { links::PlayCue("GAME_CHEAT"); }

void SetActiveShipQuick() {
  if (CShipInst* ship = g_ShipMgr.GetActiveShipInst()) {
    ship->m_Rumble.bQuick = true;
  }
}

void ShowEndConfirm() {
  ShowTextDialog("ZNS_DIALOG_ENDCONFIRM_TITLE", "ZNS_DIALOG_ENDCONFIRM_BODY", kEndConfirmResult,
                 kButtonYes, kButtonNo);
}

void UsePowerup(int32_t kind) {
  if (g_PowerupMgr.IsEnabled()) {
    g_PowerupMgr.Use(g_PowerupMgr.GetPowerup(kind));
  }
}

}  // namespace

void CPlayState::EndGameNow() {
  g_bGameOver = 1;
  DeleteCurrentSaveFile();
  if (!g_BuildParams.bRemoveAllHighScores) {
    InsertGameScore();
  }
  Post(kTitle, 0);
}

void CPlayState::OnMusicCommand() {
  const uint32_t now = timeGetTime();
  if (m_bMusicCommandSeen && now - m_nLastMusicCommand < kMusicCommandGapMs) {
    return;
  }
  m_bMusicCommandSeen = true;
  m_nLastMusicCommand = now;
  if (m_Fields.subState == kSubPlay) {
    NextMusicTrack(2000);
  }
}

bool CPlayState::OnMenuResult(LPARAM result) {
  switch (result) {
    case 53102:
      OpenDialog(kOptionsState, true);
      break;
    case 53103:
      SendMessageA(g_hWnd, WM_COMMAND, 40067, 0);
      break;
    case 53115:
      OpenDialog(kQuitState, true);
      break;
    case 53120:
      ShowTextDialog("ZNS_DIALOG_RETRYCONFIRM_TITLE", "ZNS_DIALOG_RETRYCONFIRM_BODY",
                     kRetryConfirmResult, kButtonYes, kButtonNo);
      break;
    case 53121:
      SendMessageA(g_hWnd, WM_COMMAND, 40169, 0);
      break;
    case 53122:
      ShowEndConfirm();
      break;
    case 53123:
      if (m_Fields.subState == kSubPlay) {
        PauseScreenOn();
      }
      break;
    default:
      break;
  }
  return true;
}

bool CPlayState::OnCommand(int32_t code, int32_t id, LPARAM lParam) {
  if (g_Talker.IsPanelOpen()) {
    if (id == kTalkerClose) {
      g_Talker.ClosePanel();
    }
    return id == kTalkerClose;
  }
  const auto param = static_cast<int32_t>(lParam);
  switch (id) {
    case 40011:
      OpenDialog(kQuitState, true);
      return true;
    case 40015:
      if (IsPlayOrTween()) {
        EndGameNow();
      }
      return true;
    case 40017:
      Update();
      OpenDialog(kMenuState, true);
      return true;
    case 40018:
      if (IsPlayOrTween()) {
        ShowEndConfirm();
      }
      return true;
    case 40019:
      return true;
    case 40035:
    case 40147:
      SetSub(param);
      return true;
    case 40048:
      g_bDevMode = !g_bDevMode;
      if (g_ZanKel.m_pSoundMgr != nullptr) {
        g_ZanKel.m_pSoundMgr->Play("GAME_CHEAT");
      }
      return true;
    case 40061:
      return OnMenuResult(lParam);
    case 40067:
      if (m_Fields.clickSubState == 0 && m_Fields.clickCommand == 0 &&
          m_Fields.subState != kSubExiting) {
        Update();
        OpenHelpDialog();
      }
      return true;
    case 40086:
      if (m_Fields.subState == kSubPlay && !PauseScreenOff()) {
        g_bPauseScreen = true;
      }
      return true;
    case 40153:
      PostMessageA(g_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      return true;
    case 40154:
      ShowQuitConfirmDialog();
      return true;
    case 40174:
      Cheat();
      return true;
    case 40194:
      g_bShowFps = !g_bShowFps;
      if (g_bShowFps) {
        Cheat();
      }
      return true;
    case 40195:
      if (m_Fields.subState == kSubPlay) {
        Cheat();
        SetSub(kSubLevelPrePass);
        SetActiveShipQuick();
        g_bLevelDecided = 1;
      }
      return true;
    case 40196:
      Cheat();
      SetSub(kSubLevelFail);
      return true;
    case 40201:
      g_AmbientMgr.Toggle();
      return true;
    case 40203:
      OnMusicCommand();
      return true;
    case 40230:
      Cheat();
      g_Player.AddTokens(500);
      return true;
    case 40246:
      if (!g_BuildParams.bRemoveAllHighScores) {
        InsertGameScore();
      }
      if (param == 40188) {
        Post(kTitle, 0);
      } else if (param == 40189) {
        PostMessageA(g_hWnd, WM_CLOSE, 0, 0);
      }
      return true;
    case 40254:
      g_Talker.StartSpeech();
      return true;
    case 40255:
    case 40256:
    case 40257:
      if (m_Fields.subState == kSubPlay) {
        if (id == 40255) {
          g_PieceBeltMgr.SpeedUp();
        } else if (id == 40256) {
          g_PieceBeltMgr.SlowDown();
        } else {
          g_PieceBeltMgr.Dump();
        }
      }
      return true;
    case 40268:
      DockNextShip();
      return true;
    case 40270:
      CountOne(g_GameStats.m_nEarlyLaunches);
      CountOne(g_LevelStats.m_nEarlyLaunches);
      [[fallthrough]];
    case 40269:
      EarlyLaunch();
      return true;
    case 40271:
    case 40287:
      Update();
      SendMessageA(g_hWnd, WM_COMMAND, 40017, 0);
      return true;
    case 40272:
      UsePowerup(1);
      return true;
    case 40273:
      UsePowerup(2);
      return true;
    case 40274:
      UsePowerup(3);
      return true;
    case 40289:
      g_PowerupMgr.Buy(2);
      return true;
    case 40290:
      g_PowerupMgr.Buy(1);
      return true;
    case 40291:
      g_PowerupMgr.Buy(3);
      return true;
    case 40292:
      Update();
      links::FadeOutGameOverFanfare(4000);
      Retry();
      return true;
    case 40293:
      Update();
      links::FadeOutGameOverFanfare(1000);
      SetPending(kSubOverFinal, 500);
      return true;
    case 40294:
      g_GameplayLinks.tablet->StopNextFlash();
      g_GameplayLinks.tablet->NextPage();
      return true;
    case 40295:
      g_GameplayLinks.tablet->PrevPage();
      return true;
    case 40299:
      OpenDestinationsDialog(param);
      return true;
    case 40304:
      m_bColourCheat = !m_bColourCheat;
      Cheat();
      return true;
    case 40305:
      m_bDoubleCheat = !m_bDoubleCheat;
      Cheat();
      return true;
    case 40311:
      if (IsNewDestinationLevel()) {
        if (CZanGuiCtrl* control = m_Gui.FindCtrl(40311)) {
          control->m_dwFlags |= 0x8;
        }
        g_ActionMgr.Add(CActionMgr::kPostCommandParam, 40299, g_DestinationMgr.m_nDestination, 100);
        g_ActionMgr.Add(CActionMgr::kPostCommand, 40286, 0, 300);
        return true;
      }
      [[fallthrough]];
    case 40286:
      g_GameplayLinks.tips->CloseTip();
      Update();
      ContinueFromTween();
      return true;
    case 40314:
      if (g_PlayMode == kPlayModeRelax && g_RelaxShipsLeft >= 1) {
        if (g_RelaxShipsLeft < g_LevelMgr.m_nRelaxShips) {
          ShowCounterSplash();
        }
        --g_RelaxShipsLeft;
      }
      return true;
    case 53000:
      if (param == kEndConfirmResult) {
        if (g_LastDialogButton == kButtonYes && IsPlayOrTween()) {
          SendMessageA(g_hWnd, WM_COMMAND, 40015, 0);
        }
        return true;
      }
      return false;
    case 59013:
      if (m_Fields.subState == kSubPlay && g_DoorMgr.GetState() == CDoorMgr::kOpen &&
          g_Options.bEyeDeder && !g_bPauseScreen) {
        g_ActionMgr.Add(CActionMgr::kPauseScreen, 0, 0, 500);
      }
      return true;
    case 59015: {
      const bool wasOn = g_Options.bEyeDeder;
      g_Options.bEyeDeder = !wasOn;
      g_ZanKel.SetDetailLevel(wasOn || g_Options.bDisable3D ? 0 : 1000);
      return true;
    }
    default:
      (void)code;
      return false;
  }
}
