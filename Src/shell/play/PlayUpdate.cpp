/*
 * Advances the play screen by one frame and judges the level. Update moves the clocks, runs the
 * managers and draws, then lets a row of checks compare goal, time and cargo. The checks share
 * g_PlayFields and the level flags: one that schedules a sub-state makes the later ones that test
 * for it stand back, so their order decides the outcome. Scheduled changes are posted to the main
 * window once due, and the frame's input marks are cleared last.
 */
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "app/kel/DynamicMgr.h"
#include "app/kel/ZanKel.h"
#include "gameplay/action/ActionMgr.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/goal/GoalMgr.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"
#include "gameplay/powerup/PowerupMgr.h"
#include "foundation/log/ZanLogFile.h"
#include "gameplay/ship/ShipHints.h"
#include "gameplay/ship/ShipInst.h"
#include "platform/win32/KeyState.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinQueue.h"
#include "presentation/layout/LayoutMgr.h"
#include "presentation/monitor/MonitorMgr.h"
#include "presentation/talker/Talker.h"
#include "presentation/tips/TipMgr.h"
#include "shell/ambient/AmbientMgr.h"
#include "shell/build/BuildParameters.h"
#include "shell/devdialogs/ResolutionDialog.h"
#include "shell/doors/DoorMgr.h"
#include "shell/common/GameGlobals.h"
#include "shell/play/PlayState.h"
#include "shell/state/FpsOverlay.h"
#include "shell/users/UserProfiles.h"
#include "shell/common/ShellLog.h"
#include "shell/util/ShellMath.h"

namespace {
constexpr int32_t kPerfectId = 8801;
constexpr uint32_t kArrowLifeMs = 7000;

void UpdateLog(const char* text) {
  if (g_bLogUpdates) {
    // Passed through %s, so a percent sign in the text is printed as it is.
    LogPrintf("%s", text);
  }
}

void PostToMain(int32_t id, int32_t param) {
  PostMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(id), static_cast<LPARAM>(param));
}

bool GoalMet() { return g_Player.GetShippingTotal() >= g_LevelMgr.GetShippingGoal(); }

// Full: no empty cell, or every empty cell an isolated hole.
bool IsFull(const CShipInst& ship) {
  // With 3 empty cells the ship is full if all 3 are isolated holes, and not if only 2 are. Full
  // is therefore not the same as perfect, and callers test for a fill of 100 percent separately.
  const int32_t empty = ship.m_LiveHold.CountCells(kCargoEmpty);
  return empty == 0 || empty == ship.m_LiveHold.CountIsolatedHoles();
}

// Gives null both for no ship and for one that is not ready, so a single test in the checks covers
// both.
CShipInst* ReadyActiveShip() {
  CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  return ship != nullptr && ship->IsReady() ? ship : nullptr;
}

bool TipsOn() { return g_CurrentUser.DisableTips == 0; }

// Appends to the text already in out, cut to its size.
void Append(char* out, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

void Append(char* out, size_t size, const char* format, ...) {
  // The text in out must be terminated and shorter than size, or size - used would wrap. With 250
  // of 256 bytes used, 6 remain: 5 characters and the terminator.
  const size_t used = std::strlen(out);
  va_list args;
  va_start(args, format);
  std::vsnprintf(out + used, size - used, format, args);
  va_end(args);
}

// The level's standing: Relax's goal and total, Delivery's docked ship (and the tokens between
// levels), marked while the ship editor is on.
void DescribeLevel(int32_t subState, char* out, size_t size) {
  // The buffer has to arrive as a terminated string: in Delivery without an active ship nothing is
  // written before Append measures it.
  if (g_PlayMode == kPlayModeRelax) {
    std::snprintf(out, size, "  Relax Mode: Level = %i,  Shipping Goal = %i, Current = %i",
                  g_CurrentLevel, g_LevelMgr.GetShippingGoal(), g_Player.GetShippingTotal());
  } else {
    if (const CShipInst* ship = g_ShipMgr.GetActiveShipInst()) {
      GetDebugStatusText(*ship, out, size);
    }
    if (subState == kPlaySubStateLevelTween) {
      Append(out, size, "  Player Tokens = %i", g_Player.GetTokens());
    }
  }
  if (g_bShipEditMode != 0) {
    Append(out, size, " Edit:ON");
  }
}

}  // namespace

