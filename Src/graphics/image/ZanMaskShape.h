#pragma once

#include <cstdint>

class CZanImageBase;

// Shape tools over 8-bit masks, for the outline effects.

// Every 0 byte of the source with a non-zero neighbour (of eight, inside the image) sets the
// destination byte there to 255; others are left. Same size, at least 3 x 3.
bool ZanMaskEdgeRing(CZanImageBase* dst, CZanImageBase* src);
// The destination (given the source's size when it has no pixels) takes the largest byte of the
// 5 x 5 neighbourhood for the centres of columns 2 to width - 4 and rows 2 to height - 4; the
// rest is left. Nothing is written below 6 x 6.
bool ZanMaskMax5x5(CZanImageBase* src, CZanImageBase* dst);
// An anti-aliased filled disc of the radius, centred in the kernel, drawn at the kernel's
// oversampling and averaged down. Nothing for a radius of 0 or less.
bool ZanMaskMakeDisc(CZanImageBase* kernel, double radius);
// The kernel stamped (by maximum) into the accumulator, centred on every non-zero seed byte;
// placements reaching outside are skipped. Seeds and accumulator agree in size and pitch.
bool ZanMaskStampMax(CZanImageBase* seeds, CZanImageBase* acc, CZanImageBase* kernel);
