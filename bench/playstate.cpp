// The play state on the headless shell, mid-level in Delivery with a docked ship: a busy frame
// (the belt full, the hold packed but for two cells, 500 actions queued) through the play
// state's update beside the same managers and frame render updated alone, so the ratio is what
// the play state's own timers, level rules and autosave add; and the play state's snapshot into
// the saved-game buffer beside a plain copy of its bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Paired.h"
#include "foundation/util/ZanByteOrder.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/goal/GoalMgr.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/grid/CargoGrid.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/powerup/PowerupMgr.h"
#include "gameplay/save/SaveSections.h"
#include "gameplay/ship/ShipInst.h"
#include "presentation/layout/LayoutMgr.h"
#include "presentation/monitor/MonitorMgr.h"
#include "presentation/talker/Talker.h"
#include "presentation/tips/TipMgr.h"
#include "shell/ambient/AmbientMgr.h"
#include "shell/doors/DoorMgr.h"
#include "shell/play/PlayState.h"
#include "shell/save/SaveGameFiles.h"
#include "support/PlayStateWorld.h"
#include "support/ShellSim.h"
#include "support/ShipArchive.h"

namespace {

// A round spans one autosave tick (every 1,000 ms of play), so each side's median per frame is
// a mean over frames with and without the snapshot.
constexpr int kFramesPerRound = 64;
constexpr int kQueuedActions = 500;
constexpr int kBeltFillFrames = 1500;
constexpr int32_t kHoldColumns = 12;
constexpr int32_t kHoldRows = 8;
// Far beyond any run, so the queued actions stay queued and the level never runs out.
constexpr uint32_t kNeverMs = 36000000;

// Every empty cell of the hold but one side-by-side pair gets a one-cell piece, so the hold is
// packed yet not full and the ship stays docked.
void PackHold(CShipInst& ship) {
  CargoGrid& hold = ship.m_LiveHold;
  bool pairKept = false;
  int32_t colour = kColourBlue;
  for (int32_t y = 0; y < hold.Height(); ++y) {
    for (int32_t x = 0; x < hold.Width(); ++x) {
      if (hold.GetCell(x, y) != kCargoEmpty) {
        continue;
      }
      if (!pairKept && x + 1 < hold.Width() && hold.GetCell(x + 1, y) == kCargoEmpty) {
        pairKept = true;
        ++x;
        continue;
      }
      CPieceInst* piece = g_PieceMgr.CreatePieceInst(colour, kShapeSingle, 0.0f, 0.0f);
      int32_t bonus = 0;
      if (piece != nullptr) {
        ship.PlacePiece(piece, x, y, &bonus);
      }
      colour = colour % kColourGreen + 1;
    }
  }
}

// The four ship types of the fixture archive with a hold of a big ship: 12 by 8 cells, the
// corners outside it.
std::vector<rezfix::Item> BigShipTypes() {
  static const std::string s_Row(kHoldColumns, '0');
  static const std::string s_Edge = [] {
    std::string edge = s_Row;
    edge.front() = '3';
    edge.back() = '3';
    return edge;
  }();
  std::vector<rezfix::Item> items;
  for (const char* name : {"SHUTTLE", "TRANSPORT", "CRUISER", "STARSHIP"}) {
    ShipTypeSpec spec;
    spec.sName = name;
    spec.hold.assign(kHoldRows, s_Row.c_str());
    spec.hold.front() = s_Edge.c_str();
    spec.hold.back() = s_Edge.c_str();
    spec.nHullWidth = 360;
    spec.nHullHeight = 260;
    const std::vector<rezfix::Item> type = ShipTypeItems(spec);
    items.insert(items.end(), type.begin(), type.end());
  }
  return items;
}

struct BusyWorld {
  PlayStateSectionStandIns standIns;
  std::unique_ptr<ShellSim> pSim;
};

BusyWorld*& TheWorld() {
  static BusyWorld* s_pWorld = nullptr;
  return s_pWorld;
}

// At exit, before the program's own globals go: the shell holds images of their managers.
void CloseWorld() {
  delete TheWorld();
  TheWorld() = nullptr;
  BindSaveSection(SaveSection::LayoutMgr, nullptr);
  BindSaveSection(SaveSection::MonitorMgr, nullptr);
}

// The game made busy once: packed, the belt run until full, the queue loaded.
bool Busy() {
  static const bool s_bBusy = [] {
    TheWorld() = new BusyWorld;
    BusyWorld& world = *TheWorld();
    world.pSim = StartPlayStateShell(BigShipTypes(), world.standIns);
    // Registered after the start, so it runs before the statics the start made are gone.
    std::atexit(&CloseWorld);
    CShipInst* ship = world.pSim != nullptr && StartPlayStateGame(*world.pSim, ShellSim::kFrameMs)
                          ? g_ShipMgr.GetActiveShipInst()
                          : nullptr;
    if (ship == nullptr) {
      return false;
    }
    PackHold(*ship);
    g_LevelTimeLeft = kNeverMs;
    world.pSim->RunFrames(kBeltFillFrames);
    for (int i = 0; i < kQueuedActions; ++i) {
      g_ActionMgr.Add(CActionMgr::kSound, i % 12, 0, kNeverMs + static_cast<uint32_t>(i));
    }
    g_LevelTimeLeft = kNeverMs;
    return g_pPlayState != nullptr && g_ShipMgr.IsActiveShipReady();
  }();
  return s_bBusy;
}

void NextFrame() {
  g_dwFrameTime = 16;
  g_dwGameTime += g_dwFrameTime;
}

// What the play state's update calls of the managers, in its order, and the frame's render.
void ManagersAlone() {
  g_ShipMgr.Update();
  g_TipMgr.Update();
  if (g_AmbientMgr.GetPreviousName()[0] != 0) {
    g_AmbientMgr.UnloadIfStopped(g_AmbientMgr.GetPreviousName());
  }
  g_Talker.Update();
  g_ActionMgr.Update();
  g_PieceMgr.PurgeUnused();
  g_PieceBeltMgr.Update();
  g_PieceGrabber.Update();
  g_GoalMgr.Update();
  g_MonitorMgr.Update();
  g_LayoutMgr.Update();
  g_PowerupMgr.Update();
  g_DoorMgr.Update();
  g_GameplayLinks.deder->DederUpdate();
  g_pPlayState->Gui().Update();
  g_pPlayState->Render();
}

void BM_BusyFrameBesideManagersAlone(benchmark::State& state) {
  if (!Busy()) {
    state.SkipWithError("the busy game did not start");
    return;
  }
  bench::RunPaired(
      state, "the same managers and frame render alone", bench::Repeated(kFramesPerRound, [] {
        NextFrame();
        g_pPlayState->Update();
      }),
      bench::Repeated(kFramesPerRound, [] {
        NextFrame();
        ManagersAlone();
      }),
      {kFramesPerRound, kFramesPerRound});
  // What the frames ran on at the end, to show the game stayed busy throughout.
  state.counters["belt_pieces"] = static_cast<double>(g_PieceBeltMgr.GetEntries().size());
  state.counters["hold_empty_cells"] =
      g_ShipMgr.GetActiveShipInst()->m_LiveHold.CountCells(kCargoEmpty);
  state.counters["sub_state"] = g_pPlayState->Fields().subState;
  int queued = 0;
  for (size_t i = 0; i < CActionMgr::kCapacity; ++i) {
    queued += g_ActionMgr.At(i).nType != CActionMgr::kFree ? 1 : 0;
  }
  state.counters["queued_actions"] = queued;
  // The snapshot starts with the game time it was taken at: under a second old, the autosave ran.
  state.counters["snapshot_age_ms"] = g_dwGameTime - ZanLoadLe32(g_SaveBuffer.data());
}
BENCHMARK(BM_BusyFrameBesideManagersAlone)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_SnapshotBesideCopy(benchmark::State& state) {
  if (!Busy()) {
    state.SkipWithError("the busy game did not start");
    return;
  }
  const uint8_t* end = g_pPlayState->Save();
  if (end == nullptr) {
    state.SkipWithError("the snapshot failed");
    return;
  }
  const uint8_t* begin = g_SaveBuffer.data();
  const std::vector<uint8_t> bytes(begin, end);
  std::vector<uint8_t> copy(bytes.size());
  bench::RunPaired(
      state, "memcpy of the snapshot bytes", [] { benchmark::DoNotOptimize(g_pPlayState->Save()); },
      [&] {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
      });
  state.counters["snapshot_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SnapshotBesideCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
