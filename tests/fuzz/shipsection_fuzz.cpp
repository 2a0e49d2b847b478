#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/kel/DynamicMgr.h"
#include "app/kel/ZanKel.h"
#include "gameplay/manager/ShipMgr.h"
#include "support/GameplayFuzzWorld.h"

// The input is loaded as the ship manager's saved section; what loads is saved again. The ships
// and their sprites go before the input returns, so it ends on the heap it started on: libFuzzer
// runs an input that leaves more allocations than frees a second time and scans the whole heap
// for leaks after it, which cost far more than the input itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OpenGameplayFuzzWorld();
  if (g_ShipMgr.Load(data, data + size) != nullptr) {
    std::vector<uint8_t> out(size + 4096);
    g_ShipMgr.Save(out.data(), out.data() + out.size());
    g_ShipMgr.Update();
  }
  g_ShipMgr.Clear();
  g_ZanKel.m_pDynamicMgr->Update(false);
  return 0;
}
