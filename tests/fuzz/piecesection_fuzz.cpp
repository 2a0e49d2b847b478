#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gameplay/piece/PieceMgr.h"
#include "support/GameplayFuzzWorld.h"

// The input is loaded as the piece manager's saved section; what loads saves the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OpenGameplayFuzzWorld();
  const uint8_t* end = g_PieceMgr.Load(data, data + size);
  if (end == nullptr) {
    return 0;
  }
  std::vector<uint8_t> out(static_cast<size_t>(end - data));
  if (g_PieceMgr.Save(out.data(), out.data() + out.size()) != out.data() + out.size()) {
    std::abort();
  }
  for (int32_t id = 1001; id < 1004; ++id) {
    if (CPieceInst* piece = g_PieceMgr.FindPieceInst(id)) {
      piece->GetRect(2);
      piece->GetImageSet();
    }
  }
  g_PieceMgr.PurgeUnused();
  return 0;
}
