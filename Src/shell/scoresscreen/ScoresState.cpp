/*
 * Runs the scores screen from its opening transition to its teardown. Init builds the boards and
 * buttons, then draws and plays the transition; after that Update moves the boards, updates the
 * buttons and renders. Button commands and the arrow keys meet in OnCommand, which calls Slide,
 * while a click on a board selects it directly. Each of these paths refreshes the arrow buttons
 * afterwards, because their enabled state depends on the middle board's index. The boards live in
 * the globals of ScoresBoards and the buttons in g_ScoresGui, so Term has to clear both.
 */
#include "shell/scoresscreen/ScoresState.h"

#include <memory>

#include "app/gui/ZanGuiKelButtonCtrl.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/FixedMgr.h"
#include "app/kel/PageMgr.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "app/kel/KelScreen.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/links/GameplayLinks.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinCursor.h"
#include "platform/win32/WinQueue.h"
#include "presentation/dynamics/SpriteDynamics.h"
#include "shell/common/GameCommands.h"
#include "shell/common/GameGlobals.h"
#include "shell/kel/KelRoot.h"
#include "shell/kel/ViewFrameSetup.h"
#include "shell/scoresscreen/ScoresBoards.h"
#include "shell/state/StateMgr.h"
#include "shell/state/StateTable.h"
#include "shell/util/ScreenChange.h"

CZanGui g_ScoresGui;

namespace {

constexpr int64_t kTransitionMs = 1000;
constexpr int kSlideTransition = 3;
constexpr uint32_t kLoopFadeMs = 300;
constexpr int32_t kButtonLayer = 10;
constexpr uint32_t kButtonFlags = 640;
constexpr int32_t kRemovedDynamicId = 202;

struct ScoresButton {
  int32_t id;
  const char* imageSet;
  int32_t x;
};

// The arrows stand 150 pixels either side of the main-menu button. No y is kept here, since
// PlaceScoresButtons works it out from the visible area.
constexpr ScoresButton kButtons[] = {
    {CScoresState::kCmdMainMenu, "SCORES_BUTTONS_MAINMENU", 512},
    {CScoresState::kCmdLeftArrow, "SCORES_BUTTONS_LEFTARROW", 362},
    {CScoresState::kCmdRightArrow, "SCORES_BUTTONS_RIGHTARROW", 662},
};

void SetEnabled(int32_t id, bool enabled) {
  CZanGuiCtrl* ctrl = g_ScoresGui.FindCtrl(id);
  if (ctrl == nullptr) {
    return;
  }
  if (enabled) {
    ctrl->m_dwFlags &= ~CZanGuiCtrl::kDisabled;
  } else {
    ctrl->m_dwFlags |= CZanGuiCtrl::kDisabled;
  }
}

// 25 above the bottom of the visible work area, or where that is on a 4:3 screen.
int32_t ButtonsY() {
  RECT visible{};
  if (KelViewFrame() == nullptr || !KelScreenVisibleBackFrame(&g_ZanKel, &visible)) {
    return CScoresState::kButtonsY;
  }
  // A visible bottom of 767 gives 742, the same as the fixed kButtonsY.
  return visible.bottom - CScoresState::kButtonsAboveBottom;
}

void PlaySlideSound(const char* name) {
  if (g_ZanKel.m_pSoundMgr != nullptr) {
    g_ZanKel.m_pSoundMgr->Play(name);
  }
}

}  // namespace

bool CScoresState::Init(int32_t id, int32_t a, int32_t b, int32_t c) {
  SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  const bool started = CBaseState::Init(id, a, b, c);
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  if (!started) {
    return false;
  }
  // The order matters: the arrows' state depends on how many boards were made, and both enabling
  // and placing look the buttons up in g_ScoresGui, so they must exist by then. The result is not
  // checked, so the screen opens with whatever boards were made.
  CreateBoards();
  CreateButtons();
  UpdateArrowButtons();
  PlaceScoresButtons();
  PlayCue("SCORES_LOOP");
  if (IsKelUp()) {
    g_ZanKel.m_pDynamicMgr->Update(true);
  }
  // The capture has to come before DrawScreen paints this screen, or the transition would have no
  // earlier picture to start from.
  CaptureScreenForTransition();
  SetWidescreenFrame("WIDESCREEN_FRAMES_SCORES");
  DrawScreen();
  const int kind =
      g_StateMgr.GetPrevStateId() == kStateTitle ? kSlideTransition : kTransitionCrossFade;
  if (kind == kSlideTransition) {
    PlaySlideSound("GAME_TRANSITIONS_SLIDE");
  }
  // The closing sound needs both a slide and a transition that reported success; a cross-fade
  // plays neither slide sound.
  if (RunScreenTransition(kind, kTransitionMs) && kind == kSlideTransition) {
    PlaySlideSound("GAME_TRANSITIONS_SLIDEEND");
  }
  PlayCue("SCORES_INTRO");
  ShowCursorAgain();
  return true;
}

bool CScoresState::CreateButtons() {
  g_ScoresGui.Init();
  if (!IsKelUp()) {
    return false;
  }
  for (const ScoresButton& button : kButtons) {
    auto ctrl = std::make_unique<CZanGuiKelButtonCtrl>();
    if (!ctrl->CreateFromImageSetName(button.id, button.x, kButtonsY, kButtonLayer, button.id,
                                      &g_ZanKel, button.imageSet, kButtonFlags) ||
        !g_ScoresGui.AddCtrl(ctrl.get())) {
      return false;
    }
    // The manager has accepted the control, so the unique_ptr must let go of it. On the failure
    // path above it still owns the control and deletes it, while buttons added earlier stay in the
    // manager.
    ctrl.release();
  }
  return true;
}

