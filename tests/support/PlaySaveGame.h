#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/save/PlayStateFields.h"

// The pieces of a game mid-level, over a ship archive and a sprite root already open: a docked
// ship holding two pieces with two ships in the cache, the level's colours, two pieces on the
// belt and a third in the hand, and play globals and fields unlike their defaults (level 5,
// sub-state Play, music track 3, score, tokens and statistics).
void BuildMidLevelShips();
void SetMidLevelPlayState(PlayStateFields* fields);

// A game mid-level for the play-save fuzz target, its seeds and the save benchmark: the gameplay
// fuzz world with a docked ship holding two pieces and two ships in the cache, doubles bound to
// every section without an owner, and play globals and fields unlike their defaults. Built once.
PlayStateFields& OpenPlaySaveGame();
// The game's stream as the block saves it; empty when the save fails.
std::vector<uint8_t> SavePlaySaveGame();

// The sprites of the pieces and ships. Every load of a saved game makes new ones for what it
// reads and leaves the old ones to logics of the frames after, which never delete a ship's whose
// id the load gave again; targets that load input after input delete the old ones by hand once
// the load is done. Left to pile up they slow every frame and every image set's release (which
// scans every sprite), and each input ends with more allocations than frees, which libFuzzer
// answers by running it again with a scan of the whole heap for leaks.
// Sprites are kept by their serials: the load may delete some of them itself.
std::vector<uint32_t> PieceAndShipSprites();
void DeleteDynamics(const std::vector<uint32_t>& serials);
// The same for the play-save game (OpenPlaySaveGame), without a list taken before: the sprites of
// the pieces and ships made before the last read of a saved game began go, which are those of
// the games it replaced and, when a read was refused and the game put back, those of the refused
// read's part. Every read starts with the level's section, which notes the next sprite serial.
void DeleteSpritesBeforeLastRead();
