#pragma once

#include <cstdint>

#include "graphics/image/ZanRect.h"

class CZanImageBase;
class CZanImageRGBA32Base;

// Software pixel work on 32-bit ARGB images (0xAARRGGBB). Every function answers true when it
// did its work and leaves each image it locked unlocked again. Each checks that its images have
// 32-bit pixels of positive width, height and pitch.
//
// Rectangles (null: the whole image) place a source rectangle, which must lie inside the source,
// at a destination rectangle held to the destination; the two must then agree in size, and
// each source pixel goes to the same offset inside the destination rectangle.
//
// Compositing rule for a source pixel of alpha sa over a destination pixel of alpha da: sa 0
// changes nothing; sa 255 or da 0 takes the source; otherwise w = sa + (255 - sa)(255 - da) / 255,
// each colour channel (w S + (255 - w) D) / 255 and alpha the larger of the two.

// Single pixels of an image locked with Lock(): outside or unlocked, nothing and 0.
void ZanImageSetPixel(CZanImageRGBA32Base* image, int32_t x, int32_t y, uint32_t argb);
uint32_t ZanImageGetPixel(CZanImageRGBA32Base* image, int32_t x, int32_t y);

uint32_t ZanCompositePixel(uint32_t src, uint32_t dst);

// Whole images of equal size.
bool ZanImageCopy(CZanImageBase* dst, CZanImageBase* src);
// Copies every source pixel whose colour (low 24 bits) differs from the key's.
bool ZanImageCopyKeyed(CZanImageBase* dst, CZanImageBase* src, uint32_t key,
                       const ZanRect* srcRect, const ZanRect* dstRect);
// Raises the destination's alpha to the source's where that is larger.
bool ZanImageAlphaMax(CZanImageBase* dst, CZanImageBase* src, const ZanRect* srcRect,
                      const ZanRect* dstRect);
// Blends the source colour in by its alpha; the destination keeps its alpha.
bool ZanImageAlphaBlend(CZanImageBase* dst, CZanImageBase* src, const ZanRect* srcRect,
                        const ZanRect* dstRect);
// Whole images of equal size, by the compositing rule.
bool ZanImageCompositeOver(CZanImageBase* dst, CZanImageBase* src);
// The source turned by the quarter turn of angle (degrees when the destination says so, else
// radians) and centred at (x, y), by the compositing rule.
bool ZanImageCompositeRotated(CZanImageBase* dst, CZanImageBase* src, int32_t x, int32_t y,
                              float angle);

// Recolouring towards (red, green, blue) in HSL space, then compositing. Modes: 1 multiply,
// 2 colour, 3 hue, 4 saturation, 5 lightness; any other passes the colour through HSL. A gamma
// of 0 means 1.
bool ZanImageRecolorOver(CZanImageBase* dst, CZanImageBase* src, int32_t red, int32_t green,
                         int32_t blue, int32_t mode, float gamma, float shift);
bool ZanImageRecolorRotated(CZanImageBase* dst, CZanImageBase* src, int32_t x, int32_t y,
                            int32_t red, int32_t green, int32_t blue, float angle, int32_t mode,
                            float gamma, float shift);

// Each destination pixel takes the source pixel's colour and an alpha of how near it is to
// colour (0xRRGGBB), scaled by opacity (held to 0..255). A null source is the destination.
bool ZanImageAlphaFromColor(uint32_t color, CZanImageBase* dst, CZanImageBase* src,
                            int32_t opacity, const ZanRect* srcRect, const ZanRect* dstRect);
