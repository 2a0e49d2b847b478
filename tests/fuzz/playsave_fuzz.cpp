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
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PlayStateFields& fields = OpenPlaySaveGame();
  static const std::vector<uint8_t> s_Game = SavePlaySaveGame();
  const std::vector<uint8_t> input(data, data + size);
  if (g_PlaySaveBlock.Load(input.data(), input.data() + input.size(), &fields) == nullptr) {
    if (SavePlaySaveGame() != s_Game) {
      std::abort();
    }
  } else {
    const std::vector<uint8_t> again = SavePlaySaveGame();
    if (again.empty() ||
        g_PlaySaveBlock.Load(again.data(), again.data() + again.size(), &fields) == nullptr ||
        g_PlaySaveBlock.Load(s_Game.data(), s_Game.data() + s_Game.size(), &fields) == nullptr) {
      std::abort();
    }
  }
  DeleteReplacedSprites();
  return 0;
}
