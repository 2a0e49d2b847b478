/*
 * Keeps the last screen as a snapshot, chooses and runs the transition to the next one, and drives
 * the cursor's display count. A screen captures before it draws itself, since the snapshot is the
 * transition's first picture. RunScreenTransition blocks until the transition ends.
 */
#include "shell/util/ScreenChange.h"

#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/frame/ZanDisplayTransitions.h"
#include "platform/win32/WinCursor.h"
#include "shell/kel/KelRoot.h"
#include "shell/state/StateTable.h"

namespace {

constexpr int kSlideFromRight = 2;
constexpr int kSlideFromLeft = 3;

}  // namespace

bool CaptureScreenForTransition() {
  CZanDisplayRenderViewFrame* frame = KelViewFrame();
  if (frame == nullptr || !frame->SnapshotScreen()) {
    return false;
  }
  // Set only after the snapshot succeeded, so a failed capture leaves presentation running.
  frame->m_bHoldPresentation = true;
  g_bTransitionSnapshotTaken = true;
  return true;
}

bool RunScreenTransition(int kind, int64_t durationMs) {
  if (!ZanDisplayStartTransition(kind, durationMs)) {
    return false;
  }
  ZanDisplayWaitTransition();
  return true;
}

int TransitionKindAfter(int32_t prevStateId, bool slideFromScores) {
  if (prevStateId == kStatePatch) {
    return kSlideFromLeft;
  }
  if (slideFromScores && prevStateId == kStateScores) {
    return kSlideFromRight;
  }
  return kTransitionCrossFade;
}

void HideCursorInFullScreen() {
  if (IsKelWindowed()) {
    return;
  }
  // ShowCursor returns the new count: from 1 it gives 0, then -1, which ends the loop.
  while (ShowCursor(FALSE) >= 0) {
  }
}

void ShowCursorAgain() {
  int last = ShowCursor(TRUE);
  while (last < 0) {
    const int count = ShowCursor(TRUE);
    // A count that stays at -1 after another raise would loop forever, so two in a row end it.
    if (count == -1 && last == -1) {
      return;
    }
    last = count;
  }
}
