// The loading screen's cost: the game's global image sets loaded while the loading screen
// counts every image and redraws its bar, beside the same load with no screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BenchKel.h"
#include "Paired.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/ZanKel.h"
#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "graphics/picture/ZanPngWriter.h"
#include "platform/audio/DsTestHooks.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"
#include "rezwriter/RezWriter.h"
#include "shell/logo/LoadingState.h"
#include "shell/state/StateMedia.h"
#include "shell/state/StateMgr.h"
#include "shell/state/StateTable.h"

namespace {

constexpr int kSets = 600;

std::vector<uint8_t> Png(uint32_t argb) {
  const std::vector<uint32_t> pixels(16, argb);
  std::vector<uint8_t> bytes;
  CZanPngWriter::WriteArgb(pixels.data(), 4, 4, 16, false, bytes);
  return bytes;
}

// The game's sprite-library root on SDL's dummy video driver, an archive of 600 one-picture
// sets in GAME\IMAGES, and the loading screen current.
struct Scene {
  Scene() {
    g_hWnd = StartBenchKel(g_ZanKel, "LoadingBench");
    RezWriter writer;
    std::string error;
    for (int i = 0; i < kSets; ++i) {
      writer.AddItem("GAME/IMAGES/S" + std::to_string(i) + "/1.PNG", Png(0xff000000u + i),
                     &error);
    }
    writer.Write(&archive, &error);
    g_RezMgr.OpenFromMemory(archive.data(), archive.size());
    g_StateMgr.ChangeState(kStateLoading, 0, 0, 0);
  }

  std::vector<uint8_t> archive;
};

Scene& TheScene() {
  static Scene s_Scene;
  return s_Scene;
}

void LoadAndDrop() {
  LoadMediaFolder(EMediaKind::Images, g_RezMgr.GetRoot()->FindDir("GAME_IMAGES"), "GAME");
  g_ZanKel.m_pImageMgr->RemoveByPrefix("GAME");
}

void BM_GlobalSetsUnderTheLoadingScreen(benchmark::State& state) {
  TheScene();
  const uint32_t flags = g_ZanKel.m_dwFlags;
  const CZanKel::LoadProgressFn callback = g_ZanKel.m_pfnLoadProgress;
  auto underScreen = [&] {
    g_ZanKel.m_dwFlags = flags;
    g_ZanKel.m_pfnLoadProgress = callback;
    LoadAndDrop();
  };
  auto alone = [&] {
    g_ZanKel.m_dwFlags = flags & ~uint32_t{CZanKel::kFlagProgressPerImage};
    g_ZanKel.m_pfnLoadProgress = nullptr;
    LoadAndDrop();
  };
  bench::RunPaired(state, "the same load with no screen", underScreen, alone, {kSets, kSets});
  g_ZanKel.m_dwFlags = flags;
  g_ZanKel.m_pfnLoadProgress = callback;
  // Taken down here, while the root is still up: the globals' own destruction order is not ours.
  g_StateMgr.Term();
  g_RezMgr.Term();
  g_ZanKel.Free();
}
BENCHMARK(BM_GlobalSetsUnderTheLoadingScreen)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
