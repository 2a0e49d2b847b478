#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/piece/PieceMgr.h"
#include "support/GameplayFuzzWorld.h"

// The input is loaded as the grabber's saved section over five listed pieces; what loads saves
// bytes that load again and save the same, and a held piece can be turned and dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OpenPiecesFuzzWorld();
  if (g_PieceGrabber.Load(data, data + size) == nullptr) {
    return 0;
  }
  std::vector<uint8_t> first(CPieceGrabber::kSectionSize);
  std::vector<uint8_t> second(CPieceGrabber::kSectionSize);
  if (g_PieceGrabber.Save(first.data(), first.data() + first.size()) == nullptr ||
      g_PieceGrabber.Load(first.data(), first.data() + first.size()) == nullptr ||
      g_PieceGrabber.Save(second.data(), second.data() + second.size()) == nullptr ||
      first != second) {
    std::abort();
  }
  g_PieceGrabber.Update();
  g_PieceGrabber.Rotate(500, 400);
  g_PieceGrabber.OnMouseMove(510, 400);
  g_PieceGrabber.Reset();
  return 0;
}
