/*
 * Times one pass of the game's main loop with nothing to do, over SDL's dummy driver and over the
 * null backend, and a bare SDL poll to set beside them. The app makes a manager whose only state
 * is empty, so what remains is the loop's own cost. A run resets the window layer to its backend,
 * starts the app, loops, ends the app and then shuts the backends down, in that order.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/game/ZanGameApp.h"
#include "app/game/ZanGameMgr.h"
#include "app/game/ZanGameState.h"
#include "app/game/ZanGameStateMgr.h"
#include "app/game/ZanGameWnd.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinSdlBackend.h"

namespace {

// Answers any request with a plain base state, so the state number asked for below makes no
// difference.
CZanGameState* MakeEmptyState(int32_t, int32_t, int32_t, int32_t) { return new CZanGameState(); }

// The game's frame shape: pacing first, then the current state's update.
class CBenchMgr : public CZanGameMgr {
public:
  bool Init(CZanGameWnd* wnd, const char* cmdLine) override {
    m_States.Init(&MakeEmptyState);
    m_States.ChangeState(1, 0, 0, 0);
    return CZanGameMgr::Init(wnd, cmdLine);
  }
  int Update() override {
    CZanGameMgr::Update();
    if (CZanGameState* state = m_States.GetCurrentState()) {
      state->Update();
    }
    return 1;
  }

private:
  CZanGameStateMgr m_States;
};

class CBenchApp : public CZanGameApp {
public:
  CZanGameMgr* NewMgr() override { return new CBenchMgr(); }
};

void IdleFrame(benchmark::State& state, EWinBackend backend) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  ResetWindowLayerForTests(backend);
  // Only its address is used, as an instance handle that is not null.
  char instance = 0;
  {
    // The inner block destroys the app before the window layer is reset and the backends are shut
    // down.
    CBenchApp app;
    if (!app.InitFromArgs(reinterpret_cast<HINSTANCE>(&instance), "Bench", "BenchWindow", "",
                          0x135, 640, 480)) {
      state.SkipWithError("no window");
      return;
    }
    // The frame cap stays 0: the pacing wait is not part of what is measured.
    const HWND hwnd = app.GetWnd()->GetHwnd();
    for (auto _ : state) {
      benchmark::DoNotOptimize(app.RunPass(hwnd));
    }
    app.Term();
  }
  ResetWindowLayerForTests();
  ShutdownWindowBackends();
}

void BM_IdleFrameSdlDummy(benchmark::State& state) { IdleFrame(state, EWinBackend::Sdl); }
void BM_IdleFrameNullBackend(benchmark::State& state) { IdleFrame(state, EWinBackend::Null); }

void BM_BareSdlPollEvent(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  ResetWindowLayerForTests(EWinBackend::Sdl);
  char instance = 0;
  CBenchApp app;
  // The same dummy window exists, so SDL's event loop has the same work to do.
  if (!app.InitFromArgs(reinterpret_cast<HINSTANCE>(&instance), "Bench", "BareWindow", "", 0x135,
                        640, 480)) {
    state.SkipWithError("no window");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(CWinSdlBackend::PollWithoutTranslation());
  }
  app.Term();
  ResetWindowLayerForTests();
  ShutdownWindowBackends();
}

}  // namespace

BENCHMARK(BM_IdleFrameSdlDummy);
BENCHMARK(BM_IdleFrameNullBackend);
BENCHMARK(BM_BareSdlPollEvent);