void CScoresState::DrawScreen() {
  if (!IsKelUp()) {
    return;
  }
  g_ZanKel.m_nFrameState = CZanKel::kFrameDrawing;
  CPageMgr* pages = g_ZanKel.m_pPageMgr;
  g_ZanKel.m_pFixedMgr->AddTileByName(512, 384, "SCORES_SCREENS", 1, 0);
  g_ZanKel.m_pFixedMgr->DrawAndFlush(pages->m_pPage1.get(), pages->m_pPage2.get());
  PaintKelFrame();
}

void CScoresState::Term() {
  ClearBoards();
  FadeOutScoresLoop(kLoopFadeMs);
  CBaseState::Term();
  if (IsKelUp()) {
    g_ZanKel.m_pDynamicMgr->DeleteSpritesById(kRemovedDynamicId);
  }
  g_ScoresGui.Clear();
  Reset();
}

void CScoresState::Reset() { CBaseState::Reset(); }

bool CScoresState::Update() {
  UpdateBoards();
  g_ScoresGui.Update();
  Render();
  return true;
}

bool CScoresState::Resume(int32_t) { return OnRePaint(0); }

bool CScoresState::OnRePaint(int) { return IsKelUp(); }

bool CScoresState::OnScreenChange() {
  PlaceScoresButtons();
  return true;
}

void CScoresState::Slide(int32_t step) {
  // Runs one more update with the old targets before the new ones are set.
  Update();
  // Set again here because CreateBoards leaves another speed in place when it stops early.
  g_fBoardSlideSpeed = kSlideSpeed;
  const int32_t next = g_nMiddleBoard + step;
  if (next >= 0 && next < static_cast<int32_t>(g_ScoresBoards.size())) {
    SelectBoard(next, true);
  }
  UpdateArrowButtons();
}

bool CScoresState::OnCommand(int32_t, int32_t id, LPARAM) {
  switch (id) {
    case kCmdRightArrow:
      Slide(1);
      return true;
    case kCmdLeftArrow:
      Slide(-1);
      return true;
    case kCmdMainMenu:
      Update();
      // The change deletes this screen: nothing of it may be touched after the call.
      g_StateMgr.ChangeState(kStateTitle, 0, 0, 0);
      return true;
    default:
      return false;
  }
}

bool CScoresState::OnKeyDown(WPARAM wParam, LPARAM) {
  switch (static_cast<int>(wParam)) {
    case VK_RIGHT:
      // Posted rather than handled here, so the key takes the same path as the button. The key
      // does not look at the button's disabled flag; the range check in Slide is what stops it at
      // either end.
      PostMessageA(g_hWnd, WM_COMMAND, kCmdRightArrow, 0);
      return true;
    case VK_LEFT:
      PostMessageA(g_hWnd, WM_COMMAND, kCmdLeftArrow, 0);
      return true;
    case VK_ESCAPE:
      // As with the main-menu command, no member may be used after this call.
      g_StateMgr.ChangeState(kStateTitle, 0, 0, 0);
      return true;
    case VK_F9:
      if (!g_bDevMode) {
        return false;
      }
      PostMessageA(g_hWnd, WM_COMMAND, kCmdChangeState, kStateScores);
      return true;
    default:
      return false;
  }
}

bool CScoresState::OnMouseMove(WPARAM wParam, int32_t x, int32_t y) {
  return g_ScoresGui.OnMouseMove(wParam, x, y);
}

bool CScoresState::OnLButtonDown(WPARAM wParam, int32_t x, int32_t y) {
  g_bMouseClicked = 1;
  // Boards are tested before buttons, so a board wins where they overlap. A click on the middle
  // board is used up here too, though SelectBoard then changes nothing.
  if (const CBoard* board = FindBoardAt(x, y)) {
    SelectBoard(IndexOfBoard(board->type), true);
    UpdateArrowButtons();
    return true;
  }
  return g_ScoresGui.OnLButtonDown(wParam, x, y);
}

bool CScoresState::OnLButtonUp(WPARAM wParam, int32_t x, int32_t y) {
  return g_ScoresGui.OnLButtonUp(wParam, x, y);
}

void CScoresState::UpdateArrowButtons() {
  // With four boards, index 0 disables the left arrow and index 3 the right one (3 + 1 is not
  // below 4). Without boards both are disabled.
  SetEnabled(kCmdLeftArrow, g_nMiddleBoard > 0);
  SetEnabled(kCmdRightArrow, g_nMiddleBoard + 1 < static_cast<int32_t>(g_ScoresBoards.size()));
}

void CScoresState::PlaceScoresButtons() {
  const int32_t y = ButtonsY();
  for (const ScoresButton& button : kButtons) {
    CZanGuiCtrl* ctrl = g_ScoresGui.FindCtrl(button.id);
    if (ctrl == nullptr) {
      // A button is missing when CreateButtons stopped early; the others are still placed.
      continue;
    }
    ctrl->SetCentre(button.x, y, true);
    ctrl->Update();
    if (auto* kelButton = dynamic_cast<CZanGuiKelButtonCtrl*>(ctrl)) {
      // Runs the sprite's logic at once, so that it takes up the new place without waiting for the
      // next regular pass.
      RunDynamicLogic(kelButton->GetSprite());
    }
  }
}
