#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gameplay/common/GameplayGlobals.h"
#include "presentation/monitor/MonitorMgr.h"
#include "support/MonitorFuzzWorld.h"

// The input is loaded as the monitors' saved section over the play screen's casing; what loads
// saves alike after a second load, and runs five seconds of frames and a few posts without
// undefined behaviour.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OpenMonitorFuzzWorld();
  if (g_MonitorMgr.Load(data, data + size) == nullptr) {
    return 0;
  }
  std::vector<uint8_t> first(CMonitorMgr::kSectionSize);
  std::vector<uint8_t> second(CMonitorMgr::kSectionSize);
  if (g_MonitorMgr.Save(first.data(), first.data() + first.size()) == nullptr ||
      g_MonitorMgr.Load(first.data(), first.data() + first.size()) == nullptr ||
      g_MonitorMgr.Save(second.data(), second.data() + second.size()) == nullptr ||
      first != second) {
    std::abort();
  }
  g_dwFrameTime = 16;
  for (int frame = 0; frame < 300; ++frame) {
    g_dwGameTime += 16;
    if (frame % 50 == 7) {
      g_MonitorMgr.PostBonus(1 + frame % 5, 2, frame);
    }
    if (frame == 120) {
      g_MonitorMgr.PostLaunchCountdown();
    }
    g_MonitorMgr.Update();
  }
  return 0;
}
