#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gameplay/belt/PieceBeltMgr.h"
#include "support/GameplayFuzzWorld.h"

// The input is loaded as the belt's saved section over five listed pieces; what loads saves
// bytes that load again and save the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OpenPiecesFuzzWorld();
  if (g_PieceBeltMgr.Load(data, data + size) == nullptr) {
    return 0;
  }
  std::vector<uint8_t> first(size + 64);
  uint8_t* end = g_PieceBeltMgr.Save(first.data(), first.data() + first.size());
  if (end == nullptr) {
    std::abort();
  }
  first.resize(static_cast<size_t>(end - first.data()));
  g_PieceBeltMgr.Update();
  if (g_PieceBeltMgr.Load(first.data(), first.data() + first.size()) !=
      first.data() + first.size()) {
    std::abort();
  }
  std::vector<uint8_t> second(first.size());
  if (g_PieceBeltMgr.Save(second.data(), second.data() + second.size()) == nullptr ||
      second != first) {
    std::abort();
  }
  g_PieceBeltMgr.Reset();
  return 0;
}
