/*
 * Runs the pane and the veil of a dialog as two small state machines, stepped once per call of
 * their logic function. Both read the phase of the dialog they hold as user pointer and start
 * tweens when it changes. Only the pane answers back, by posting kCmdDialogSetPhase when it has
 * opened and when it is gone. While a tween is busy with the sprite, its state machine stands
 * still.
 */
#include "shell/dialog/DialogLogics.h"

#include "app/kel/Dynamic.h"
#include "app/kel/Sprite.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/cue/SoundCues.h"
#include "gameplay/links/GameplayLinks.h"
#include "platform/win32/WinQueue.h"
#include "shell/dialog/DialogBaseState.h"
#include "shell/dialog/DialogCommands.h"

namespace {

// The pane's states.
enum : int32_t {
  kPaneStart = 0,
  kPaneWaitShow = 14001,
  kPanePopIn = 12059,
  kPaneOpened = 12060,
  kPaneWaitOpen = 14002,
  kPaneShow = 12051,
  kPaneWaitClose = 14003,
  kPanePopOut = 12061,
  // Pane and veil share this final state, so its number must not be used for another state in
  // either list.
  kRemove = 29,
};

// The veil's states.
enum : int32_t { kVeilStart = 0, kVeilWaitShow = 5, kVeilShown = 15 };

// The fade-in, the steady veil and the fade-out all use this one value, which keeps the darkness
// from jumping between them.
constexpr int32_t kVeilTransparency = 50;
constexpr int32_t kVeilFadeInMs = 350;
constexpr int32_t kVeilFadeOutMs = 400;
constexpr float kVeilScale = 64.0f;

// The dialog of the sprite; without one the sprite goes.
CDialogBaseState* OwnerOrDelete(CDynamic* dynamic) {
  auto* dialog = static_cast<CDialogBaseState*>(dynamic->m_pLogic->m_pUser);
  if (dialog == nullptr) {
    dynamic->m_dwKelFlags |= CDynamic::kDeleteMe;
  }
  return dialog;
}

void Remove(CDynamic* dynamic) {
  // With the user pointer cleared, a further run of the logic finds no dialog and cannot touch one
  // that may already be destroyed.
  dynamic->m_pLogic->m_pUser = nullptr;
  dynamic->m_dwKelFlags |= CDynamic::kDeleteMe;
}

void StepPane(CDynamic* dynamic, CDialogBaseState* dialog) {
  CLogic* logic = dynamic->m_pLogic;
  const int32_t phase = dialog->GetPhase();
  switch (logic->m_nState) {
    case kPaneStart:
      dynamic->m_dwVisualFlags |= CVisual::kHidden;
      logic->m_nState = kPaneWaitShow;
      break;
    case kPaneWaitShow:
      if (phase == CDialogBaseState::kPhaseShow) {
        logic->m_nState = kPanePopIn;
      }
      break;
    case kPanePopIn:
      g_GameplayLinks.tweens->TweenStartPopIn(dynamic);
      PlayCue("GAME_DIALOGS_OPEN");
      break;
    case kPaneOpened:
      // PostMessageA returns before the message is handled, so the next state waits until GetPhase
      // confirms the change. Leaving this state at once keeps the message from being posted again
      // on the next step.
      PostMessageA(g_hWnd, WM_COMMAND, kCmdDialogSetPhase, CDialogBaseState::kPhaseOpen);
      logic->m_nState = kPaneWaitOpen;
      break;
    case kPaneWaitOpen:
      if (phase == CDialogBaseState::kPhaseOpen) {
        logic->m_nState = kPaneShow;
      }
      break;
    case kPaneShow:
      dynamic->m_dwVisualFlags &= ~CVisual::kHidden;
      logic->m_nState = kPaneWaitClose;
      break;
    case kPaneWaitClose:
      if (phase == CDialogBaseState::kPhaseClosing) {
        logic->m_nState = kPanePopOut;
      }
      break;
    case kPanePopOut:
      g_GameplayLinks.tweens->TweenStartPopOut(dynamic);
      PlayCue("GAME_DIALOGS_CLOSE");
      break;
    case kRemove:
      // This report depends on the pane alone; it does not wait for the veil to finish its own
      // fade-out.
      PostMessageA(g_hWnd, WM_COMMAND, kCmdDialogSetPhase, CDialogBaseState::kPhaseClosed);
      Remove(dynamic);
      break;
    default:
      break;
  }
}

void StepVeil(CDynamic* dynamic, CDialogBaseState* dialog) {
  CLogic* logic = dynamic->m_pLogic;
  const int32_t phase = dialog->GetPhase();
  switch (logic->m_nState) {
    case kVeilStart:
      // The cast is unchecked, so DialogDarkenLogic may only be attached to a CSprite.
      static_cast<CSprite*>(dynamic)->SetImageSetByName("GAME_DIALOGS_FADES", 1);
      dynamic->m_dwVisualFlags |= CVisual::kHidden | CVisual::kClipToBackFrame;
      dynamic->m_fScaleX = kVeilScale;
      dynamic->m_fScaleY = kVeilScale;
      dynamic->m_nX = 512;
      dynamic->m_nY = 384;
      logic->m_nState = kVeilWaitShow;
      break;
    case kVeilWaitShow:
      dynamic->m_dwVisualFlags |= CVisual::kHidden;
      if (phase == CDialogBaseState::kPhaseShow) {
        // The state to follow the fade is handed to the tween as an argument, which is why
        // m_nState is not assigned here.
        g_GameplayLinks.tweens->TweenStartFadeIn(dynamic, kVeilFadeInMs, kVeilShown,
                                                 kVeilTransparency);
      }
      break;
    case kVeilShown:
      dynamic->m_dwVisualFlags |= CVisual::kTransparent;
      dynamic->m_nTransparency = kVeilTransparency;
      if (phase == CDialogBaseState::kPhaseClosing) {
        g_GameplayLinks.tweens->TweenStartFadeOut(dynamic, kVeilFadeOutMs, g_dwGameTime, kRemove,
                                                  kVeilTransparency);
      }
      break;
    case kRemove:
      Remove(dynamic);
      break;
    default:
      break;
  }
}

}  // namespace

int DialogBaseLogic(CDynamic* dynamic) {
  // The null tests must come first, because TweenUpdate is given the sprite. When it returns true
  // the step is skipped, so a phase change during a tween is noticed only afterwards.
  if (dynamic == nullptr || dynamic->m_pLogic == nullptr ||
      g_GameplayLinks.tweens->TweenUpdate(dynamic)) {
    return 1;
  }
  if (CDialogBaseState* dialog = OwnerOrDelete(dynamic)) {
    StepPane(dynamic, dialog);
  }
  return 1;
}

int DialogDarkenLogic(CDynamic* dynamic) {
  if (dynamic == nullptr || dynamic->m_pLogic == nullptr ||
      g_GameplayLinks.tweens->TweenUpdate(dynamic)) {
    return 1;
  }
  if (CDialogBaseState* dialog = OwnerOrDelete(dynamic)) {
    StepVeil(dynamic, dialog);
  }
  return 1;
}
