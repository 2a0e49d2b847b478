#include <array>

#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiCtrl.h"
#include "app/kel/ZanKel.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/goal/GoalMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/motion/ShipSequencer.h"
#include "gameplay/player/Player.h"
#include "gameplay/ship/ShipInst.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinQueue.h"

namespace {

constexpr uint32_t kBlinkPeriodMs = 333;
constexpr uint32_t kMusicFadeMs = 6000;

// The action sounds by slot; the lower slots are kept for sounds the game no longer plays.
constexpr std::array<const char*, CActionMgr::kSoundTipLeave + 1> kSounds = [] {
  std::array<const char*, CActionMgr::kSoundTipLeave + 1> sounds{};
  sounds[CActionMgr::kSoundCompartmentBonus] = "GAME_PIECES_COMPARTMENTBONUS";
  sounds[CActionMgr::kSoundCargoBonus] = "GAME_PIECES_CARGOBONUS";
  sounds[CActionMgr::kSoundSpecialBonus] = "GAME_PIECES_SPECIALBONUS";
  sounds[CActionMgr::kSoundGameOver] = "GAME_FANFARE_GAMEOVER";
  sounds[CActionMgr::kSoundShipDepart] = "GAME_SHIPS_DEPART";
  sounds[CActionMgr::kSoundTipLeave] = "GAME_TIPS_LEAVE";
  return sounds;
}();

void PostCommand(int32_t id, int32_t param) {
  PostMessageA(g_ZanKel.m_hWnd, WM_COMMAND, static_cast<WPARAM>(id), static_cast<LPARAM>(param));
}

// Negative indexes are huge unsigned ones, so they play nothing too.
void PlayActionSound(int32_t index) {
  const auto slot = static_cast<uint32_t>(index);
  if (slot < kSounds.size() && kSounds[slot] != nullptr) {
    PlayCue(kSounds[slot]);
  }
}

void BlinkControl(int32_t id, uint32_t forMs) {
  CZanGui* gui = g_GameplayLinks.playScreen->HasPlayState()
                     ? g_GameplayLinks.playScreen->GetGuiContainer()
                     : nullptr;
  CZanGuiCtrl* control = gui != nullptr ? gui->FindCtrl(id) : nullptr;
  if (control != nullptr) {
    control->StartBlinking(forMs, kBlinkPeriodMs);
  }
}

// A flight of the active ship that posts the sub-state switch when done. Without a ship or
// when the flight cannot start, the switch is posted at once: otherwise play would wait for it
// for good.
void FlyActiveShip(int32_t flight, int32_t subState) {
  CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  if (ship == nullptr || !ship->m_Sequencer.Start(flight, kCmdSetSubState, subState)) {
    PostCommand(kCmdSetSubState, subState);
  }
}

// The actions on the play state that only run while one is there.
void RunOnPlayState(int32_t type, int32_t param1) {
  if (!g_GameplayLinks.playScreen->HasPlayState()) {
    return;
  }
  switch (type) {
    case CActionMgr::kDockNextShip:
      g_GameplayLinks.playActions->DockNextShip();
      break;
    case CActionMgr::kNextMusicTrack:
      g_GameplayLinks.playActions->NextMusicTrack(kMusicFadeMs);
      break;
    case CActionMgr::kTweenAmbient:
      g_GameplayLinks.playActions->PlayTweenAmbient();
      break;
    case CActionMgr::kPauseScreen:
      if (g_PlaySubState == kPlaySubStatePlay) {
        g_GameplayLinks.playActions->PauseScreenOn();
      }
      break;
    case CActionMgr::kZoomSign:
      g_GameplayLinks.layout->ShowZoomSign(param1, 0);
      break;
    default:
      break;
  }
}

// The actions on the play screen's layout and the screen around it.
bool RunOnScreen(const QueuedAction& action) {
  switch (action.nType) {
    case CActionMgr::kBlinkControl:
      BlinkControl(action.nParam1, static_cast<uint32_t>(action.nParam2));
      return true;
    case CActionMgr::kToggleItem:
      g_GameplayLinks.layout->ToggleLayoutItem(action.nParam1);
      return true;
    case CActionMgr::kShowItem:
      g_GameplayLinks.layout->ShowLayoutItem(action.nParam1);
      return true;
    case CActionMgr::kHideItem:
      g_GameplayLinks.layout->HideLayoutItem(action.nParam1);
      return true;
    case CActionMgr::kOpenDoors:
      g_GameplayLinks.playActions->OpenDoors();
      return true;
    case CActionMgr::kCloseDoors:
      g_GameplayLinks.playActions->CloseDoors();
      return true;
    case CActionMgr::kDarkenOn:
    case CActionMgr::kDarkenOff:
      g_GameplayLinks.layout->SetLayoutDarken(action.nType == CActionMgr::kDarkenOn);
      return true;
    case CActionMgr::kBumpShopRow:
      if (action.nParam1 >= 1) {
        g_GameplayLinks.shop->Bump(action.nParam1 - 1);
      }
      return true;
    default:
      return false;
  }
}

// The actions on gameplay's own managers.
bool RunOnGame(const QueuedAction& action) {
  switch (action.nType) {
    case CActionMgr::kPostCommand:
      PostCommand(action.nParam1, 0);
      return true;
    case CActionMgr::kPostCommandParam:
      PostCommand(action.nParam1, action.nParam2);
      return true;
    case CActionMgr::kSound:
      PlayActionSound(action.nParam1);
      return true;
    case CActionMgr::kShipDepart:
      FlyActiveShip(CShipSequencer::kDepart, kPlaySubStateLevelPass);
      return true;
    case CActionMgr::kShipFail:
      FlyActiveShip(CShipSequencer::kFail, kPlaySubStateOverRetry);
      return true;
    case CActionMgr::kAddTokens:
      g_Player.AddTokens(action.nParam1);
      return true;
    case CActionMgr::kSpecialThankYou:
      g_GoalMgr.PostThankYou();
      return true;
    case CActionMgr::kResetTouchStreak:
      g_Player.SetTouchStreak(0);
      return true;
    case CActionMgr::kTouchBonusSound:
      PlaySound_PiecesTouchBonus(action.nParam1);
      return true;
    case CActionMgr::kAddPoints:
      g_Player.AddPoints(action.nParam1);
      return true;
    default:
      return false;
  }
}

}  // namespace

// From a copy: the action may queue or remove others, and the record is freed only once it ran.
void CActionMgr::Execute(QueuedAction& record) {
  const QueuedAction action = record;
  if (!RunOnGame(action) && !RunOnScreen(action)) {
    RunOnPlayState(action.nType, action.nParam1);
  }
  record = {};
}
