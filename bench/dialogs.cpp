// Dialog overhead: a frame with the options dialog open over a screen of 1,000 moving sprites
// (the screen's tiles, page and sprites drawn frozen, the dialog's own root updated and drawn)
// beside the same screen's frame without the dialog. The aim is a ratio of at most 1.3.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchKel.h"
#include "Paired.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "graphics/tex/ZanTex.h"
#include "platform/audio/DsTestHooks.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinWindow.h"
#include "shell/dialog/DialogBaseState.h"
#include "shell/dialog/DialogOpen.h"
#include "shell/factory/DialogFactory.h"
#include "shell/logic/GameLogics.h"
#include "shell/state/BaseState.h"
#include "shell/state/StateMgr.h"

namespace {

constexpr int kSprites = 1000;

int Drifting(CDynamic* d) {
  d->m_nX = (d->m_nX + 1) % 1024;
  return 0;
}

CZanGameState* MakeState(int32_t id, int32_t, int32_t, int32_t) {
  return id == 3 ? new CBaseState() : CreateDialogState(id);
}

void AddFrames(const char* set, int first, int last, int width, int height, uint32_t argb) {
  for (int frame = first; frame <= last; ++frame) {
    if (CImage* image = g_ZanKel.m_pImageMgr->AddEmptyImage(width, height, set, frame, 0)) {
      image->m_pTex->FillRegion(argb, 0xFFFFFFFF, nullptr);
    }
  }
}

// The game's main root on SDL's dummy driver with the options art and 1,000 sprites, a plain
// screen as the current state and the options dialog open over it.
struct Scene {
  Scene() {
    g_hWnd = StartBenchKel(g_ZanKel, "DialogBench");
    RegisterGameLogics();
    AddFrames("GAME_DIALOGS_PANES_OPTIONS", 0, 1, 420, 480, 0xFF304050);
    AddFrames("GAME_DIALOGS_BUTTONS_OK", 1, 4, 120, 40, 0xFFC08040);
    AddFrames("GAME_DIALOGS_BUTTONS_CANCEL", 1, 4, 120, 40, 0xFFC08040);
    AddFrames("GAME_DIALOGS_CHECKBOXES", 1, 4, 24, 24, 0xFF808080);
    AddFrames("GAME_DIALOGS_SLIDERS", 1, 4, 20, 30, 0xFFA0A0A0);
    AddFrames("GAME_DIALOGS_SLIDERS_RANGE", 1, 2, 280, 10, 0xFF606060);
    AddFrames("GAME_DIALOGS_FADES", 1, 1, 16, 12, 0xFF000000);
    AddFrames("BENCH_SPRITE", 1, 1, 32, 32, 0xFF20A040);
    CLogic* drifting = g_ZanKel.m_pLogicMgr->Register(&Drifting, "BenchDrifting", 0);
    for (int i = 0; i < kSprites; ++i) {
      CSprite* sprite =
          g_ZanKel.m_pDynamicMgr->CreateSprite(i, (i * 37) % 1024, (i * 53) % 768, 10, drifting);
      sprite->SetImageSetByName("BENCH_SPRITE", 1);
    }
    g_StateMgr.Init(&MakeState);
    g_StateMgr.ChangeState(3, 0, 0, 1);
    OpenDialog(61, true);
    // Without the game's window the dialog's own posts are handed to it here until it is open.
    for (int frame = 0; frame < 200 && Dialog() != nullptr && !Dialog()->IsOpen(); ++frame) {
      Dialog()->Update();
      DeliverCommands();
    }
  }
  ~Scene() {
    g_StateMgr.Term();
    g_ZanKel.Free();
  }

  static CDialogBaseState* Dialog() {
    return dynamic_cast<CDialogBaseState*>(g_StateMgr.GetCurrentState());
  }
  static void DeliverCommands() {
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_COMMAND && Dialog() != nullptr) {
        Dialog()->OnCommand(0, LOWORD(msg.wParam), msg.lParam);
      }
    }
  }
};

void BM_FrameWithOptionsOpenOverPlainFrame(benchmark::State& state) {
  static Scene s_Scene;
  CDialogBaseState* dialog = Scene::Dialog();
  auto* screen = dynamic_cast<CBaseState*>(g_StateMgr.GetSuspendedState());
  if (dialog == nullptr || !dialog->IsOpen() || screen == nullptr) {
    state.SkipWithError("the options dialog did not open");
    return;
  }
  bench::RunPaired(
      state, "the same screen frame without the dialog",
      bench::Repeated(10, [dialog] { dialog->Update(); }),
      bench::Repeated(10, [screen] { screen->Render(); }), bench::PairUnits{10, 10});
}
BENCHMARK(BM_FrameWithOptionsOpenOverPlainFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
