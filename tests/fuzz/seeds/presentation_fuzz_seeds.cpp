// Writes the seed files of the tips' and the talker's section fuzz targets: sections as a game
// saves them, one with an open tip and reserved values, one of a talker with texts, a speech and
// a bubble shape:
//   build/test/presentation_fuzz_seeds tests/fuzz/corpus
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/util/ZanByteOrder.h"
#include "gameplay/common/GameplayGlobals.h"
#include "presentation/talker/BubbleMgrBase.h"
#include "presentation/talker/Talker.h"
#include "presentation/tips/TipMgr.h"
#include "support/SeedFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes TipSection(int32_t tip, int32_t reserved) {
  Bytes bytes(CTipMgr::kSectionSize, 0);
  ZanStoreLe32(&bytes[0], static_cast<uint32_t>(tip));
  for (size_t i = 0; i < CTipMgr::kReservedCount; i += 7) {
    ZanStoreLe32(&bytes[4 + i * 4], static_cast<uint32_t>(reserved + static_cast<int32_t>(i)));
  }
  return bytes;
}

Bytes SaveOf(CTalker& talker) {
  Bytes bytes(1 << 14);
  uint8_t* end = talker.Save(bytes.data(), bytes.data() + bytes.size());
  bytes.resize(end != nullptr ? static_cast<size_t>(end - bytes.data()) : 0);
  return bytes;
}

// Ten seconds of play: both timers at 10000.
Bytes TalkerPlayed() {
  CTalker talker;
  g_dwFrameTime = 16;
  for (int frame = 0; frame < 625; ++frame) {
    g_dwGameTime += 16;
    talker.Update();
  }
  return SaveOf(talker);
}

// Texts in each field, a speech set, and one bubble shape on the second side.
Bytes TalkerWithShape() {
  CTalker talker;
  Bytes bytes = SaveOf(talker);
  std::memcpy(&bytes[24], "greetings", 9);
  ZanStoreLe32(&bytes[152], 1);
  ZanStoreLe32(&bytes[156], 4000);
  ZanStoreLe32(&bytes[160], 9000);
  std::memcpy(&bytes[168], "hello", 5);
  std::memcpy(&bytes[253], "Hello there \xC3\xA9", 14);
  Bytes shape(CBubbleMgrBase::kShapeSize, 0);
  std::memcpy(&shape[0], "GAME_BUBBLES", 12);
  ZanStoreLe32(&shape[128], 10);
  ZanStoreLe32(&shape[136], 200);
  bytes.insert(bytes.end(), shape.begin(), shape.end());
  ZanStoreLe32(&bytes[CTalker::kBlockSize + CBubbleMgrBase::kHeaderSize], 1);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string tips = std::string(argv[1]) + "/tipsection_fuzz";
  const std::string talker = std::string(argv[1]) + "/talkersection_fuzz";
  const bool ok = WriteSeedFile(tips, "none.bin", TipSection(0, 0)) &&
                  WriteSeedFile(tips, "open.bin", TipSection(3, -5)) &&
                  WriteSeedFile(talker, "played.bin", TalkerPlayed()) &&
                  WriteSeedFile(talker, "shape.bin", TalkerWithShape());
  return ok ? 0 : 1;
}
