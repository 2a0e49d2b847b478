#pragma once

#include <cstdint>

class CZanGui;

// Moves a screen's control sideways after a display change: the control keeps its y, is
// refreshed and its sprite placed at once. Nothing for an unknown id.
void MoveCtrlX(CZanGui& gui, int32_t id, int32_t x);
// Moves the sprite with the id (the first found) to the x; nothing while none exists.
void MoveSpriteX(int32_t id, int32_t x);
// The hint arrow's sprite id.
inline constexpr int32_t kHintArrowId = 1306;
// The hint arrow (sprite kHintArrowId) a screen spawns once per program run, pointing down at (x,
// y) for 20 s, when the screen has been up for more than 20 s and no such arrow exists; shown
// records it. Under the play screen's layers while play is running.
void SpawnHintArrowOnce(int32_t screenTimeMs, bool* shown, int32_t x, int32_t y);
// Frame 1 of the image set as a fixed tile centred on the 1024x768 work area, drawn into both
// background pages; the caller draws anything over it and paints the frame.
void DrawTileBackground(const char* imageSet);
