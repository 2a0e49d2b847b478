#pragma once

#include <cstdint>

class CZanImageBase;

// Grows the 8-bit source's shape by a soft border about width pixels wide into the destination
// (same size): worked at factor times the size, a disc stamped along the shape's edge ring (or,
// with dilate, its 5 x 5 maximum), averaged back through gamma 2; the source's own shape keeps
// full strength. Widths below 0.01, factors below 1 and sizes past the picture cap fail before
// the destination changes.
bool ZanMaskOutline(CZanImageBase* dst, CZanImageBase* src, double width, int32_t factor,
                    bool dilate);
