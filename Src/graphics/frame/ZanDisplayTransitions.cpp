#include "graphics/frame/ZanDisplayTransitions.h"

#include <algorithm>
#include <utility>

#include "foundation/util/ZanTime.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/frame/ZanHeldTex.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexMgrD3DWin.h"
#include "platform/win32/Clock.h"

bool g_bTransitionSnapshotTaken = false;

namespace {

constexpr int64_t kFadeMs = 375;
constexpr int kFadeSteps = 60;
constexpr uint64_t kLongestStepWaitMs = 60;

struct FadeState {
  // Holds a reference of its own: a display manager's Term frees every texture of its manager.
  CZanTex* black = nullptr;
  int steps = 1;
  int64_t stepMs = 0;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  int fadeInStep = 0;
  uint32_t lastWait = 0;
};

FadeState g_Fade;
std::function<void()> g_SoundFadeHook;

CZanDisplayRenderViewFrame* Frame() {
  return g_pZanDisplayMgr != nullptr ? g_pZanDisplayMgr->GetRenderViewFrame() : nullptr;
}

void RunSoundFades() {
  if (g_SoundFadeHook) {
    g_SoundFadeHook();
  }
}

int TypeOfKind(int kind) { return kind >= 1 && kind <= 6 ? kind + 2 : 0; }

// The black overlay, made again when the one held belongs to a manager that has gone.
CZanTex* BlackTex() {
  if (g_Fade.black != nullptr && g_Fade.black->m_pMgr == nullptr) {
    ZanReleaseHeldTex(g_Fade.black);
  }
  if (g_Fade.black == nullptr && g_pZanDisplayMgr != nullptr &&
      g_pZanDisplayMgr->GetTexMgr() != nullptr) {
    g_Fade.black = g_pZanDisplayMgr->GetTexMgr()->CreateSolidTex(16, 16, 0, 1, 0);
    if (g_Fade.black != nullptr) {
      g_Fade.black->AddRef();
    }
  }
  return g_Fade.black;
}

void DrawOverlay(CZanDisplayRenderViewFrame& frame, uint32_t alpha) {
  frame.DrawTexEx(BlackTex(), 0, 0, g_Fade.scaleX, g_Fade.scaleY, 0, nullptr,
                  alpha << 24 | 0x00ffffffu, nullptr);
}

}  // namespace

bool ZanDisplayStartTransition(int kind, int64_t durationMs) {
  CZanDisplayRenderViewFrame* frame = Frame();
  if (frame == nullptr) {
    return false;
  }
  if (g_bTransitionSnapshotTaken) {
    frame->m_bHoldPresentation = false;
  }
  const uint32_t flags =
      g_bTransitionSnapshotTaken ? CZanDisplayRenderViewFrame::kTransitionKeepSnapshot : 0;
  const bool started =
      frame->StartTransition(durationMs, TypeOfKind(kind), flags, nullptr, nullptr);
  if (started) {
    g_bTransitionSnapshotTaken = false;
  }
  return started;
}

bool ZanDisplayWaitTransition() {
  CZanDisplayRenderViewFrame* frame = Frame();
  if (frame == nullptr) {
    return true;
  }
  frame->SetPresentOnly(true);
  while (frame->m_bTransitionActive) {
    const uint64_t presented = frame->GetPresentCount();
    if (frame->BeginDrawing(false)) {
      frame->EndDrawing();
    }
    // Whatever kept the pass from presenting (a lost device, held presentation, no work
    // surface), the transition still ends on time, and the pass does not spin.
    frame->EndTransitionIfDue();
    if (frame->m_bTransitionActive && frame->GetPresentCount() == presented) {
      Sleep(1);
    }
    RunSoundFades();
  }
  frame->SetPresentOnly(false);
  return true;
}

bool ZanDisplayFadeToBlack() {
  CZanDisplayRenderViewFrame* frame = Frame();
  BlackTex();
  if (frame != nullptr) {
    g_Fade.scaleX = static_cast<float>(frame->GetWidth() / 16 + 1);
    g_Fade.scaleY = static_cast<float>(frame->GetHeight() / 16 + 1);
  }
  g_Fade.steps = kFadeSteps;
  g_Fade.stepMs = kFadeMs / kFadeSteps;
  for (int step = 0; step < g_Fade.steps; ++step) {
    if (frame != nullptr && frame->BeginDrawing(false)) {
      DrawOverlay(*frame, 0x09);
      frame->EndDrawing();
    }
    if (step + 1 < g_Fade.steps) {
      ZanDisplayFadeStepWait();
    }
  }
  if (frame != nullptr) {
    frame->BeginDrawing(false);
  }
  g_Fade.fadeInStep = 0;
  return true;
}

bool ZanDisplayFadeFromBlackStep() {
  CZanDisplayRenderViewFrame* frame = Frame();
  // The count stops one past the last step, however often it is called after the end.
  g_Fade.fadeInStep = std::min(g_Fade.fadeInStep + 1, g_Fade.steps + 1);
  const int step = g_Fade.fadeInStep;
  // Past the last step the alpha would go below 0: nothing is drawn.
  const int alpha = 255 - step * 255 / g_Fade.steps;
  if (frame != nullptr && alpha > 0) {
    DrawOverlay(*frame, static_cast<uint32_t>(alpha));
  }
  if (frame != nullptr) {
    frame->EndDrawing();
  }
  if (step >= g_Fade.steps) {
    return false;
  }
  ZanDisplayFadeStepWait();
  if (frame != nullptr) {
    frame->BeginDrawing(false);
  }
  return true;
}

void ZanDisplayFadeStepWait() {
  // The 32-bit difference holds across the timer's wrap.
  const uint32_t elapsed32 = timeGetTime() - g_Fade.lastWait;
  const uint64_t elapsed = std::min<uint64_t>(elapsed32, kLongestStepWaitMs);
  const auto stepMs = static_cast<uint64_t>(g_Fade.stepMs);
  if (elapsed < stepMs) {
    BusyWaitMs(stepMs - elapsed);
  }
  g_Fade.lastWait = timeGetTime();
  RunSoundFades();
}

void ZanDisplaySetSoundFadeHook(std::function<void()> hook) { g_SoundFadeHook = std::move(hook); }

void ZanDisplayResetTransitionsForTests() {
  ZanReleaseHeldTex(g_Fade.black);
  g_Fade = FadeState{};
  g_SoundFadeHook = nullptr;
  g_bTransitionSnapshotTaken = false;
}
