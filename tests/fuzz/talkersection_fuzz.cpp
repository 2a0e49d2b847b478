#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gameplay/common/GameplayGlobals.h"
#include "presentation/talker/Talker.h"

namespace {

std::vector<uint8_t> SaveOf(CTalker& talker) {
  std::vector<uint8_t> bytes(1 << 16);
  uint8_t* end = talker.Save(bytes.data(), bytes.data() + bytes.size());
  if (end == nullptr) {
    std::abort();
  }
  bytes.resize(static_cast<size_t>(end - bytes.data()));
  return bytes;
}

}  // namespace

// The input is loaded as the talker's saved section: a refused load leaves the talker reset; what
// loads saves alike after a second load and runs a second of play, a speech and a hurry without
// undefined behaviour.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> fresh = [] {
    CTalker talker;
    return SaveOf(talker);
  }();
  CTalker talker;
  if (talker.Load(data, data + size) == nullptr) {
    if (SaveOf(talker) != fresh) {
      std::abort();
    }
    return 0;
  }
  const std::vector<uint8_t> first = SaveOf(talker);
  CTalker again;
  if (again.Load(first.data(), first.data() + first.size()) != first.data() + first.size() ||
      SaveOf(again) != first) {
    std::abort();
  }
  g_dwFrameTime = 16;
  for (int frame = 0; frame < 60; ++frame) {
    g_dwGameTime += 16;
    talker.Update();
  }
  talker.StartSpeech();
  talker.Hurry();
  talker.Update();
  talker.Term();
  g_dwGameTime = 0;
  g_dwFrameTime = 0;
  return 0;
}