bool CPlayState::Update() {
  if (g_bLogUpdates) {
    // One cycle at a time in the file: a long game would bury the frame being looked at.
    g_Log.Restart();
    LogPrintf("\nSTART - Logging Update Cycle g_dwGameTime = %i\n\n",
              static_cast<int>(g_dwGameTime));
  }
  // While exiting, the rest is skipped: no clocks, managers, drawing or posted changes.
  if (g_PlayFields.subState == kPlaySubStateExiting) {
    return true;
  }
  DrawDeveloperOverlay();
  UpdateLog("Updating timers...\n");
  UpdateTimers();
  UpdateManagers();
  UpdateAutosave();
  UpdateLog("Checking for passing the level...\n");
  // Passing is tested before failing. Outside ship editing, a goal met as the time reaches 0
  // schedules a sub-state here, and CheckFail then returns at once.
  CheckPass();
  UpdateLog("Checking for failing the level...\n");
  CheckFail();
  UpdateLog("Checking for ship being full in Delivery mode...\n");
  CheckShipFullDelivery();
  UpdateLog("Checking for ship being full in Relax mode...\n");
  CheckShipFullRelax();
  UpdateLog("Checking for doing a Delivery-Mode zoom-fade sign...\n");
  CheckDeliverySigns();
  UpdateLog("Checking for doing a Relaxation-Mode zoom-fade sign...\n");
  CheckRelaxSign();
  UpdateLog("Checking for being done with the perfect sub state...\n");
  CheckPerfectDone();
  UpdateLog("Checking for doing a transition...\n");
  PostPendingWork();
  // Input marks last for one frame; they are cleared here, after the managers and checks have had
  // their chance to read them.
  g_PlayFields.bPrimaryClick = 0;
  g_PlayFields.bSecondaryClick = 0;
  g_PlayFields.bKeySeen = 0;
  m_bControlClick = 0;
  m_bPrimaryClickKept = 0;
  if (g_bLogUpdates) {
    LogPrintf("\nEND - Logging Update Cycle g_dwGameTime = %i\n\n"
              "***************************************************\n\n",
              static_cast<int>(g_dwGameTime));
  }
  return true;
}

// The developer's look under the frames-per-second strip, which Render then draws without a
// text of its own: printed here first, the line stands for the frame.
void CPlayState::DrawDeveloperOverlay() const {
  if (!g_bDevMode) {
    return;
  }
  char text[256] = {};
  // The left key wins when both are held.
  if (IsKeyHeld(VK_LSHIFT)) {
    DescribeLevel(g_PlayFields.subState, text, sizeof text);
  } else if (IsKeyHeld(VK_RSHIFT)) {
    char info[192];
    if (!FormatResolutionInfo(info, sizeof info)) {
      return;
    }
    std::snprintf(text, sizeof text, "  Resolutions: %s", info);
  } else {
    return;
  }
  DrawFpsOverlay(text);
}

// The clocks run under ever narrower conditions. Total and sub-state time need only an unpaused
// game, while level play time also needs an undecided level above 1 in the play sub-state.
void CPlayState::UpdateTimers() {
  if (g_bPauseScreen) {
    return;
  }
  g_TotalPlayTime += g_dwFrameTime;
  g_PlayFields.subStateTime += g_dwFrameTime;
  if (g_PlayFields.subState != kPlaySubStatePlay || g_bLevelDecided != 0 || g_CurrentLevel <= 1) {
    return;
  }
  g_LevelPlayTime += g_dwFrameTime;
  const CShipInst* ship = ReadyActiveShip();
  // The Delivery countdown stands still while there is no ready ship or the ship is full, so
  // waiting for the next ship costs the player no time.
  if (g_PlayMode == kPlayModeDelivery && ship != nullptr && !IsFull(*ship)) {
    TickCountdown(&g_LevelTimeLeft, 0);
  }
}

