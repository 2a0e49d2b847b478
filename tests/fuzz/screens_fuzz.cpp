#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "shell/ambient/AmbientMgr.h"
#include "support/GameplayFuzzWorld.h"

// The input is read as the ambient manager's saved section over the sprite library's sound
// table; what loads saves names that are terminated and no longer than 63 bytes, and the
// manager's steps after it stay sound.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OpenGameplayFuzzWorld();
  g_AmbientMgr.Reset();
  const uint8_t* end = g_AmbientMgr.Load(data, data + size);
  if (end == nullptr) {
    if (size >= CAmbientMgr::kSaveSize) {
      std::abort();
    }
    return 0;
  }
  std::vector<uint8_t> out(CAmbientMgr::kSaveSize);
  if (g_AmbientMgr.Save(out.data(), out.data() + out.size()) != out.data() + out.size() ||
      out[CAmbientMgr::kNameSize - 1] != 0 || out[2 * CAmbientMgr::kNameSize - 1] != 0) {
    std::abort();
  }
  g_AmbientMgr.Toggle();
  g_AmbientMgr.Update();
  g_AmbientMgr.Stop(0);
  g_AmbientMgr.Reset();
  return 0;
}
