// The HUD monitors: a frame with all four monitors busy (their step, the sprite library's update
// and the draw) beside the same frame with the monitors left idle.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchKel.h"
#include "Paired.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/KelScreen.h"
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
  static Scene scene;
  Frame();
  bench::RunPaired(
      state,
      [] {
        Scene::KeepBusy();
        g_MonitorMgr.Update();
        Frame();
      },
      [] { Frame(); });
}
BENCHMARK(BM_FourBusyMonitorsBesideIdleOnes)->Unit(benchmark::kMillisecond)->Iterations(400);

}  // namespace
