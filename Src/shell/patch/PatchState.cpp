/*
 * Runs the destination map screen from entry to exit. Init loads the player's progress, builds
 * buttons and markers and plays the entry slide; Update then advances time, gui, delayed actions
 * and markers before drawing. Keys are turned into posted commands, so they end in the same
 * OnCommand branches as the matching button commands, while a click on a marker selects it
 * directly. After a selection the buttons are refreshed, at once or through a delayed command.
 * Term empties the shared managers that Init filled.
 */
#include "shell/patch/PatchState.h"

#include <algorithm>
#include <cstdlib>

#include "app/gui/ZanGui.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/FixedMgr.h"
#include "app/kel/Sound.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "app/sound/ZanDirectSoundBuffer.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/cue/SoundState.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinCursor.h"
#include "platform/win32/WinQueue.h"
#include "presentation/dynamics/SpriteDynamics.h"
#include "shell/common/GameCommands.h"
#include "shell/common/GameGlobals.h"
#include "shell/kel/KelRoot.h"
#include "shell/kel/ViewFrameSetup.h"
#include "shell/patch/PatchButtons.h"
#include "shell/patch/PatchMap.h"
#include "shell/state/StateTable.h"
#include "shell/users/UserProfiles.h"
#include "shell/util/ScreenChange.h"
#include "shell/util/ScreenControls.h"

namespace {

constexpr int kSlideFromRight = 2;
constexpr int64_t kTransitionMs = 1000;
constexpr int32_t kTitleBarId = 97202;
constexpr int32_t kTitleBarLayer = 1100;
constexpr int32_t kHintY = 572;
constexpr uint32_t kLoopFadeMs = 300;
constexpr uint32_t kSnapBackMsPerStep = 250;

int32_t s_nPatchTime = 0;
int32_t s_nUnlockPresses = 0;
// Init resets the two counters above but not this flag, so the hint is not offered again on a
// later visit.
bool s_bHintShown = false;

// Posting lets the current handler finish before the command runs, which matters for commands that
// change the state.
void Post(int32_t command, LPARAM param = 0) {
  PostMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(command), param);
}

// The selection's neighbour one step along, or the selection itself at that end of the row.
int32_t NeighbourOfSelection(int32_t end, int32_t step) {
  // At the end of the row this returns the selection itself, and SelectPatch ignores that without
  // a sound: from 7, a step right stays 7.
  const int32_t selected = g_PatchMap.GetSelected();
  return selected == end ? selected : selected + step;
}

void FadeOutLoop() {
  CSound* loop = g_ZanKel.m_pSoundMgr != nullptr
                     ? KelFindByName("PATCH_LOOP", g_ZanKel.m_pSoundMgr)
                     : nullptr;
  // The sound switch and the playing check come first; past them the loop has a buffer to fade.
  if (g_KelSoundOn != 0 && IsSoundPlaying(loop)) {
    loop->m_pBuffer->FadeVolume(0, kLoopFadeMs, true);
  }
}

}  // namespace

bool CPatchState::Init(int32_t id, int32_t a, int32_t b, int32_t c) {
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  CBaseState::Init(id, a, b, c);
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  s_nPatchTime = 0;
  s_nUnlockPresses = 0;
  // Both levels are put back to neutral values here; StartSelected overwrites them when a
  // destination is started.
  g_CurrentLevel = 1;
  g_StartLevel = 0;
  g_ActionMgr.Clear();
  CreatePatchButtons();
  // Must come before CreatePatches, which compares the progress level set here with the unlock
  // levels to lock the markers.
  SetUpProgress();
  const int32_t highest = g_CurrentUser.HighestLevel;
  // The number of unlocked destinations serves as the number of the one to select: three unlocked
  // selects destination 3. If that one is locked, CreatePatches falls back to the first.
  g_PatchMap.CreatePatches(highest > 1 ? CDestinationMgr::CountUnlocked(highest) : 1);
  // Needs the selection just made, since arrows and start button are disabled according to it.
  UpdatePatchButtons();
  g_PatchGui.Update();
  if (IsKelUp()) {
    g_ZanKel.m_pDynamicMgr->Update(true);
    g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName("PatchBarLogic", kTitleBarId, 0, 0,
                                                    kTitleBarLayer);
  }
  PlayCue("PATCH_LOOP");
  // The outgoing screen has to be captured before the new frame and background are painted, so
  // that the transition has both pictures.
  CaptureScreenForTransition();
  SetWidescreenFrame("WIDESCREEN_FRAMES_PATCH");
  ComposeBackground();
  RunEntryTransition();
  ShowCursorAgain();
  return true;
}

