/*
 * Turns keyboard, mouse, screen-change and repaint messages into actions of the play state. A key
 * or button press first ends the pause screen, if it is up, and is used up by that. Otherwise a
 * press fires the armed click, a sub-state or command waiting in g_PlayFields, or goes to the
 * piece grabber and the on-screen controls. Keys that play does not claim reach the developer
 * shortcuts, which need g_bDevMode. Commands are posted to the window, so they run after the
 * current handler has returned.
 */
#include <algorithm>

#include "app/gui/ZanGuiKelButtonCtrl.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/Image.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/edit/ShipEditKeys.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/player/Player.h"
#include "gameplay/powerup/Powerup.h"
#include "gameplay/powerup/PowerupMgr.h"
#include "gameplay/ship/ShipInst.h"
#include "platform/win32/KeyState.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinDialog.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinQueue.h"
#include "presentation/layout/LayoutMgr.h"
#include "presentation/pages/TabletPageMgr.h"
#include "presentation/talker/Talker.h"
#include "shell/cheat/CheatMgr.h"
#include "shell/devdialogs/GotoLevelDialog.h"
#include "shell/devdialogs/ResolutionDialog.h"
#include "shell/devdialogs/ShipLookDialog.h"
#include "shell/doors/DoorMgr.h"
#include "shell/common/GameGlobals.h"
#include "shell/kel/KelRoot.h"
#include "shell/common/GameCommands.h"
#include "shell/play/PlayState.h"
#include "shell/users/UserProfiles.h"
#include "shell/common/ShellLog.h"

namespace {

// Whether a door, as drawn now, lies over the point: while they slide only part of the screen
// is behind them, and doors without a picture hide nothing.
bool ADoorCovers(int32_t x, int32_t y) {
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  if (dynamics == nullptr) {
    return false;
  }
  for (const int32_t id : {CDoorMgr::kLeftId, CDoorMgr::kRightId}) {
    const CSprite* door = dynamics->FindSpriteById(id);
    const CImage* picture = door != nullptr && !door->IsHidden() ? door->m_pImage : nullptr;
    if (picture == nullptr) {
      continue;
    }
    // The picture is drawn with its hot spot on the sprite's position, so the hot spot is taken
    // off to get the top left corner. With x 300, hot spot 100 and width 400 the door covers 200
    // to 599; the right and bottom edges are exclusive. The 64-bit sums cannot overflow.
    const int64_t left = int64_t{door->m_nX} - picture->m_nHotSpotX;
    const int64_t top = int64_t{door->m_nY} - picture->m_nHotSpotY;
    if (x >= left && x < left + picture->m_nWidth && y >= top && y < top + picture->m_nHeight) {
      return true;
    }
  }
  return false;
}

// A door over a control drawn below the doors (the belt's speed buttons, the window buttons)
// hides it: a click there is not for a control the player cannot see, and it must not sound,
// press or act; it stays a click on the screen.
bool UnderTheDoors(const CZanGui& gui, int32_t x, int32_t y) {
  if (!ADoorCovers(x, y)) {
    return false;
  }
  // HitTest gets the point relative to the GUI's own offset, while the door test above uses the
  // raw screen point. A control that is not a Kel button, or has no sprite, gives false, and the
  // click takes its normal way.
  auto* button =
      dynamic_cast<CZanGuiKelButtonCtrl*>(gui.HitTest(x - gui.m_nOffsetX, y - gui.m_nOffsetY));
  const CSprite* sprite = button != nullptr ? button->GetSprite() : nullptr;
  return sprite != nullptr && sprite->m_nLayer < CDoorMgr::kLayer;
}

constexpr int32_t kEscape = 27;
constexpr int32_t kPauseKey = 19;
constexpr int32_t kSpace = 32;
constexpr int32_t kMaxPowerups = 99;

// PostMessageA returns at once, so callers can still change state after this call and before the
// command is handled.
void Post(int32_t id, LPARAM param) {
  PostMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(id), param);
}

void AddPowerups(int32_t n) {
  for (int32_t kind = 1; kind <= 3; ++kind) {
    if (CPowerup* powerup = g_PowerupMgr.GetPowerup(kind)) {
      // A count of 98 plus 3 stops at 99; a kind without a powerup object is skipped.
      powerup->m_nCount = std::min(powerup->m_nCount + n, kMaxPowerups);
    }
  }
}

