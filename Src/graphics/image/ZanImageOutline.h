#pragma once

#include <cstdint>

#include "graphics/image/ZanRect.h"

class CZanImageBase;

// Surrounds the shape of the 32-bit source with a soft border of colour about width pixels wide
// in the destination, then puts the picture back on top unless noRedraw. The shape is every
// pixel not of the key colour when alphaMode is 0 (painted over the destination), else the
// source's brightness times alpha, doubled (written as colour scaled by the mask). Worked at
// factor times the size and averaged back through gamma; rect (null: whole) applies to mask and
// destination alike. Widths below 0.01, factors below 1 and sizes past the picture cap fail
// before the destination changes; after that the steps run as far as they can.
bool ZanImageOutline(CZanImageBase* dst, CZanImageBase* src, uint32_t color, uint32_t key,
                     int32_t alphaMode, int32_t factor, bool noRedraw, const ZanRect* rect,
                     double width, double gamma);
