#pragma once

#include <cstdint>

#include "graphics/text/ZanTextRenderParams.h"

// One target pixel 0xAARRGGBB after compositing the text, shadow and outline mask bytes t, s
// and o over it by the block's mode (1 to 5). Integer steps truncate exactly as grouped.
uint32_t ZanTextCompositePixel(const ZanTextRenderParams& params, uint32_t dst, uint32_t t,
                               uint32_t s, uint32_t o);

// Whether the composite leaves the pixel as it is: in the plain mode where no layer covers it,
// as most of a line's pixels between and around its glyphs are. Cheap, so a compositing loop
// asks it first.
inline bool ZanTextCompositeKeeps(const ZanTextRenderParams& params, uint32_t t, uint32_t s,
                                  uint32_t o) {
  return params.m_nMode == ZanTextRenderParams::kModeNormal && (t | s | o) == 0;
}