// Developer Shift+A: ten seconds off the ship timer and the level timer.
void SkipTime() {
  if (!g_ShipMgr.IsActiveShipReady()) {
    return;
  }
  g_ShipMgr.SetShipTimer(std::max(g_ShipMgr.GetShipTimer() - 10000, 0));
  // The level timer cannot be run out from here: 10001 drops to 1, 10000 goes down in steps of
  // 1000, and 1000 or less is left alone. Play time gains what the time left loses, so their sum
  // stays the same.
  if (g_LevelTimeLeft > 10000) {
    g_LevelTimeLeft -= 10000;
    g_LevelPlayTime += 10000;
  } else if (g_LevelTimeLeft >= 1001) {
    g_LevelTimeLeft -= 1000;
    g_LevelPlayTime += 1000;
  }
}

// Developer Ctrl+Shift L, V and C: the level jump, the output size (a window only) and the look
// of the docked ship.
void OpenDeveloperDialog(int32_t key) {
  if (key == 'L') {
    ShowGotoLevelDialog();
  } else if (key == 'C') {
    ShowShipLookDialog();
  } else if (IsKelWindowed()) {
    ShowResolutionDialog();
  } else {
    LogPrintf("The output size is set only in a window; full screen keeps its own.\n");
    MessageBeep(0);
  }
}

void StepShip(CShipInst& ship, int32_t key) {
  if (key == 'U') {
    ship.ClearPieces();
  } else if (key == 'C') {
    ship.NextLook();
  } else if (key == 'B') {
    ship.NextBlockerLayout();
  } else if (key == 'V') {
    ship.PrevBlockerLayout();
  } else {
    // X, the one key left of those OnDeveloperShipKey passes on.
    ship.PrevLook();
  }
}

// Developer F2 (the ship editor) and F6 to F9: tokens, tips, back to the title.
bool OnDeveloperFunctionKey(int32_t key) {
  switch (key) {
    case VK_F2:
      return ShipEditOnKeyDown(key, true);
    case VK_F6:
      g_Player.AddTokens(250);
      return true;
    case VK_F7:
      g_Player.SpendTokens(50);
      return true;
    case VK_F8:
      ResetCurrentUserTips();
      return true;
    default:
      // F9, as OnDeveloperKey sends only F2 and F6 to F9 here.
      Post(kCmdTitle, 0);
      return true;
  }
}

// Developer Shift+T, D and P between levels: the special-order pages and the tablet pages.
bool OnDeveloperTweenKey(int32_t key) {
  if (key == 'T') {
    g_TabletPageMgr.NextSpecialPage();
    return false;
  }
  if (key == 'D') {
    g_TabletPageMgr.ReloadSpecialPage();
    return false;
  }
  g_GameplayLinks.tablet->ReloadPages();
  return true;
}

// Does nothing while the doors are moving, so a slide under way is not turned round halfway.
void ToggleDoors() {
  if (g_DoorMgr.GetState() == CDoorMgr::kClosed) {
    g_DoorMgr.Open();
  } else if (g_DoorMgr.GetState() == CDoorMgr::kOpen) {
    g_DoorMgr.Close();
  }
}

// Developer Shift keys on the docked ship: its mover restarts, its pieces go, its look and its
// blocker layout step.
bool OnDeveloperShipKey(int32_t key) {
  CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  switch (key) {
    case 'G':
      if (ship != nullptr) {
        ship->m_Sequencer.m_Mover.Restart();
      }
      return true;
    case 'U':
    case 'C':
    case 'B':
    case 'V':
    case 'X':
      if (ship != nullptr) {
        StepShip(*ship, key);
      }
      return true;
    default:
      return false;
  }
}

}  // namespace