void CPlayState::UpdateManagers() {
  UpdateLog("g_ShipMgr.Update()\n");
  g_ShipMgr.Update();
  UpdateLog("g_TipMgr.Update()\n");
  g_TipMgr.Update();
  UpdateLog("g_AmbientMgr.Update()\n");
  if (g_AmbientMgr.GetPreviousName()[0] != 0) {
    g_AmbientMgr.UnloadIfStopped(g_AmbientMgr.GetPreviousName());
  }
  UpdateLog("g_Player.Update()\n");
  UpdateLog("g_Talker.Update()\n");
  g_Talker.Update();
  UpdateLog("g_ActionMgr.Update()\n");
  g_ActionMgr.Update();
  UpdateLog("g_PieceMgr.Update()\n");
  g_PieceMgr.PurgeUnused();
  UpdateLog("g_PieceBeltMgr.Update()\n");
  g_PieceBeltMgr.Update();
  UpdateLog("g_PieceGrabber.Update()\n");
  g_PieceGrabber.Update();
  UpdateLog("g_GoalMgr.Update()\n");
  g_GoalMgr.Update();
  UpdateLog("g_MonitorMgr.Update()\n");
  g_MonitorMgr.Update();
  UpdateLog("g_LayoutMgr.Update()\n");
  g_LayoutMgr.Update();
  UpdateLog("g_PowerupMgr.Update()\n");
  g_PowerupMgr.Update();
  UpdateLog("g_DoorMgr.Update()\n");
  g_DoorMgr.Update();
  UpdateLog("g_DederMgr.Update()\n");
  g_GameplayLinks.deder->DederUpdate();
  UpdateLog("Updating s_ZanGui...\n");
  m_Gui.Update();
  UpdateLog("Updating KEL...\n");
  // Drawn after the manager updates, so the frame shows their results. The level checks run later
  // in Update, and what they change reaches Render a frame later.
  Render();
}

void CPlayState::UpdateAutosave() {
  m_bLoadingMark = false;
  // Comparing first keeps the subtraction from going below zero. With 40 ms left, a 50 ms frame
  // fires the tick and starts a whole new period; the extra 10 ms are dropped.
  if (m_nAutosaveCountdown <= g_dwFrameTime) {
    m_nAutosaveCountdown = kAutosaveTickMs;
    AutosaveTick();
  } else {
    m_nAutosaveCountdown -= g_dwFrameTime;
  }
  if (g_BuildParams.bAutoSaveToFile) {
    // Stops at 0 and is not restarted here; SetSub_Reset and Load set a new period.
    g_FileAutosaveCountdown -= std::min(g_FileAutosaveCountdown, g_dwFrameTime);
  }
}

// Delivery only. Meeting the goal does not end the level by itself: play goes on until the ship is
// full or the time is up.
void CPlayState::CheckPass() {
  CShipInst* ship = ReadyActiveShip();
  if (g_PlayMode != kPlayModeDelivery || g_PlayFields.subState != kPlaySubStatePlay ||
      g_PlayFields.pendingSubState != 0 || ship == nullptr) {
    return;
  }
  const bool met = GoalMet();
  if (met && (IsFull(*ship) || g_LevelTimeLeft == 0) && g_bShipEditMode == 0) {
    // A perfect ship goes through its own sub-state after 500 ms; any other goes to the pre-pass
    // after 1500 ms.
    if (ship->GetFillPercent() == 100) {
      SetPending(kPlaySubStateLevelPerfect, 500);
      CountPerfectShip();
    } else {
      ShowShipFullNumber(false, true);
      SetPending(kPlaySubStateLevelPrePass, 1500);
    }
    g_bLevelDecided = 1;
    return;
  }
  // The flag keeps the splash to once a level, as SetSub_Reset clears it. The sign is left out on
  // level 1 or with tips off, but the splash still comes.
  if (met && g_PlayFields.goalMetShown == 0) {
    g_PlayFields.goalMetShown = 1;
    if (g_CurrentLevel != 1 && TipsOn()) {
      ShowZoomSign(9, 500);
    }
    ShowShippingGoalSplash();
  }
}

// Runs out of time only with a ready ship: if the countdown is at 0 and there is none, the failure
// waits until one is ready.
void CPlayState::CheckFail() {
  if (g_PlayMode != kPlayModeDelivery || g_PlayFields.subState != kPlaySubStatePlay ||
      g_bLevelDecided != 0 || g_PlayFields.pendingSubState != 0 || ReadyActiveShip() == nullptr ||
      g_LevelTimeLeft != 0) {
    return;
  }
  SetPending(kPlaySubStateLevelFail, 1000);
  g_bLevelDecided = 1;
  g_bLevelFailed = 1;
  PlayCue("GAME_FANFARE_LEVELFAILED");
}

