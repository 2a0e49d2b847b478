#pragma once

#include <cstdint>

class CSprite;

// The follower sprites layout items keep by brand serial (0 = none).
CSprite* FindFollower(uint32_t serial);
uint32_t SerialOf(const CSprite* sprite);
void SetSpriteHidden(CSprite* sprite, bool hidden);
// The follower's offset from its item's anchor.
void SetFollowerOffset(CSprite* sprite, int32_t x, int32_t y);
// The next frame of the sprite's set, the first after the last.
void AdvanceFrameWrapping(CSprite* sprite);