bool CPlayState::OnKeyDown(WPARAM wParam, LPARAM) {
  const auto key = static_cast<int32_t>(wParam);
  // PauseScreenOff acts as well as tests: the key that ends the pause screen does nothing else.
  if (PauseScreenOff() || g_PlayFields.subState == kPlaySubStateExiting) {
    return true;
  }
  g_PlayFields.bKeySeen = 1;
  g_CheatMgr.OnKey(key);
  const bool shift = IsKeyHeld(VK_SHIFT);
  const bool ctrl = IsKeyHeld(VK_CONTROL);
  const bool clickArmed = g_PlayFields.clickSubState != 0 || g_PlayFields.clickCommand != 0;
  // With a click armed, any key but Escape and Pause stands in for the click. The point 0, 0 does
  // not press a control, since OnLButtonDown skips the controls while something is armed.
  if (clickArmed && key != kEscape && key != kPauseKey) {
    OnLButtonDown(0, 0, 0);
    return true;
  }
  if (key == kEscape || key == kPauseKey) {
    // Asking for the menu does not count as player input, so the mark set above is taken back
    // before IsInputSeen can read it.
    g_PlayFields.bKeySeen = 0;
    if (key == kPauseKey && g_bDevMode) {
      return false;
    }
    Post(kCmdInGameMenu, 0);
    return true;
  }
  if (key == kSpace) {
    // Rotating a piece comes first; Space hurries the talker only when the grabber had nothing to
    // rotate.
    if (g_PieceGrabber.Rotate(g_nMouseX, g_nMouseY)) {
      return true;
    }
    if (g_Talker.IsSpeaking()) {
      g_Talker.Hurry();
      return true;
    }
  }
  // In developer mode Shift+R is left alone here, because OnDeveloperShiftKey uses it to restart
  // the level.
  if (key == 'R' && g_PlayFields.subState == kPlaySubStatePlay && !g_Talker.IsSpeaking() &&
      !g_Talker.IsShown() && !(g_bDevMode && shift)) {
    Post(kCmdSpeak, 0);
    return true;
  }
  return g_bDevMode && OnDeveloperKey(key, shift, ctrl);
}

bool CPlayState::OnDeveloperKey(int32_t key, bool shift, bool ctrl) {
  if (key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN) {
    OnDeveloperArrow(key);
    return true;
  }
  // Must come before the plain Shift keys: shift is also true here, and Shift+L, V and C mean a
  // layout reload and ship steps there.
  if (shift && ctrl && (key == 'L' || key == 'V' || key == 'C')) {
    OpenDeveloperDialog(key);
    return true;
  }
  if (key == VK_F2 || (key >= VK_F6 && key <= VK_F9)) {
    return OnDeveloperFunctionKey(key);
  }
  // Between levels these keys belong to the pages; tested later, Shift+P would add powerups
  // instead.
  if (shift && g_PlayFields.subState == kPlaySubStateLevelTween &&
      (key == 'T' || key == 'D' || key == 'P')) {
    return OnDeveloperTweenKey(key);
  }
  if (g_bShipEditMode != 0 && (key == VK_F3 || key == VK_F4)) {
    return ShipEditOnKeyDown(key, true);
  }
  return shift && OnDeveloperShiftKey(key);
}

// The arrows act in play only: a level back, a perfect ship, a pass or a fail.
void CPlayState::OnDeveloperArrow(int32_t key) {
  if (g_PlayFields.subState != kPlaySubStatePlay) {
    return;
  }
  CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  if (key == VK_LEFT && g_CurrentLevel > 1) {
    --g_CurrentLevel;
    SetSub(kPlaySubStateReset);
  } else if (key == VK_UP && ship != nullptr && ship->IsReady()) {
    SetSub(kPlaySubStateLevelPerfect);
    CountPerfectShip();
    // Marks the result as fixed, which makes LaunchActiveShip and EarlyLaunch refuse from now on.
    g_bLevelDecided = 1;
  } else if (key == VK_RIGHT) {
    SetSub(kPlaySubStateLevelPrePass);
    if (ship != nullptr) {
      ship->m_Rumble.bQuick = true;
    }
    g_bLevelDecided = 1;
  } else if (key == VK_DOWN) {
    SetSub(kPlaySubStateLevelFail);
  }
}

bool CPlayState::OnDeveloperShiftKey(int32_t key) {
  switch (key) {
    case 'A':
      SkipTime();
      return true;
    case 'E':
      PlayCue("GAME_FANFARE_LEVELPREPASS");
      SetPending(kPlaySubStateLevelPrePass, 1000);
      return true;
    case 'L':
      g_LayoutMgr.Reload();
      return true;
    case 'R':
      // The destination is loaded right away; the restart is only posted and so comes after it.
      g_GameplayLinks.deder->LoadDestination(g_DestinationMgr.m_nDestination);
      Post(kCmdRestartLevel, kPlaySubStateReset);
      return true;
    case 'S':
      g_Player.AddPoints(500);
      return true;
    case 'H':
      m_bHideAll = !m_bHideAll;
      g_bHideAllSprites = m_bHideAll;
      HideSpritesExceptDeder(m_bHideAll);
      return false;
    case 'I':
      g_ShipMgr.FillCache(true, 2000, 99);
      return true;
    case 'O':
      ToggleDoors();
      return true;
    case 'P':
      AddPowerups(3);
      return true;
    case 'Z':
      AddPowerups(2);
      return true;
    case 'Q':
      return true;
    default:
      return OnDeveloperShipKey(key);
  }
}

