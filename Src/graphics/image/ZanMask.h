#pragma once

#include <cstdint>

#include "graphics/image/ZanRect.h"

class CZanImageBase;

// Free functions over 8-bit images (masks: coverage or intensity 0 to 255). Each answers true
// when it did its work; images it locks are unlocked again before it returns. Every image must
// have pixels of positive size, and 8 or 32 bits as named.

// The 256-entry table for gamma (held to 0.1..5): entry i = 255 * (i / 255)^(1 / gamma),
// truncated, with 0 and 255 fixed. Rebuilt only when the gamma changes.
const uint8_t* ZanGammaTable(double gamma);
void ZanGammaTableBuild(uint8_t* table, double gamma);

bool ZanMaskClear(CZanImageBase* mask);
// Each byte becomes 2 * value / divisor, held to 0..255. A divisor of 0 fails.
bool ZanMaskScale(CZanImageBase* mask, int32_t divisor);
// The whole source onto a destination of its size.
bool ZanMaskCopy(CZanImageBase* dst, CZanImageBase* src);
// dst = max(dst, src) with the source at dstRect's top-left (null: the whole destination); the
// clipped rectangle must have the source's size, so a placement reaching outside fails.
bool ZanMaskMaxInto(CZanImageBase* dst, CZanImageBase* src, const ZanRect* dstRect);
// Each source byte fills an sx x sy block of a destination exactly that many times larger.
bool ZanMaskUpscale(CZanImageBase* dst, CZanImageBase* src, int32_t sx, int32_t sy);
// Each destination byte = table[mean of its sx x sy source block], table of the gamma.
bool ZanMaskDownscale(CZanImageBase* dst, CZanImageBase* src, int32_t sx, int32_t sy,
                      double gamma);
// From a 32-bit source of the mask's size: (R + G + B) / 3, times alpha / 255 when useAlpha.
bool ZanMaskFromImage(CZanImageBase* mask, CZanImageBase* src, bool useAlpha);
// 255 where the source pixel differs from key (all 32 bits when compareAlpha, else the colour),
// 0 where it equals it.
bool ZanMaskFromKey(CZanImageBase* mask, CZanImageBase* src, uint32_t key, bool compareAlpha);

// Paints colour's red, green and blue into the 32-bit destination where the mask is not 0,
// weighted by the mask; the destination keeps its alpha. Rectangles null for whole, of equal
// clipped size.
bool ZanMaskPaintOver(uint32_t color, CZanImageBase* mask, CZanImageBase* dst,
                      const ZanRect* maskRect, const ZanRect* dstRect);
// Writes colour scaled by the mask: replace writes all four bytes; keepAlpha keeps the
// destination's alpha; neither writes the colour's alpha (0xff for opaque white).
bool ZanMaskColorize(uint32_t color, CZanImageBase* mask, CZanImageBase* dst, bool replace,
                     bool keepAlpha, const ZanRect* maskRect, const ZanRect* dstRect);
