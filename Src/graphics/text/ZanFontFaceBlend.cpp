/*
 * Draws one glyph's coverage into a picture, an image or a texture. Each method checks its target,
 * then gives ZanForEachGlyphPixel the clip, the target's size and a function that writes one pixel
 * at strength v. Image and texture pixels are opened before that and must be unlocked on each way
 * out.
 */
#include "graphics/image/ZanImageBase.h"
#include "graphics/picture/ZanPicture.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexLock.h"
#include "graphics/text/ZanFontFace.h"
#include "graphics/text/ZanGlyphPixels.h"

void ZanFontFace::BlendIntoPicture(CZanPicture* picture, const ZanGlyphBitmap& glyph,
                                   uint32_t opacity, uint32_t lineFlags, const ZanTextClip& clip,
                                   uint32_t colour) const {
  if (!picture->IsValid()) {
    return;
  }
  // Red is the lowest byte: 0x102030 gives r 0x30, g 0x20 and b 0x10.
  const uint32_t r = colour & 0xff;
  const uint32_t g = (colour >> 8) & 0xff;
  const uint32_t b = (colour >> 16) & 0xff;
  const int64_t height = picture->GetHeight();
  // Both parts are rounded down, so the sum is at most 254 and fits the byte: old 100, wanted 200
  // and v 128 give 49 + 100 = 149.
  const auto mix = [](uint32_t old, uint32_t wanted, uint32_t v) {
    return static_cast<uint8_t>(old * (255 - v) / 256 + wanted * v / 256);
  };
  ZanForEachGlyphPixel(*this, glyph, opacity, lineFlags, clip, picture->GetWidth(), height,
                       [&](int32_t x, int32_t y, uint32_t v) {
                         // Glyph rows count from the top, the picture's from the bottom: at height
                         // 100, y 0 is row 99.
                         const auto row = static_cast<int32_t>(height - 1 - y);
                         ZanRgbQuad pixel = picture->GetPixelColor(x, row, true);
                         pixel.rgbRed = mix(pixel.rgbRed, r, v);
                         pixel.rgbGreen = mix(pixel.rgbGreen, g, v);
                         pixel.rgbBlue = mix(pixel.rgbBlue, b, v);
                         picture->SetPixelColor(x, row, pixel, false);
                       });
}

// 8-bit images take the strength itself (masks of coverage); 32-bit ones blend the colour.
void ZanFontFace::BlendIntoImage(CZanImageBase* image, const ZanGlyphBitmap& glyph,
                                 uint32_t opacity, uint32_t lineFlags, const ZanTextClip& clip,
                                 uint32_t colour) const {
  if (!image->IsValid()) {
    return;
  }
  const int32_t bpp = image->GetBitsPerPixel();
  // Other depths leave before GetBits, so they have nothing to unlock.
  if (bpp != 8 && bpp != 32) {
    return;
  }
  void* bits = image->GetBits();
  if (bits == nullptr) {
    image->Unlock();
    return;
  }
  const int32_t pitch = image->GetPitch();
  const int32_t width = image->GetWidth();
  const int32_t height = image->GetHeight();
  if (pitch > 0 && width > 0 && height > 0 && glyph.rows > 0) {
    // The index counts array elements, bytes or words: with pitch 100, at(2, 3) is 302. The cast
    // comes first so that the product is made in size_t.
    const auto at = [pitch](int32_t x, int32_t y) { return static_cast<size_t>(y) * pitch + x; };
    if (bpp == 8) {
      auto* bytes = static_cast<uint8_t*>(bits);
      // The strength replaces the old byte, so where glyphs overlap the later one wins.
      ZanForEachGlyphPixel(
          *this, glyph, opacity, lineFlags, clip, width, height,
          [&](int32_t x, int32_t y, uint32_t v) { bytes[at(x, y)] = static_cast<uint8_t>(v); });
    } else {
      auto* words = static_cast<uint32_t*>(bits);
      ZanForEachGlyphPixel(*this, glyph, opacity, lineFlags, clip, width, height,
                           [&](int32_t x, int32_t y, uint32_t v) {
                             uint32_t& p = words[at(x, y)];
                             p = ZanBlendGlyphPixel(p, colour, v);
                           });
    }
  }
  image->Unlock();
}

void ZanFontFace::BlendIntoTexture(CZanTex* texture, const ZanGlyphBitmap& glyph, uint32_t opacity,
                                   uint32_t lineFlags, const ZanTextClip& clip,
                                   uint32_t colour) const {
  if (!texture->Exists()) {
    return;
  }
  CZanTexLock lock;
  // Read and write, because blending needs the old pixel. The null rectangle locks the whole
  // texture, so x and y are texture coordinates.
  if (!texture->LockRect(&lock, CZanTexLock::kModeReadWrite, nullptr)) {
    return;
  }
  const int32_t width = texture->GetXSizeInt();
  const int32_t height = texture->GetYSizeInt();
  // The division refuses a pitch smaller than one 32-bit pixel, negative ones included.
  if (lock.m_pBits != nullptr && lock.m_nPitch / 4 > 0 && width > 0 && height > 0) {
    ZanForEachGlyphPixel(*this, glyph, opacity, lineFlags, clip, width, height,
                         [&](int32_t x, int32_t y, uint32_t v) {
                           uint32_t& p = lock.Row(y)[x];
                           p = ZanBlendGlyphPixel(p, colour, v);
                         });
  }
  // Reached also when the drawing above was skipped, so a successful lock is closed here.
  texture->UnlockRect(&lock);
}
