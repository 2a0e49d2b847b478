#pragma once

#include <cstdint>
#include <vector>

#include "RezFixtures.h"

// The colour every frame of the scores art is filled with.
inline constexpr uint32_t kScoresArtColour = 0xFF24406A;

// The scores screen's art for the headless shell: the four boards (canvas, picture and title
// frames at the game's sizes), the three buttons' four frames, and the screen's background at
// the size asked (the archive's folders stand for the '_' of the set names).
std::vector<rezfix::Item> ScoresArt(uint32_t screenWidth, uint32_t screenHeight);
