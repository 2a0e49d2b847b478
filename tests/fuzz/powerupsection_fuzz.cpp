#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gameplay/powerup/PowerupMgr.h"
#include "support/GameplayFuzzWorld.h"

// The input is loaded as the powerup manager's saved section: what loads saves the same bytes
// and keeps within what the game can hold; what is refused leaves the manager off.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OpenGameplayFuzzWorld();
  g_PowerupMgr.Init();
  const uint8_t* end = g_PowerupMgr.Load(data, data + size);
  if (end == nullptr) {
    if (g_PowerupMgr.IsEnabled() || g_PowerupMgr.GetProfitMultiplier() != 1) {
      std::abort();
    }
    return 0;
  }
  std::vector<uint8_t> out(static_cast<size_t>(end - data));
  if (g_PowerupMgr.Save(out.data(), out.data() + out.size()) != out.data() + out.size() ||
      g_PowerupMgr.GetProfitMultiplier() < 1 || g_PowerupMgr.GetProfitMultiplier() > 6) {
    std::abort();
  }
  g_PowerupMgr.Update();
  return 0;
}
