// The HUD monitors: a frame with all four monitors busy (their step, the sprite library's update
// and the draw) beside the same frame with the monitors left idle; and the play screen's
// presentation load, 40 number sprites counting and the four monitors busy, beside the same
// sprites drawn with logics that do nothing.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "BenchKel.h"
#include "Paired.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/KelScreen.h"
#include "app/kel/Logic.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/PageMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/rez/ZanRezMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "presentation/hud/LayoutItemMonitor.h"
#include "presentation/layout/LayoutItemBase.h"
#include "presentation/layout/LayoutLogics.h"
#include "presentation/layout/LayoutMgr.h"
#include "presentation/monitor/MonitorMgr.h"
#include "presentation/number/SpriteNum64.h"
#include "rezwriter/RezWriter.h"

namespace {

class CBenchItem : public CLayoutItemBase {
public:
  void SetupSprite(CSprite* sprite) override { sprite->SetImageSetByName("BENCH_ITEM", 0); }
};

CLayoutItemBase* MakeItem(const LayoutItemRow& row) {
  return row.nId == 10 ? static_cast<CLayoutItemBase*>(new CLayoutItemMonitor) : new CBenchItem;
}

std::string LayoutFile() {
  std::string text;
  for (const LayoutItemRow& row : kLayoutItemRows) {
    text += '[';
    text += row.sName;
    text += "]\nNormOnX=500\nNormOnY=400\nNormOffX=500\nNormOffY=900\n";
  }
  return text;
}

// The game's root on SDL's dummy video driver with the casing on and the monitors made.
struct Scene {
  Scene() {
    StartBenchKel(g_ZanKel, "MonitorBench");
    g_ZanKel.m_pLogicMgr->Register(&LayoutItemLogic, CLayoutItemBase::kLogicName, 0);
    g_ZanKel.m_pLogicMgr->Register(&LayoutItemFollowerLogic, CLayoutItemBase::kFollowerLogicName,
                                   0);
    g_ZanKel.m_pLogicMgr->Register(&LayoutTweenDarkenLogic, CLayoutMgr::kDarkenLogicName, 0);
    CImageMgr* images = g_ZanKel.m_pImageMgr;
    images->AddEmptyImage(40, 40, "BENCH_ITEM", 0, 255);
    for (const char* set : {"GAME_LAYOUT_ITEMS_MONITOR", "GAME_LAYOUT_ITEMS_MONITOR_SNOW",
                            "GAME_LAYOUT_ITEMS_MONITOR_SCREEN",
                            "GAME_LAYOUT_ITEMS_MONITOR_CHARACTERS",
                            "GAME_LAYOUT_ITEMS_MONITOR_CHARACTERS_BLANK",
                            "GAME_LAYOUT_ITEMS_MONITOR_COUNTDOWN"}) {
      for (int32_t frame = 0; frame <= 5; ++frame) {
        images->AddEmptyImage(210, 144, set, frame, 255);
      }
    }
    RezWriter writer;
    std::string error;
    const std::string layout = LayoutFile();
    writer.AddItem("GAME/IMAGES/LAYOUT/LAYOUT.ZNF",
                   std::vector<uint8_t>(layout.begin(), layout.end()), &error);
    writer.Write(&archive, &error);
    g_RezMgr.OpenFromMemory(archive.data(), archive.size());
    g_LayoutMgr.SetItemMakerForTests(&MakeItem);
    g_LayoutMgr.Init();
    g_LayoutMgr.FindItem(10)->SetState(CLayoutItemBase::kOn);
    g_MonitorMgr.Init();
  }

  // Each monitor started again once its show has ended, so all four stay busy.
  static void KeepBusy() {
    constexpr int32_t kTypes[] = {1, 6, 11, 10};
    for (size_t i = 0; i < g_MonitorMgr.GetCount(); ++i) {
      CMonitorType* monitor = g_MonitorMgr.GetMonitor(i);
      if (monitor->IsIdle()) {
        MonitorRequest request;
        request.nType = kTypes[i];
        request.nDestination = 1;
        monitor->Start(request);
      }
    }
  }

  std::vector<uint8_t> archive;
};

// One root for the whole program, made by whichever benchmark runs first.
Scene& TheScene() {
  static Scene scene;
  return scene;
}

void Frame() {
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  g_dwFrameTime = 16;
  g_dwGameTime += 16;
  g_ZanKel.BeginFrame();
  dynamics->Update(true);
  dynamics->Draw(g_ZanKel.m_pPageMgr->m_pPage1.get());
  KelScreenEndDrawing(&g_ZanKel);
}

void BM_FourBusyMonitorsBesideIdleOnes(benchmark::State& state) {
  TheScene();
  Frame();
  bench::RunPaired(
      state, "the same frame with the monitors idle",
      [] {
        Scene::KeepBusy();
        g_MonitorMgr.Update();
        Frame();
      },
      [] { Frame(); });
}
BENCHMARK(BM_FourBusyMonitorsBesideIdleOnes)->Unit(benchmark::kMillisecond)->Iterations(400);

int Trivial(CDynamic*) { return 1; }

// Forty separated seven-digit numbers over the screen, each counting up every frame, and every
// dynamic's own logic kept so the frame can run with trivial ones instead.
struct Numbers {
  Numbers() {
    CImageMgr* images = g_ZanKel.m_pImageMgr;
    for (int32_t frame = 0; frame <= CSpriteNumBase::kPrefixFrame; ++frame) {
      images->AddEmptyImage(frame == CSpriteNumBase::kSeparatorFrame ? 4 : 10, 12, "BENCH_DIGITS",
                            frame, 255);
    }
    for (int32_t i = 0; i < 40; ++i) {
      CSpriteNum64* number = CSpriteNum64::Create("BENCH_DIGITS", 5000, 0, 0, 0x20);
      number->m_nX = 40 + (i % 8) * 120;
      number->m_nY = 60 + (i / 8) * 40;
      number->m_nValue = 1234567 + i;
      numbers.push_back(number);
    }
    CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
    for (CDynamic* d = dynamics->GetFirst(); d != nullptr; d = dynamics->GetNext()) {
      if (d->m_pLogic != nullptr) {
        logics.emplace_back(d->m_pLogic, d->m_pLogic->m_pfnLogic);
      }
    }
  }
  void Count() {
    for (CSpriteNum64* number : numbers) {
      number->m_nValue += 37;
    }
  }
  void SetTrivial(bool trivial) {
    for (auto& [logic, own] : logics) {
      logic->m_pfnLogic = trivial ? &Trivial : own;
    }
  }

  std::vector<CSpriteNum64*> numbers;
  std::vector<std::pair<CLogic*, KelLogicFn>> logics;
};

void BM_NumbersAndBusyMonitorsBesideTrivialLogics(benchmark::State& state) {
  TheScene();
  static Numbers numbers;
  Frame();
  bench::RunPaired(
      state, "the same sprites on do-nothing logics",
      [] {
        numbers.Count();
        Scene::KeepBusy();
        g_MonitorMgr.Update();
        Frame();
      },
      [] {
        numbers.SetTrivial(true);
        Frame();
        numbers.SetTrivial(false);
      });
}
BENCHMARK(BM_NumbersAndBusyMonitorsBesideTrivialLogics)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);

}  // namespace
