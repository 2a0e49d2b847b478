// Sprite library overhead: 2,000 sprites updated by trivial logics and drawn through the
// render-view frame beside the same 2,000 DrawTexEx calls made straight on the frame, and 200
// small PNG items loaded into image sets beside the texture manager loading them alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BenchKel.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/Image.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/KelScreen.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/PageMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/rez/ZanRezType.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/picture/ZanPngWriter.h"
#include "graphics/tex/ZanTexMgrD3DWin.h"
#include "platform/audio/DsTestHooks.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"
#include "rezwriter/RezWriter.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kItems = 200;

int Trivial(CDynamic* d) {
  ++d->m_nUser1;
  return 0;
}

// The downcast holds because this logic is given just to objects made by CreateSprite.
int Switching(CDynamic* d) {
  static_cast<CSprite*>(d)->NextFrame();
  return 0;
}

// Makes a 4 by 4 picture of one colour: 16 pixels, with a row stride of 4 pixels * 4 bytes = 16.
std::vector<uint8_t> Png(uint32_t argb) {
  const std::vector<uint32_t> pixels(16, argb);
  std::vector<uint8_t> bytes;
  CZanPngWriter::WriteArgb(pixels.data(), 4, 4, 16, false, bytes);
  return bytes;
}

// A 1024 by 768 root on SDL's dummy video driver, with an archive of 200 small PNG items in
// one folder.
struct Scene {
  Scene() {
    StartBenchKel(kel, "KelBench");
    RezWriter writer;
    std::string error;
    for (int i = 1; i <= kItems; ++i) {
      writer.AddItem("ITEMS/P" + std::to_string(i) + ".PNG", Png(0xff000000u + i), &error);
    }
    writer.Write(&archive, &error);
    rez.OpenFromMemory(archive.data(), archive.size());
    // The set name joins the prefix, the separator and the folder, which gives BENCH_ITEMS, the
    // name the benchmarks below look up.
    kel.m_pImageMgr->LoadFromRezDir(rez.GetRoot(), "BENCH", "_");
  }

  // The root's textures keep reading the archive's items until the root is gone, so the archive
  // and its bytes are declared first and outlive it.
  std::vector<uint8_t> archive;
  CZanRezMgr rez;
  CZanKel kel;
};

// Built at the first call and then shared by the benchmarks below, so each one has to clear away
// what it adds to the root.
Scene& TheScene() {
  static Scene s_Scene;
  return s_Scene;
}

void BM_KelUpdateAndDraw(benchmark::State& state) {
  Scene& scene = TheScene();
  CZanKel& kel = scene.kel;
  CDynamicMgr* dynamics = kel.m_pDynamicMgr;
  CLogic* trivial = kel.m_pLogicMgr->Register(&Trivial, "BenchTrivial", 0);
  CLogic* switching = kel.m_pLogicMgr->Register(&Switching, "BenchSwitching", 0);
  for (int i = 0; i < kSprites; ++i) {
    // Positions stay within 8 to 1007 across and 8 to 747 down, inside the 1024 by 768 screen:
    // sprite 100 lands at 708, 128. One sprite in four, 500 in total, changes its image whenever
    // its logic runs; the others just count.
    CSprite* sprite = dynamics->CreateSprite(i, (i * 37) % 1000 + 8, (i * 53) % 740 + 8, i % 4,
                                             i % 4 == 0 ? switching : trivial);
    sprite->SetImageSetByName("BENCH_ITEMS", 1 + i % 3);
  }
  CPage* screen = kel.m_pPageMgr->m_pPage1.get();
  for (auto _ : state) {
    kel.BeginFrame();
    dynamics->Update(true);
    dynamics->Draw(screen);
    KelScreenEndDrawing(&kel);
  }
  // The scene outlives this function, and the benchmark library may call it again to settle the
  // iteration count, so sprites left here would add to the next run's 2,000.
  dynamics->DeleteAll();
}
BENCHMARK(BM_KelUpdateAndDraw)->Unit(benchmark::kMillisecond);

// Uses the same positions and the same three images as the sprite benchmark. The image pointers
// are looked up before the timing starts, so the loop holds just the draw calls and the frame's
// begin and end.
void BM_FrameDrawTexExAlone(benchmark::State& state) {
  Scene& scene = TheScene();
  CZanDisplayRenderViewFrame* frame = scene.kel.m_pDisplayMgr->GetRenderViewFrame();
  CImageSet* set = scene.kel.m_pImageMgr->FindImageSet("BENCH_ITEMS");
  std::vector<CImage*> images;
  for (int i = 0; i < kSprites; ++i) {
    images.push_back(set->GetImage(1 + i % 3));
  }
  // Half of the 4 by 4 picture in each direction.
  const ZanRenderPoint centre{2, 2};
  for (auto _ : state) {
    frame->BeginDrawing(false);
    for (int i = 0; i < kSprites; ++i) {
      frame->DrawTexEx(images[static_cast<size_t>(i)]->m_pTex,
                       static_cast<float>((i * 37) % 1000 + 8),
                       static_cast<float>((i * 53) % 740 + 8), 1, 1, 0, &centre, 0xffffffff,
                       nullptr);
    }
    frame->EndDrawing();
  }
}
BENCHMARK(BM_FrameDrawTexExAlone)->Unit(benchmark::kMillisecond);

void BM_LoadItemsIntoSets(benchmark::State& state) {
  Scene& scene = TheScene();
  CZanRezDir* root = scene.rez.GetRoot();
  for (auto _ : state) {
    scene.kel.m_pImageMgr->LoadFromRezDir(root, "LOAD", "_");
    // The removal is untimed, but it has to happen on each pass so that the next one starts
    // without the LOAD sets.
    state.PauseTiming();
    scene.kel.m_pImageMgr->RemoveByPrefix("LOAD");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadItemsIntoSets)->Unit(benchmark::kMillisecond);

void BM_TexMgrLoadsItemsAlone(benchmark::State& state) {
  Scene& scene = TheScene();
  CZanTexMgr* texMgr = scene.kel.GetTexMgr();
  CZanRezDir* dir = scene.rez.GetRoot()->FindDir("ITEMS");
  std::vector<CZanTex*> textures;
  for (auto _ : state) {
    // Walks the folder type by type and item by item, so the same 200 items are loaded with no
    // image sets built around them.
    for (CZanRezType* type = dir->GetFirstType(); type; type = type->GetNextInHash()) {
      for (CZanRezItem* item = type->GetFirstItem(); item; item = item->GetNextInHash()) {
        textures.push_back(texMgr->CreateTexFromRezItem(item, 0, 0));
      }
    }
    // The textures are released outside the timing. The list is cleared after that, or the next
    // pass would release the same pointers again.
    state.PauseTiming();
    for (CZanTex* tex : textures) {
      texMgr->ReleaseTex(tex);
    }
    textures.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TexMgrLoadsItemsAlone)->Unit(benchmark::kMillisecond);

}  // namespace
