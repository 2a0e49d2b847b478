#include <cstddef>
#include <cstdint>
#include <vector>

#include "gameplay/manager/ShipMgr.h"
#include "support/GameplayFuzzWorld.h"

// The input is loaded as the ship manager's saved section; what loads is saved again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OpenGameplayFuzzWorld();
  if (g_ShipMgr.Load(data, data + size) != nullptr) {
    std::vector<uint8_t> out(size + 4096);
    g_ShipMgr.Save(out.data(), out.data() + out.size());
    g_ShipMgr.Update();
  }
  return 0;
}
