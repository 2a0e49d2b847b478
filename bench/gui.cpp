// GUI control overhead: one frame of 128 sprite-drawn buttons (a mouse move routed through the
// control manager, the manager's update, the sprite library's update and draw) beside the same
// frame of 128 plain sprites that no controls drive.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BenchKel.h"
#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiKelButtonCtrl.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/KelScreen.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/PageMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "graphics/picture/ZanPngWriter.h"
#include "platform/audio/DsTestHooks.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"
#include "rezwriter/RezWriter.h"

namespace {

constexpr int kButtons = 128;
constexpr int kColumns = 16;
constexpr int kSize = 40;

int Resting(CDynamic* d) {
  ++d->m_nUser1;
  return 0;
}

std::vector<uint8_t> Png(uint32_t argb) {
  const std::vector<uint32_t> pixels(size_t{kSize} * kSize, argb);
  std::vector<uint8_t> bytes;
  CZanPngWriter::WriteArgb(pixels.data(), kSize, kSize, kSize * 4, false, bytes);
  return bytes;
}

int X(int i) { return 40 + (i % kColumns) * 60; }
int Y(int i) { return 40 + (i / kColumns) * 60; }

// A 1024 by 768 root on SDL's dummy video driver with one four-frame button set.
struct Scene {
  Scene() {
    g_hWnd = StartBenchKel(kel, "GuiBench");
    RezWriter writer;
    std::string error;
    for (int frame = 1; frame <= 4; ++frame) {
      writer.AddItem("BTN/B" + std::to_string(frame) + ".PNG", Png(0xff102030u * frame), &error);
    }
    writer.Write(&archive, &error);
    rez.OpenFromMemory(archive.data(), archive.size());
    kel.m_pImageMgr->LoadFromRezDir(rez.GetRoot(), "BENCH", "_");
  }

  void Frame() {
    kel.BeginFrame();
    kel.m_pDynamicMgr->Update(true);
    kel.m_pDynamicMgr->Draw(kel.m_pPageMgr->m_pPage1.get());
    KelScreenEndDrawing(&kel);
  }

  // The root's textures keep reading the archive's items until the root is gone, so the archive
  // and its bytes are declared first and outlive it.
  std::vector<uint8_t> archive;
  CZanRezMgr rez;
  CZanKel kel;
};

Scene& TheScene() {
  static Scene s_Scene;
  return s_Scene;
}

void BM_GuiFrameWith128KelButtons(benchmark::State& state) {
  Scene& scene = TheScene();
  CZanGui gui;
  gui.Init();
  for (int i = 0; i < kButtons; ++i) {
    auto* button = new CZanGuiKelButtonCtrl;
    button->CreateFromImageSetName(i, X(i), Y(i), 2011, 40002 + i, &scene.kel, "BENCH_BTN",
                                   CZanGuiCtrl::kHoverCapable);
    gui.AddCtrl(button);
  }
  int step = 0;
  for (auto _ : state) {
    // Over a different button each frame, so hover begins and ends every time.
    const int over = (step++ * 7) % kButtons;
    gui.OnMouseMove(0, X(over), Y(over));
    gui.Update();
    scene.Frame();
  }
  gui.Clear();
  scene.Frame();
}
BENCHMARK(BM_GuiFrameWith128KelButtons)->Unit(benchmark::kMicrosecond);

void BM_KelFrameWith128PlainSprites(benchmark::State& state) {
  Scene& scene = TheScene();
  CLogic* resting = scene.kel.m_pLogicMgr->Register(&Resting, "BenchResting", 0);
  CImageSet* set = scene.kel.m_pImageMgr->FindImageSet("BENCH_BTN");
  // Where the buttons' sprites sit: on their rectangles' truncated centres.
  for (int i = 0; i < kButtons; ++i) {
    CSprite* sprite = scene.kel.m_pDynamicMgr->CreateSprite(i, X(i) - 1, Y(i) - 1, 2011, resting);
    sprite->SetImageSet(set, 1);
  }
  for (auto _ : state) {
    scene.Frame();
  }
  scene.kel.m_pDynamicMgr->DeleteAll();
}
BENCHMARK(BM_KelFrameWith128PlainSprites)->Unit(benchmark::kMicrosecond);

}  // namespace
