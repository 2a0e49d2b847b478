#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gameplay/common/GameplayGlobals.h"
#include "presentation/controller/SpriteController.h"

// The input is loaded as a saved controller block; what loads saves alike after a second load,
// and steps for half a second of frames without undefined behaviour.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CSpriteController controller;
  controller.Attach(1);
  if (controller.Load(data, data + size) == nullptr) {
    return 0;
  }
  std::vector<uint8_t> first(CSpriteController::kBlockSize);
  std::vector<uint8_t> second(CSpriteController::kBlockSize);
  controller.Save(first.data(), first.data() + first.size());
  CSpriteController again;
  again.Attach(1);
  if (again.Load(first.data(), first.data() + first.size()) == nullptr) {
    std::abort();
  }
  again.Save(second.data(), second.data() + second.size());
  if (first != second) {
    std::abort();
  }
  g_dwFrameTime = 16;
  for (int i = 0; i < 30; ++i) {
    controller.Update();
    controller.IsScaleDone();
  }
  return 0;
}
