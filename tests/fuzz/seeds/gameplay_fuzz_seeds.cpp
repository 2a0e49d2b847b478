// Writes the seed files of the ship, ship-record, piece, powerup, belt, colour, grabber and
// play-save fuzz targets from a game mid-level built with the project's fixtures (the play-save
// stream whole and cut inside the ship section, so inputs reach every section and its refusals):
//   build/test/gameplay_fuzz_seeds tests/fuzz/corpus
#include <cstdio>
#include <string>
#include <vector>

#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/belt/PieceColors.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/piece/PieceMgr.h"
#include "gameplay/powerup/PowerupMgr.h"
#include "gameplay/ship/ShipInst.h"
#include "support/PlaySaveGame.h"

namespace {

// Turns live manager state into seed files: Saved runs a section's Save into a scratch buffer and
// WriteSeed puts the resulting bytes on disk. The main function first builds the game, then saves
// the ship, piece and powerup sections, and last calls WriteBeltSeeds, which changes the belt and
// the hand before saving them. The managers are globals, so the order of these steps decides what
// each seed holds. The target subfolders must already exist, because fopen does not create them.
bool WriteSeed(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  const bool written =
      file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // A short write still leaves an open file to close, while a failed open leaves null, which
  // fclose must not get.
  if (file != nullptr) {
    std::fclose(file);
  }
  return written;
}

// Save is called with the start and end of the buffer and returns the position after its last
// byte, or null on refusal. The vector is then cut to that length: an end 300 bytes past the start
// gives 300 bytes, and null gives an empty vector.
template <class Save>
std::vector<uint8_t> Saved(Save save) {
  std::vector<uint8_t> bytes(1 << 16);
  uint8_t* end = save(bytes.data(), bytes.data() + bytes.size());
  bytes.resize(end != nullptr ? static_cast<size_t>(end - bytes.data()) : 0);
  return bytes;
}

// Three pieces on the belt (1003 to 1005), the first of them then taken into the hand.
bool WriteBeltSeeds(const std::string& base) {
  g_PieceColors.Choose();
  for (int32_t i = 0; i < 3; ++i) {
    g_PieceBeltMgr.SpawnPiece();
  }
  g_PieceBeltMgr.SpeedUp();
  // The spawns must come first, since front() needs a belt that is not empty. All three sections
  // below are saved after this pickup and so describe the same moment.
  g_PieceGrabber.PickUp(g_PieceBeltMgr.GetEntries().front().m_pPiece);
  return WriteSeed(base + "/beltsection_fuzz/belt.bin",
                   Saved([](uint8_t* p, uint8_t* e) { return g_PieceBeltMgr.Save(p, e); })) &&
         WriteSeed(base + "/colourssection_fuzz/colours.bin",
                   Saved([](uint8_t* p, uint8_t* e) { return g_PieceColors.Save(p, e); })) &&
         WriteSeed(base + "/grabbersection_fuzz/grabber.bin",
                   Saved([](uint8_t* p, uint8_t* e) { return g_PieceGrabber.Save(p, e); }));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  const std::vector<uint8_t> game = SavePlaySaveGame();
  // Multiplying before dividing keeps the fraction in whole numbers: 1600 bytes are cut to 1500,
  // and 100 to 93.
  const std::vector<uint8_t> cut(game.begin(),
                                 game.begin() + static_cast<std::ptrdiff_t>(game.size() * 15 / 16));
  CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  g_PowerupMgr.Init();
  // The stream in game is already a finished copy, so these powerup values reach powerups.bin but
  // not the play-save seeds.
  g_PowerupMgr.GetPowerup(CPowerup::kTime)->m_nCount = 3;
  g_PowerupMgr.GetPowerup(CPowerup::kProfit)->m_nRemaining = 12000;
  const std::string base = argv[1];
  // The chain stops at the first failure. WriteBeltSeeds stays last because it spawns and picks up
  // pieces, which must not happen before the piece section is saved.
  const bool ok =
      WriteSeed(base + "/shipsection_fuzz/game.bin",
                Saved([](uint8_t* p, uint8_t* e) { return g_ShipMgr.Save(p, e); })) &&
      WriteSeed(base + "/shipinst_fuzz/docked.bin",
                Saved([ship](uint8_t* p, uint8_t* e) { return ship->Save(p, e); })) &&
      WriteSeed(base + "/piecesection_fuzz/pieces.bin",
                Saved([](uint8_t* p, uint8_t* e) { return g_PieceMgr.Save(p, e); })) &&
      !game.empty() && WriteSeed(base + "/playsave_fuzz/game.bin", game) &&
      WriteSeed(base + "/playsave_fuzz/cut.bin", cut) &&
      WriteSeed(base + "/powerupsection_fuzz/powerups.bin",
                Saved([](uint8_t* p, uint8_t* e) { return g_PowerupMgr.Save(p, e); })) &&
      WriteBeltSeeds(base);
  if (!ok) {
    std::fprintf(stderr, "cannot write the seeds below %s\n", argv[1]);
  }
  return ok ? 0 : 1;
}