void CPlayState::CheckShipFullDelivery() {
  CShipInst* ship = ReadyActiveShip();
  if (g_PlayMode != kPlayModeDelivery || g_PlayFields.subState != kPlaySubStatePlay ||
      g_PlayFields.pendingSubState != 0 || ship == nullptr || g_bShipEditMode != 0) {
    return;
  }
  const bool full = IsFull(*ship);
  const bool perfect = full && ship->GetFillPercent() == 100;
  if (perfect) {
    CountPerfectShip();
    // The bonus counts before it is paid: with a goal of 5000, a total of 4600 and a bonus of 500,
    // the sum of 5100 passes, though the points are queued for 250 ms later. The 64-bit sum cannot
    // overflow.
    if (int64_t{PerfectBonus()} + g_Player.GetShippingTotal() >= g_LevelMgr.GetShippingGoal()) {
      PlayCue("GAME_FANFARE_LEVELPREPASS");
      SetPending(kPlaySubStateLevelPrePass, 1000);
      g_bLevelDecided = 1;
      g_ActionMgr.Add(CActionMgr::kAddPoints, PerfectBonus(), 0, 250);
      ShowPerfectNumber(false);
      return;
    }
  }
  if (!full) {
    return;
  }
  // A full ship that does not decide the level is launched and play continues.
  LaunchActiveShip();
  if (perfect) {
    ShowPerfectNumber(true);
  } else {
    ShowShipFullNumber(false, true);
    // Written after the launch, so LaunchActiveShip has to leave the ship object alive.
    ship->m_Sequencer.m_nWait = 1500;
  }
}

void CPlayState::CheckShipFullRelax() {
  CShipInst* ship = ReadyActiveShip();
  if (g_PlayMode != kPlayModeRelax || g_PlayFields.subState != kPlaySubStatePlay ||
      g_PlayFields.pendingSubState != 0 || ship == nullptr) {
    return;
  }
  // In developer mode, holding Shift and F makes any ready ship count as full, though not while
  // ships are being edited.
  const bool devFull = g_bDevMode && IsKeyHeld(VK_SHIFT) && IsKeyHeld('F');
  const bool full = g_bShipEditMode == 0 && (IsFull(*ship) || devFull);
  if (!full) {
    return;
  }
  const bool perfect = ship->GetFillPercent() == 100;
  const int32_t bonus = perfect ? PerfectBonus() : 0;
  // Three outcomes are tried in order: the goal is reached, perfect bonus included, and the level
  // passes; no ships are left and it fails; otherwise the ship is launched and play goes on.
  if (int64_t{bonus} + g_Player.GetShippingTotal() >= g_LevelMgr.GetShippingGoal()) {
    if (perfect) {
      PlayCue("GAME_FANFARE_LEVELPREPASS");
    } else {
      ShowShipFullNumber(false, true);
    }
    SetPending(kPlaySubStateLevelPrePass, 1000);
    g_bLevelDecided = 1;
  } else if (g_RelaxShipsLeft < 1) {
    if (!perfect) {
      ShowShipFullNumber(false, false);
    }
    SetPending(kPlaySubStateLevelFail, perfect ? 2500 : 1000);
    g_bLevelDecided = 1;
    g_bLevelFailed = 1;
    PlayCue("GAME_FANFARE_LEVELFAILED");
  } else {
    ship->m_Rumble.bQuick = true;
    LaunchActiveShip();
    if (!perfect) {
      ShowShipFullNumber(false, true);
      ship->m_Sequencer.m_nWait = 1500;
    }
  }
  // Applies to all three outcomes, so a perfect ship earns its points even when the level has just
  // failed.
  if (perfect) {
    g_ActionMgr.Add(CActionMgr::kAddPoints, PerfectBonus(), 0, 250);
    ShowPerfectNumber(false);
    CountPerfectShip();
  }
}