bool CPlayState::OnMouseMove(WPARAM wParam, int32_t x, int32_t y) {
  if (g_PlayFields.subState != kPlaySubStateExiting) {
    m_Gui.OnMouseMove(wParam, x, y);
    // The grabber gets the move even when a control has taken it, so a held piece keeps following
    // the mouse.
    g_PieceGrabber.OnMouseMove(x, y);
  }
  return true;
}

bool CPlayState::OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) {
  if (PauseScreenOff()) {
    return true;
  }
  // Both marks are set before anyone takes the click. A control clears the first one below, but
  // m_bPrimaryClickKept stays, so IsInputSeen still counts that click.
  g_PlayFields.bPrimaryClick = 1;
  m_bPrimaryClickKept = 1;
  if (g_PieceGrabber.OnLButtonDown(x, y)) {
    return true;
  }
  const bool clickArmed = g_PlayFields.clickSubState != 0 || g_PlayFields.clickCommand != 0;
  // The order matters: an armed click or a door over the control keeps the press away from the
  // GUI, and it goes on as a click on the screen.
  if (!clickArmed && !UnderTheDoors(m_Gui, x, y) && m_Gui.OnLButtonDown(wParam, x, y)) {
    g_PlayFields.bPrimaryClick = 0;
    m_bControlClick = 1;
    return true;
  }
  if (m_nInputLocked != 0) {
    return true;
  }
  // clickBlockTime is a moment on the timeGetTime clock, with 0 for no block. If it is 5000, a
  // click at 4999 is dropped and leaves the armed action waiting; one at 5000 clears the block and
  // goes on.
  if (g_PlayFields.clickBlockTime != 0) {
    if (timeGetTime() < g_PlayFields.clickBlockTime) {
      return true;
    }
    g_PlayFields.clickBlockTime = 0;
  }
  if (g_PlayFields.clickCommand != 0) {
    Post(g_PlayFields.clickCommand, g_PlayFields.clickCommandParam);
    g_PlayFields.clickCommand = 0;
    g_PlayFields.clickCommandParam = 0;
  }
  if (g_PlayFields.clickSubState != 0) {
    // Copied and cleared before SetSub, so that anything armed during the switch is not wiped
    // afterwards. If a command was armed too, it is already posted and runs after the switch.
    const int32_t next = g_PlayFields.clickSubState;
    g_PlayFields.clickSubState = 0;
    SetSub(next);
  }
  return true;
}

bool CPlayState::OnRButtonDown(WPARAM wParam, int32_t x, int32_t y) {
  if (PauseScreenOff()) {
    return true;
  }
  g_PlayFields.bSecondaryClick = 1;
  // The grabber rotates only when no control took the right click.
  if (g_PlayFields.subState != kPlaySubStateExiting && !m_Gui.OnRButtonDown(wParam, x, y)) {
    g_PieceGrabber.Rotate(x, y);
  }
  return true;
}

bool CPlayState::OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) {
  const bool clickArmed = g_PlayFields.clickSubState != 0 || g_PlayFields.clickCommand != 0;
  // Mirrors the press: while a click is armed the controls did not get the button down, so they do
  // not get the release either.
  if (g_PlayFields.subState != kPlaySubStateExiting && !clickArmed) {
    m_Gui.OnLButtonUp(wParam, x, y);
  }
  return true;
}

bool CPlayState::OnScreenChange() {
  LogPrintf("CPlayState::OnScreenChange() - Enter\n");
  CreateWindowButtons();
  UpdateWindowButtons();
  g_LayoutMgr.OnScreenChange();
  g_DoorMgr.BindImages();
  // Setting the state it already has applies it again, now that the door images are bound anew.
  g_DoorMgr.SetState(g_DoorMgr.GetState());
  g_GameplayLinks.deder->DederOnScreenChange();
  g_PieceBeltMgr.UpdateSideFrames();
  m_Gui.Update();
  if (IsKelUp()) {
    g_ZanKel.m_pDynamicMgr->Update(false);
  }
  LogPrintf("CPlayState::OnScreenChange() - Exit\n");
  return true;
}

bool CPlayState::OnRePaint(int) {
  LogPrintf("CPlayState::OnRePaint() - Enter\n");
  // Draws the pages as they stand, without advancing anything; with Kel down there is nothing to
  // draw on, and the message still counts as handled.
  if (IsKelUp()) {
    BeginKelFrame();
    DrawKelPages();
    EndKelFrame();
  }
  LogPrintf("CPlayState::OnRePaint() - Exit\n");
  return true;
}
