#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gameplay/save/PlaySaveBlock.h"
#include "support/PlaySaveGame.h"

// The input is loaded as a saved game over a game mid-level. A refused load must leave the game,
// and so its own save, as it was: that game, put back by the block and checked, is the next
// input's. A load that is taken saves again and that loads back too; then the game mid-level is
// loaded again for the next input. Either way the sprites of the games replaced go with them.
namespace {

struct Stream {
  const uint8_t* begin = nullptr;
  const uint8_t* end = nullptr;
};

// The game's stream saved into a buffer the run keeps, so no input clears half a megabyte for
// it; the end is null when the save fails.
Stream SaveAgain(const PlayStateFields& fields) {
  static std::vector<uint8_t> s_Buffer(PlaySaveBlock::kStreamLimit);
  uint8_t* begin = s_Buffer.data();
  return {begin, g_PlaySaveBlock.Save(begin, begin + s_Buffer.size(), fields)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PlayStateFields& fields = OpenPlaySaveGame();
  static const std::vector<uint8_t> s_Game = SavePlaySaveGame();
  if (g_PlaySaveBlock.Load(data, data + size, &fields) == nullptr) {
    const Stream kept = SaveAgain(fields);
    if (kept.end == nullptr || !std::equal(kept.begin, kept.end, s_Game.begin(), s_Game.end())) {
      std::abort();
    }
  } else {
    const Stream again = SaveAgain(fields);
    if (again.end == nullptr || g_PlaySaveBlock.Load(again.begin, again.end, &fields) == nullptr ||
        g_PlaySaveBlock.Load(s_Game.data(), s_Game.data() + s_Game.size(), &fields) == nullptr) {
      std::abort();
    }
  }
  DeleteReplacedSprites();
  return 0;
}
