/*
 * Brings in the title's widescreen frame by a timed transition when a frame picture is set and the
 * view differs from the work area, else by a fade to black. The path taken is kept in one flag,
 * which callers read after the start.
 */
#include "shell/title/WidescreenTitleFrame.h"

#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/frame/ZanDisplayTransitions.h"
#include "shell/kel/KelRoot.h"
#include "shell/kel/ViewFrameSetup.h"

namespace {

constexpr int kFadeOutAndIn = 1;
constexpr int64_t kTransitionMs = 750;
constexpr const char* kTitleFrame = "WIDESCREEN_FRAMES_TITLE";

bool s_bTransitionRunning = false;

bool ShowsWidescreenFrame(const CZanDisplayRenderViewFrame& frame) {
  return g_WidescreenFrame != nullptr && !frame.GetLayout().viewEqualsWork;
}

}  // namespace

bool StartWidescreenTitleFrame() {
  CZanDisplayRenderViewFrame* frame = KelViewFrame();
  if (frame == nullptr || !ShowsWidescreenFrame(*frame)) {
    s_bTransitionRunning = false;
    return ZanDisplayFadeToBlack();
  }
  // Taken before SetWidescreenFrame changes the frame, so the transition has the old screen to
  // fade from.
  if (!frame->SnapshotScreen()) {
    return false;
  }
  frame->m_bHoldPresentation = true;
  g_bTransitionSnapshotTaken = true;
  s_bTransitionRunning = true;
  if (!ZanDisplayStartTransition(kFadeOutAndIn, kTransitionMs)) {
    return false;
  }
  SetWidescreenFrame(kTitleFrame);
  if (CZanDisplayRenderViewFrame* now = KelViewFrame()) {
    now->BeginDrawing(false);
  }
  return true;
}

bool IsTitleTransitionRunning() { return s_bTransitionRunning; }
