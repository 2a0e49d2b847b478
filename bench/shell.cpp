/*
 * Times a whole start of the game shell, up to its first presented frame and back down, beside the
 * engine merely opening the same archive and loading its info files. A shared fixture packs the
 * source tree's content once into a scratch folder. Both benchmarks work on process-wide objects,
 * so each iteration has to take down what it set up before the next begins.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game/ZanGameWnd.h"
#include "foundation/info/ZanInfo.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/rez/ZanRezWrapRezMgr.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"
#include "rezwriter/RezWriter.h"
#include "shell/game/GameApp.h"
#include "shell/common/GameGlobals.h"
#include "shell/game/GameMgr.h"
#include "shell/kel/KelRoot.h"
#include "shell/settings/GameSettings.h"
#include "shell/startup/StartupSequence.h"

namespace {

namespace fs = std::filesystem;

// The game's own content packed into a scratch program folder, and a scratch user-data folder.
struct Fixture {
  std::string sRoot;
  std::string sArchive;

  Fixture() {
    std::string pattern = (fs::temp_directory_path() / "zanshellbench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    // The trailing slash is needed because file names are appended to this path, and to
    // g_sExePath, by plain concatenation.
    sRoot = pattern + "/";
    sArchive = sRoot + "VIREZADUVUVUZIV.rez";
    const fs::path content = fs::path(ZAN_SOURCE_DIR) / "content" / "main";
    RezWriter writer;
    std::string error;
    if (!writer.AddFolder(content.string(), &error) || !writer.WriteFile(sArchive, &error)) {
      std::fprintf(stderr, "bench fixture: %s\n", error.c_str());
      std::abort();
    }
    fs::create_directories(sRoot + "data");
  }
  ~Fixture() { fs::remove_all(sRoot); }
};

Fixture& Shared() {
  static Fixture s_Fixture;
  return s_Fixture;
}

// The reset goes first so that it cannot undo the options and paths assigned after it. This runs
// inside the timed loop, so its cost is part of the figure.
void PrepareRun() {
  ResetGameGlobalsForTests();
  g_Options = GameOptions{};
  g_sExePath = Shared().sRoot;
  g_sUserDataPath = Shared().sRoot + "data/";
  g_sIniFile = g_sUserDataPath + "VirezaduVuvuziv.ini";
  ResetWindowLayerForTests(EWinBackend::Null);
  RegisterGameAccelerators();
}

// Start-up to the first presented frame of the logo screen, then the full shutdown.
void BM_ShellStartToLogoAndBack(benchmark::State& state) {
  for (auto _ : state) {
    PrepareRun();
    if (!g_GameApp.InitFromArgs(reinterpret_cast<HINSTANCE>(&g_GameApp), kGameTitle, kGameResName,
                                "", 0x135, 800, 600)) {
      state.SkipWithError("start-up failed");
      return;
    }
    // Updates until one frame has been presented; the null test ends the loop if the view frame
    // goes away first.
    while (KelViewFrame() != nullptr && KelViewFrame()->GetPresentCount() == 0) {
      g_GameMgr.Update();
    }
    g_GameApp.Term();
    RunExitSteps();
  }
}
BENCHMARK(BM_ShellStartToLogoAndBack)->Unit(benchmark::kMillisecond);

// The engine alone opening the same archive and info files: the floor under the shell's time.
void BM_EngineOpensTheSameArchiveAndInfo(benchmark::State& state) {
  for (auto _ : state) {
    // The wrapper is pointed at the manager before the loads below, which read through it.
    g_RezWrap.SetRezMgr(&g_RezMgr);
    g_RezMgr.Open(Shared().sArchive.c_str());
    g_GameInfo.InitDefaults();
    for (const char* name : {"game.znf", "build.znf", "config.znf", "partner.znf", "localize.znf",
                             "ingamead.znf", "language.znf", "lang-english.znf"}) {
      g_GameInfo.Load((std::string("info\\") + name).c_str(), &g_RezWrap, nullptr);
    }
    benchmark::DoNotOptimize(g_GameInfo.GetTypes().size());
    // Taken down in reverse order, the info before the archive it came from, so the next iteration
    // can open the same global manager again.
    g_GameInfo.Clear();
    g_RezMgr.Term();
  }
}
BENCHMARK(BM_EngineOpensTheSameArchiveAndInfo)->Unit(benchmark::kMillisecond);

}  // namespace
