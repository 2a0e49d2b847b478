// Runs arbitrary bytes as an image script over the fixture archive and its text system, with
// canvases held to 256 x 256 so that every input ends quickly.
#include <cstddef>
#include <cstdint>

#include "graphics/picture/ZanPicture.h"
#include "graphics/znm/ZanZnm.h"
#include "support/ZnmFixtures.h"

namespace {

znmfix::World* g_pWorld = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_ZnmLimits.nMaxSide = 256;
  g_ZnmLimits.nMaxPixels = 256 * 256;
  g_ZnmLimits.nMaxWorkPixels = uint64_t{1} << 16;
  g_ZnmLimits.dMaxKernelSide = 16;
  g_ZnmLimits.nMaxDepth = 3;
  g_ZnmLimits.nMaxNestedRuns = 16;
  // Kept for the whole process: the fuzzer calls in until it exits.
  static znmfix::World world;
  g_pWorld = &world;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!g_pWorld->IsReady()) {
    return 0;
  }
  CZanPicture canvas;
  ZnmUsedNames used;
  ZanZnm::RunScript(g_pWorld->Rez(), data, size, &canvas, 9, 24, g_pWorld->Text(), &used, 0);
  if (canvas.IsValid()) {
    canvas.GetPixelColor(0, 0);
    canvas.GetPixelColor(static_cast<int32_t>(canvas.GetWidth() - 1),
                         static_cast<int32_t>(canvas.GetHeight() - 1));
  }
  return 0;
}
