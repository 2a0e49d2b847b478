// The play screen's layout: a frame of 20 shown items (the manager's update, the sprite
// library's update with the item logics, the draw) beside the same 20 sprites on a logic that
// does nothing, without the manager.
#include <benchmark/benchmark.h>

#include <cstdlib>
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
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "platform/audio/DsTestHooks.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"
#include "presentation/layout/LayoutItemBase.h"
#include "presentation/layout/LayoutLogics.h"
#include "presentation/layout/LayoutMgr.h"
#include "rezwriter/RezWriter.h"

namespace {

int DoNothingLogic(CDynamic*) { return 1; }

// Gives each item the same one-picture set, so the items' sprites differ in position but not in
// image. Frame 0 is the one image that Scene adds under that name.
class CBenchItem : public CLayoutItemBase {
public:
  void SetupSprite(CSprite* sprite) override { sprite->SetImageSetByName("BENCH_ITEM", 0); }
};

CLayoutItemBase* MakeBenchItem(const LayoutItemRow&) { return new CBenchItem; }

// Writes one section per row of the table. The on and off positions share their x, nId * 45, so an
// item travels just up and down: id 2 sits at x 90, with y 400 when on and y 900 when off.
std::string LayoutFile() {
  std::string text;
  for (const LayoutItemRow& row : kLayoutItemRows) {
    const std::string x = std::to_string(row.nId * 45);
    text += '[';
    text += row.sName;
    text += "]\nNormOnX=";
    text += x;
    text += "\nNormOnY=400\nNormOffX=";
    text += x;
    text += "\nNormOffY=900\nWideOnX=";
    text += x;
    text += "\nWideOnY=400\nOnDuration=300\n";
  }
  return text;
}

// The game's root on SDL's dummy video driver with the layout built and every item on.
struct Scene {
  Scene() {
    StartBenchKel(g_ZanKel, "LayoutBench");
    g_ZanKel.m_pLogicMgr->Register(&LayoutItemLogic, CLayoutItemBase::kLogicName, 0);
    g_ZanKel.m_pLogicMgr->Register(&LayoutTweenDarkenLogic, CLayoutMgr::kDarkenLogicName, 0);
    g_ZanKel.m_pImageMgr->AddEmptyImage(40, 40, "BENCH_ITEM", 0, 255);
    RezWriter writer;
    std::string error;
    const std::string layout = LayoutFile();
    const std::vector<uint8_t> bytes(layout.begin(), layout.end());
    writer.AddItem("GAME/IMAGES/LAYOUT/LAYOUT.ZNF", bytes, &error);
    writer.Write(&archive, &error);
    g_RezMgr.OpenFromMemory(archive.data(), archive.size());
    // The maker has to be set before Init, so that the layout is built from the bench items.
    g_LayoutMgr.SetItemMakerForTests(&MakeBenchItem);
    g_LayoutMgr.Init();
    for (int32_t id = 1; id <= 20; ++id) {
      CLayoutItemBase* item = g_LayoutMgr.FindItem(id);
      item->SetState(CLayoutItemBase::kOn);
      sprites.push_back(item->GetSprite());
    }
  }

  // Swaps the function inside the CLogic, not the sprite's pointer to it, so anything else that
  // uses the same CLogic changes too. The swap lasts until the next call, which is why each side
  // of the pair sets its own function before its frame.
  void UseLogic(KelLogicFn logic) {
    for (CSprite* sprite : sprites) {
      sprite->m_pLogic->m_pfnLogic = logic;
    }
  }

  std::vector<uint8_t> archive;
  std::vector<CSprite*> sprites;
};

void Frame() {
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  g_ZanKel.BeginFrame();
  dynamics->Update(true);
  dynamics->Draw(g_ZanKel.m_pPageMgr->m_pPage1.get());
  KelScreenEndDrawing(&g_ZanKel);
}

void BM_LayoutFrameBesideDoNothing(benchmark::State& state) {
  // Static, so a repeated call doesn't register the logics and build the layout again, and the
  // lambdas can use it without a capture. The single frame that follows runs before the pairs,
  // which keeps first-frame costs out of both sides.
  static Scene scene;
  Frame();
  bench::RunPaired(
      state, "the same sprites on a do-nothing logic",
      [] {
        scene.UseLogic(&LayoutItemLogic);
        g_LayoutMgr.Update();
        Frame();
      },
      [] {
        scene.UseLogic(&DoNothingLogic);
        Frame();
      });
}
BENCHMARK(BM_LayoutFrameBesideDoNothing)->Unit(benchmark::kMillisecond)->Iterations(400);

}  // namespace
