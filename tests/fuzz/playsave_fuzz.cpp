#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gameplay/save/PlaySaveBlock.h"
#include "support/PlaySaveGame.h"

// The input is loaded as a saved game over a game mid-level. A refused load must leave the game,
// and so its own save, as it was; a load that is taken saves again and that loads back too.
// Either way the game mid-level is loaded again for the next input.
namespace {

// The sprites of the game the input replaced go once the game is back.
void PutGameBack(const std::vector<uint8_t>& game, PlayStateFields& fields) {
  const std::vector<uint32_t> old = PieceAndShipSprites();
  if (g_PlaySaveBlock.Load(game.data(), game.data() + game.size(), &fields) == nullptr) {
    std::abort();
  }
  DeleteDynamics(old);
}

}  // namespace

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
        g_PlaySaveBlock.Load(again.data(), again.data() + again.size(), &fields) == nullptr) {
      std::abort();
    }
  }
  PutGameBack(s_Game, fields);
  return 0;
}
