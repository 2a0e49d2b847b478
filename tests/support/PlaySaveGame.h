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
// MarkSavedGameReads has every read of a saved game note the next sprite serial as it starts
// (in the level's section, the first; once is enough). DeleteReplacedSprites then removes
// the piece and ship sprites made before the last read began: those of the games it replaced and,
// when a read was refused and the block put the game back, those of the refused read's part. It
// also removes the sprites marked for deletion (the doors' of each read), which the next frame's
// pass would: loads here may follow each other without a frame. A read that leaves the pieces
// and ships as they were (piecesAndShipsRead false) removes only those.
void MarkSavedGameReads();
void DeleteReplacedSprites(bool piecesAndShipsRead = true);
