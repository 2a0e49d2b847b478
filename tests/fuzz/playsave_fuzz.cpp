#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/kel/Dynamic.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/ZanKel.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/save/PlaySaveBlock.h"
#include "gameplay/ship/ShipInst.h"
#include "support/PlaySaveGame.h"

// The input is loaded as a saved game over a game mid-level. A refused load must leave the game,
// and so its own save, as it was; a load that is taken saves again and that loads back too.
// Either way the game mid-level is loaded again for the next input.
namespace {

// The sprites of the pieces and ships: every load makes new ones for what it reads, and the old
// ones wait for logics that go in the next frames. No frame runs here, so they are deleted by
// hand once the game is back; left to pile up, each input would end with more allocations than
// frees, and libFuzzer runs such an input again with a scan of the whole heap for leaks.
std::vector<CDynamic*> PieceAndShipSprites() {
  CDynamicMgr* mgr = g_ZanKel.m_pDynamicMgr;
  std::vector<CDynamic*> sprites;
  for (CDynamic* dynamic = mgr->GetFirst(); dynamic != nullptr; dynamic = mgr->GetNext()) {
    if (dynamic->m_nId == CPieceMgr::kSpriteId || dynamic->m_nId == CShipInst::kSpriteId) {
      sprites.push_back(dynamic);
    }
  }
  return sprites;
}

void PutGameBack(const std::vector<uint8_t>& game, PlayStateFields& fields) {
  const std::vector<CDynamic*> old = PieceAndShipSprites();
  if (g_PlaySaveBlock.Load(game.data(), game.data() + game.size(), &fields) == nullptr) {
    std::abort();
  }
  for (CDynamic* sprite : old) {
    g_ZanKel.m_pDynamicMgr->DeleteDynamic(sprite);
  }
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