// While the map is up the unlock table reflects the player's progress; Term clears it again.
void CPatchState::SetUpProgress() {
  const int32_t highest = g_CurrentUser.HighestLevel;
  // Without progress the feature and destination tables are left as they are.
  if (highest <= 0) {
    return;
  }
  g_FeatureMgr.SetProgressLevel(highest);
  if (g_PlayMode == kPlayModeRelax) {
    g_FeatureMgr.SetRelaxDefaults();
  } else {
    g_FeatureMgr.SetDeliveryDefaults();
  }
  // The level is stored first because PickDestination takes no argument to tell it which level is
  // meant.
  g_DestinationMgr.m_nLevel = highest;
  g_DestinationMgr.PickDestination();
}

void CPatchState::ComposeBackground() {
  if (!IsKelUp()) {
    return;
  }
  DrawTileBackground("PATCH_SCREENS");
  PaintKelFrame();
}

void CPatchState::RunEntryTransition() {
  PlayCue("GAME_TRANSITIONS_SLIDE");
  RunScreenTransition(kSlideFromRight, kTransitionMs);
  PlayCue("GAME_TRANSITIONS_SLIDEEND");
  PlayCue("PATCH_INTRO");
}

void CPatchState::Term() {
  FadeOutLoop();
  CBaseState::Term();
  if (IsKelUp()) {
    // Markers, title bar and hint arrow all live in the dynamic manager, so one call removes them;
    // clearing the map below would leave them behind.
    g_ZanKel.m_pDynamicMgr->DeleteAll();
    g_ZanKel.m_pFixedMgr->RemoveAll();
  }
  g_PatchGui.Clear();
  g_PatchMap.Clear();
  g_FeatureMgr.Clear();
  g_DestinationMgr.Clear();
  g_ActionMgr.Clear();
  Reset();
}

bool CPatchState::Update() {
  s_nPatchTime += static_cast<int32_t>(g_dwFrameTime);
  // Retries the building when the gui is empty, as it is when Kel was not up during Init.
  if (g_PatchGui.GetCount() == 0) {
    CreatePatchButtons();
  }
  SpawnHintArrowOnce(s_nPatchTime, &s_bHintShown, kPatchStartX, kHintY);
  g_PatchGui.Update();
  // Delayed actions run before the markers move, and the command that wakes the buttons after a
  // snap back comes from here.
  g_ActionMgr.Update();
  g_PatchMap.UpdatePatches();
  Render();
  return true;
}

bool CPatchState::OnCommand(int32_t, int32_t id, LPARAM) {
  switch (id) {
    case kCmdPatchStart:
      Update();
      return StartSelected();
    case kCmdPatchBack:
      Update();
      Post(kCmdTitle);
      return true;
    case kCmdPatchNext:
      Update();
      return Browse(CPatchMap::kBrowseSpeed, NeighbourOfSelection(CPatchMap::kLast, 1));
    case kCmdPatchPrevious:
      Update();
      return Browse(CPatchMap::kBrowseSpeed, NeighbourOfSelection(CPatchMap::kFirst, -1));
    case kCmdPatchFirst:
      Update();
      return Browse(CPatchMap::kJumpSpeed, CPatchMap::kFirst);
    case kCmdPatchLast:
      Update();
      return Browse(CPatchMap::kJumpSpeed, CPatchMap::kLast);
    // Sent with a delay by OnLButtonUp, to refresh the buttons once the row has arrived.
    case kCmdPatchButtons:
      UpdatePatchButtons();
      return true;
    case kCmdUnlockLevels:
      return CountUnlockPress();
    default:
      return false;
  }
}

bool CPatchState::Browse(float speed, int32_t destination) {
  // Replaces whatever speed was in force, including the faster opening speed that CreatePatches
  // worked out from the unlocked destinations.
  g_PatchMap.SetSpeed(speed);
  g_PatchMap.SelectPatch(destination, true);
  UpdatePatchButtons();
  return true;
}

