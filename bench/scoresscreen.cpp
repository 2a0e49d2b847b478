// A frame of the scores screen (its boards moved and scaled, its buttons updated, the whole
// screen drawn on the null backends) with its four boards made from two full local tables,
// beside the same frame with the boards' sprites hidden, so the ratio is what the boards cost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Paired.h"
#include "app/kel/Dynamic.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/ZanKel.h"
#include "shell/common/GameCommands.h"
#include "shell/scores/HighScoreTable.h"
#include "shell/scoresscreen/Board.h"
#include "shell/scoresscreen/ScoresBoards.h"
#include "shell/scoresscreen/ScoresState.h"
#include "shell/state/StateMgr.h"
#include "shell/state/StateTable.h"
#include "support/ScoresArt.h"
#include "support/ShellSim.h"

namespace {

CZanGameState* MakeScores(int32_t id) {
  return id == kStateScores ? new CScoresState() : nullptr;
}

void FillTable(int32_t index) {
  HighScoreTable& table = g_HighScoreTables[static_cast<size_t>(index)];
  InitHighScoreTable(&table);
  for (int32_t row = 0; row < kHighScoreCapacity; ++row) {
    char name[32];
    std::snprintf(name, sizeof name, "Player %02d", row + 1);
    AddHighScore(name, &table, "BENCH-GAME", 1000000 - 997 * row, 1 + row % 20);
  }
}

// The headless shell with the scores screen entered over two full local tables.
struct Scene {
  std::unique_ptr<ShellSim> pSim;
  bool bReady = false;

  Scene() {
    ShellSim::Options options;
    options.items = ScoresArt(1024, 768);
    options.makeState = &MakeScores;
    pSim = std::make_unique<ShellSim>(options);
    if (!pSim->Start()) {
      return;
    }
    FillTable(kLocalDeliveryTable);
    FillTable(kLocalRelaxTable);
    pSim->SetClockStepping(true);
    pSim->Send(kCmdChangeState, kStateScores);
    pSim->SetClockStepping(false);
    pSim->RunFrames(5);
    bReady = pSim->CurrentStateId() == kStateScores && g_ScoresBoards.size() == 4;
  }
  ~Scene() { pSim->Stop(); }
};

void SetBoardsHidden(bool hidden) {
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  for (CDynamic* d = dynamics->GetFirstSprite(); d != nullptr; d = dynamics->GetNextSprite()) {
    if (d->m_nId == CBoard::kSpriteId || d->m_nId == CBoard::kTitleSpriteId) {
      d->m_dwVisualFlags = hidden ? (d->m_dwVisualFlags | CVisual::kHidden)
                                  : (d->m_dwVisualFlags & ~CVisual::kHidden);
    }
  }
}

void BM_ScoresFrameBesideFrameWithoutBoards(benchmark::State& state) {
  static Scene s_Scene;
  CZanGameState* screen = g_StateMgr.GetCurrentState();
  if (!s_Scene.bReady || screen == nullptr) {
    state.SkipWithError("the scores screen did not open with its boards");
    return;
  }
  bench::RunPaired(
      state, "the same frame with the boards hidden",
      bench::Repeated(10, [screen] { screen->Update(); }),
      [screen] {
        SetBoardsHidden(true);
        for (int r = 0; r < 10; ++r) {
          screen->Update();
        }
        SetBoardsHidden(false);
      },
      bench::PairUnits{10, 10});
}
BENCHMARK(BM_ScoresFrameBesideFrameWithoutBoards)->Unit(benchmark::kMicrosecond);

}  // namespace
