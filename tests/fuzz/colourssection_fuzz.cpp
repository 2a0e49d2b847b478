#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "gameplay/belt/PieceColors.h"
#include "support/GameplayFuzzWorld.h"

// The input is loaded as the level colours' saved section; what loads saves its own bytes and
// deals only level colours.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OpenGameplayFuzzWorld();
  const uint8_t* end = g_PieceColors.Load(data, data + size);
  if (end == nullptr) {
    return 0;
  }
  std::vector<uint8_t> out(static_cast<size_t>(end - data));
  if (g_PieceColors.Save(out.data(), out.data() + out.size()) != out.data() + out.size() ||
      !std::equal(out.begin(), out.end(), data)) {
    std::abort();
  }
  for (int32_t i = 0; i < 12; ++i) {
    const int32_t colour = g_PieceColors.PickColour();
    if (colour < 1 || colour > CPieceColors::kColourCount) {
      std::abort();
    }
  }
  return 0;
}