// A locked destination, or none, is never started: its first level is not the player's to play.
bool CPatchState::StartSelected() {
  if (g_PatchMap.IsSelectedLocked()) {
    return true;
  }
  // A destination with unlock level 0 counts as locked, so the level is a real one here; the
  // unlock level is also the first level played.
  const int32_t level = CDestinationMgr::GetUnlockLevel(g_PatchMap.GetSelected());
  g_StartLevel = level;
  g_CurrentLevel = level;
  Post(kCmdPlayAgain);
  return true;
}

bool CPatchState::CountUnlockPress() {
  // The count must exceed six, so the seventh press is the first to act.
  if (++s_nUnlockPresses > kUnlockPresses) {
    // Taking the larger value means the presses can raise the player's progress but not lower it.
    g_CurrentUser.HighestLevel =
        std::max(g_CurrentUser.HighestLevel, g_FeatureMgr.GetUnlockLevel(kBlackholeUnlockEntry));
    // Entering the state again runs Init, which rebuilds the markers with the new locks and sets
    // the press count back to zero.
    Post(kCmdChangeState, kStatePatch);
  }
  return true;
}

bool CPatchState::OnKeyDown(WPARAM wParam, LPARAM) {
  switch (wParam) {
    case VK_END:
      Post(kCmdPatchLast);
      return true;
    case VK_HOME:
      Post(kCmdPatchFirst);
      return true;
    case VK_LEFT:
      Post(kCmdPatchPrevious);
      return true;
    case VK_RIGHT:
      Post(kCmdPatchNext);
      return true;
    case VK_F9:
      // Reloads the map in developer mode; otherwise the key is reported as not handled.
      if (g_bDevMode) {
        Post(kCmdChangeState, kStatePatch);
        return true;
      }
      return false;
    default:
      return false;
  }
}

bool CPatchState::OnMouseMove(WPARAM wParam, int32_t x, int32_t y) {
  g_PatchGui.OnMouseMove(wParam, x, y);
  return true;
}

bool CPatchState::OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) {
  // Markers are tested before the buttons, so a press on a marker does not reach a button lying
  // under it.
  if (const CPatch* patch = g_PatchMap.FindPatchAt(x, y)) {
    g_PatchMap.SelectPatch(patch->nDestination, true);
    UpdatePatchButtons();
  } else {
    g_PatchGui.OnLButtonDown(wParam, x, y);
  }
  return true;
}

// The disabled start button answers a click by sliding back to the furthest reachable
// destination; the buttons wake once the row has arrived.
bool CPatchState::OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) {
  const CPatch* back = IsOnDisabledStart(x, y) ? g_PatchMap.FindSnapBackPatch() : nullptr;
  if (back == nullptr) {
    // The gui receives the release unless the snap back takes it.
    g_PatchGui.OnLButtonUp(wParam, x, y);
    return true;
  }
  // Must be taken before SelectPatch changes the selection, or the distance would be 0.
  const int32_t distance = std::abs(g_PatchMap.GetSelected() - back->nDestination);
  g_PatchMap.SelectPatch(back->nDestination, true);
  g_PatchMap.SetSpeed(CPatchMap::kJumpSpeed);
  // One step is 400 pixels at speed 1.6, which takes 250 ms. Going back from 7 to 3 takes 4 * 250
  // = 1000 ms, and the command is timed to that moment.
  g_ActionMgr.Add(CActionMgr::kPostCommand, kCmdPatchButtons, 0,
                  kSnapBackMsPerStep * static_cast<uint32_t>(distance));
  PlayCue("GAME_BADCLICK");
  return true;
}

bool CPatchState::OnScreenChange() {
  if (!IsKelUp()) {
    return true;
  }
  // The buttons and the hint arrow are given their fixed x positions again after the change.
  MoveCtrlX(g_PatchGui, kCmdPatchStart, kPatchStartX);
  MoveCtrlX(g_PatchGui, kCmdPatchBack, kPatchBackX);
  MoveSpriteX(kHintArrowId, kPatchStartX);
  return true;
}

int32_t GetPatchTime() { return s_nPatchTime; }

int32_t GetPatchUnlockPressCount() { return s_nUnlockPresses; }

bool WasPatchHintShown() { return s_bHintShown; }

// Also clears the hint flag, which Init leaves alone.
void ResetPatchForTests() {
  s_nPatchTime = 0;
  s_nUnlockPresses = 0;
  s_bHintShown = false;
  g_PatchMap.Clear();
}
