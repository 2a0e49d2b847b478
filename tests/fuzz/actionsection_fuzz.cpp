#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gameplay/action/ActionMgr.h"
#include "gameplay/common/GameplayGlobals.h"
#include "platform/win32/WinQueue.h"
#include "support/GameplayFuzzWorld.h"
#include "support/GameplayLinkDoubles.h"

// The input is loaded as the saved action queue: a refused one leaves the table clear, a loaded
// one saves the same bytes and runs a few frames of whatever it holds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OpenGameplayFuzzWorld();
  RecordingLinks links;
  g_ActionMgr.Add(CActionMgr::kShowItem, 1, 0, 10);
  const uint8_t* end = g_ActionMgr.Load(data, data + size);
  if (end == nullptr) {
    if (g_ActionMgr.IsTypeQueued(CActionMgr::kShowItem)) {
      std::abort();
    }
    return 0;
  }
  std::vector<uint8_t> out(CActionMgr::kSavedSize);
  if (g_ActionMgr.Save(out.data(), out.data() + out.size()) != out.data() + out.size() ||
      std::memcmp(out.data(), data, out.size()) != 0) {
    std::abort();
  }
  g_dwFrameTime = 16;
  for (int32_t frame = 0; frame < 3; ++frame) {
    g_dwGameTime += g_dwFrameTime;
    g_ActionMgr.Update();
  }
  MSG msg{};
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  g_ActionMgr.Clear();
  return 0;
}
