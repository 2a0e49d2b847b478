#pragma once

#include "graphics/image/ZanImageRGBA32Generic.h"
#include "graphics/znm/ZnmCanvas.h"

// How scratch rows meet canvas rows: the canvas's stored order (bottom first), or the script's.
enum class ZnmRows { Stored, TopFirst };

// Copies the rectangle (rows in the order given) between the canvas and a 32-bit scratch picture
// of its size: colour with the canvas alpha as alpha byte (255 without an alpha plane), and back
// again, alpha only into a canvas that has an alpha plane.
void ZnmToScratch(const CZanPicture& canvas, const ZnmRect& r, ZnmRows rows,
                  CZanImageRGBA32Generic* scratch);
void ZnmFromScratch(const CZanImageRGBA32Generic& scratch, const ZnmRect& r, ZnmRows rows,
                    CZanPicture* canvas);