// Works in two stages. Until the goal is met or the hurry mark is set, only the 25 percent test
// runs; after that the signs for 10000 ms and 50 ms take over, each marked so that it comes once a
// level.
void CPlayState::CheckDeliverySigns() {
  if (g_PlayMode != kPlayModeDelivery) {
    return;
  }
  const bool met = GoalMet();
  if (met || g_PlayFields.hurrySignShown != 0) {
    if (g_LevelTimeLeft <= 10000 && g_PlayFields.tenSecondSignShown == 0) {
      ShowZoomSign(met ? 10 : 11, 0);
      // The else below allows one sign per frame: if the time drops from 10500 to 0 at once, this
      // one comes first and the last-moment one in the next frame.
      g_PlayFields.tenSecondSignShown = 1;
    } else if (g_LevelTimeLeft <= 50 && g_PlayFields.lastMomentSignShown == 0) {
      if (!met) {
        ShowZoomSign(13, 0);
      }
      g_PlayFields.lastMomentSignShown = 1;
    }
    return;
  }
  if (CGoalMgr::GetLevelTimeLeftPercent() >= 25) {
    return;
  }
  // Marked before the level 2 exit, so the later signs still get their turn when this one is held
  // back.
  g_PlayFields.hurrySignShown = 1;
  if (g_CurrentLevel == 2 && TipsOn()) {
    return;
  }
  ShowZoomSign(12, 0);
  SpawnHurryArrow(2, 23, 122, 8);
}

// The warning for the last Relax ship: none left after it, the goal unmet and the hold more than
// 75 percent full; exactly 75 is not enough.
void CPlayState::CheckRelaxSign() {
  if (g_PlayMode != kPlayModeRelax || GoalMet() || g_PlayFields.hurrySignShown != 0 ||
      g_RelaxShipsLeft != 0) {
    return;
  }
  const CShipInst* ship = ReadyActiveShip();
  if (ship == nullptr || ship->GetFillPercent() <= 75) {
    return;
  }
  g_PlayFields.hurrySignShown = 1;
  ShowZoomSign(14, 0);
  SpawnHurryArrow(12, 150, -150, 4);
}

void CPlayState::SpawnHurryArrow(int32_t itemId, int32_t dx, int32_t dy, int32_t direction) {
  if (g_PlayFields.arrowsShown >= 2) {
    return;
  }
  int32_t x = 100;
  int32_t y = 100;
  // The offsets apply only to an item that was found.
  if (g_GameplayLinks.layout->FindItemPos(itemId, &x, &y)) {
    x += dx;
    y += dy;
  }
  const int32_t layer = g_PlayFields.subState == kPlaySubStatePlay ? 4520 : 22000;
  g_GameplayLinks.tips->SpawnArrow(x, y, direction, 0, kArrowLifeMs, 0, layer);
  ++g_PlayFields.arrowsShown;
}

void CPlayState::CheckPerfectDone() {
  if (g_PlayFields.subState != kPlaySubStateLevelPerfect || g_PlayFields.pendingSubState != 0) {
    return;
  }
  // Without a sprite manager there is nothing to wait for, so the pre-pass follows at once.
  if (g_ZanKel.m_pDynamicMgr != nullptr &&
      g_ZanKel.m_pDynamicMgr->FindSpriteById(kPerfectId) != nullptr) {
    return;
  }
  SetSub(kPlaySubStateLevelPrePass);
}

// Changes go out as window messages, so they are handled after this frame's work and not in the
// middle of it.
void CPlayState::PostPendingWork() {
  if (g_PlayFields.subState == kPlaySubStateTransition) {
    PostToMain(kCmdSetSubState, kPlaySubStateReset);
  }
  if (g_PlayFields.pendingSubState != 0 && g_dwGameTime >= g_PlayFields.pendingDueTime) {
    PostToMain(kCmdSetSubState, g_PlayFields.pendingSubState);
    // Zero means nothing is scheduled. Clearing it on posting sends each change once, and also
    // means a sub-state numbered 0 cannot be scheduled this way.
    g_PlayFields.pendingSubState = 0;
    g_PlayFields.pendingDueTime = 0;
  }
  if (g_PlayFields.delayedCommand != 0 && g_dwGameTime >= g_PlayFields.delayedCommandDueTime) {
    PostToMain(g_PlayFields.delayedCommand, 0);
    g_PlayFields.delayedCommand = 0;
    g_PlayFields.delayedCommandDueTime = 0;
  }
}
