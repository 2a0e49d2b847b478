#pragma once

#include <cstdint>

class CSprite;

// The follower sprites layout items keep by brand serial (0 = none).
CSprite* FindFollower(uint32_t serial);
uint32_t SerialOf(const CSprite* sprite);
void SetSpriteHidden(CSprite* sprite, bool hidden);
