/*
 * Copies pixels between the canvas, with its separate alpha plane, and a packed 32-bit scratch
 * picture. Both directions map rows alike, so the same rectangle and row order bring each pixel
 * back to its place. Nothing is clipped here: the rectangle must lie inside both pictures.
 */
#include "graphics/znm/ZnmScratch.h"

namespace {

int32_t CanvasRow(const CZanPicture& canvas, int32_t row, ZnmRows rows) {
  return rows == ZnmRows::Stored ? row : ZnmScriptRow(canvas, row);
}

// The result indexes m_pBuffer directly, so the pitch counts pixels, not bytes.
size_t At(const CZanImageRGBA32Generic& scratch, int32_t x, int32_t row) {
  return size_t(row) * size_t(scratch.m_nPitch) + size_t(x);
}

}  // namespace

void ZnmToScratch(const CZanPicture& canvas, const ZnmRect& r, ZnmRows rows,
                  CZanImageRGBA32Generic* scratch) {
  const bool alpha = canvas.AlphaIsValid();
  for (int32_t row = r.y1; row <= r.y2; ++row) {
    const int32_t from = CanvasRow(canvas, row, rows);
    for (int32_t x = r.x1; x <= r.x2; ++x) {
      const ZnmRgb c = ZnmGet(ZnmPixel(canvas, x, from));
      const uint32_t a = alpha ? canvas.GetAlphaRow(uint32_t(from))[x] : 255u;
      // Alpha 255 with red 16, green 32 and blue 48 packs to 0xFF102030.
      scratch->m_pBuffer[At(*scratch, x, row)] =
          a << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
    }
  }
}

void ZnmFromScratch(const CZanImageRGBA32Generic& scratch, const ZnmRect& r, ZnmRows rows,
                    CZanPicture* canvas) {
  const bool alpha = canvas->AlphaIsValid();
  for (int32_t row = r.y1; row <= r.y2; ++row) {
    const int32_t to = CanvasRow(*canvas, row, rows);
    for (int32_t x = r.x1; x <= r.x2; ++x) {
      const uint32_t p = scratch.m_pBuffer[At(scratch, x, row)];
      ZnmPut(ZnmPixel(*canvas, x, to),
             {uint8_t(p >> 16 & 0xFF), uint8_t(p >> 8 & 0xFF), uint8_t(p & 0xFF)});
      if (alpha) {
        *ZnmAlpha(*canvas, x, to) = uint8_t(p >> 24);
      }
    }
  }
}
