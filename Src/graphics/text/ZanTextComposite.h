#pragma once

#include <cstdint>

struct ZanTextRenderParams;

// One target pixel 0xAARRGGBB after compositing the text, shadow and outline mask bytes t, s
// and o over it by the block's mode (1 to 5). Integer steps truncate exactly as grouped.
uint32_t ZanTextCompositePixel(const ZanTextRenderParams& params, uint32_t dst, uint32_t t,
                               uint32_t s, uint32_t o);
