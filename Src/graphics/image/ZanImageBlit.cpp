/*
 * Opens two 32-bit images, pairs up their pixels and runs a small operation on each pair. The
 * rectangle and whole-image functions supply the operation as a lambda that gets the source pixel
 * by value and the destination pixel by reference; Blit or BlitWhole opens both images and
 * ZanForEachPlaced walks the rows. The access objects unlock on return, also when a check fails.
 * Single-pixel access takes no lock itself and depends on the caller's Lock().
 */
#include <algorithm>

#include "graphics/image/ZanImageOps.h"
#include "graphics/image/ZanImagePlacement.h"
#include "graphics/image/ZanImageRGBA32Base.h"

namespace {

uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xff; }

// op over the placed pixel pairs of two 32-bit images.
template <class Op>
bool Blit(CZanImageBase* dst, CZanImageBase* src, const ZanRect* srcRect, const ZanRect* dstRect,
          Op op) {
  const CZanPixels32 d(dst);
  const CZanPixels32 s(src);
  return d.Ok() && s.Ok() && ZanForEachPlaced(d, s, srcRect, dstRect, op);
}

// Whole images: the sizes must be equal.
template <class Op>
bool BlitWhole(CZanImageBase* dst, CZanImageBase* src, Op op) {
  const CZanPixels32 d(dst);
  const CZanPixels32 s(src);
  // Only the sizes must match; the pitches may differ, because each row is located through its own
  // image's pitch.
  return d.Ok() && s.Ok() && d.SameSize(s) && ZanForEachPlaced(d, s, nullptr, nullptr, op);
}

}  // namespace

void ZanImageSetPixel(CZanImageRGBA32Base* image, int32_t x, int32_t y, uint32_t argb) {
  if (image != nullptr && image->m_pLockedBits != nullptr && x >= 0 && y >= 0 &&
      x < image->GetWidth() && y < image->GetHeight()) {
    // The row offset is worked in 64 bits, since y times pitch could overflow 32.
    image->m_pLockedBits[int64_t{y} * image->GetPitch() + x] = argb;
  }
}

uint32_t ZanImageGetPixel(CZanImageRGBA32Base* image, int32_t x, int32_t y) {
  if (image != nullptr && image->m_pLockedBits != nullptr && x >= 0 && y >= 0 &&
      x < image->GetWidth() && y < image->GetHeight()) {
    return image->m_pLockedBits[int64_t{y} * image->GetPitch() + x];
  }
  return 0;
}

bool ZanImageCopy(CZanImageBase* dst, CZanImageBase* src) {
  return BlitWhole(dst, src, [](uint32_t s, uint32_t& d) { d = s; });
}

bool ZanImageCopyKeyed(CZanImageBase* dst, CZanImageBase* src, uint32_t key,
                       const ZanRect* srcRect, const ZanRect* dstRect) {
  // The key's top byte is dropped, so 0xFFFF00FF and 0x00FF00FF select the same colour.
  const uint32_t colour = key & 0x00ffffffu;
  return Blit(dst, src, srcRect, dstRect, [colour](uint32_t s, uint32_t& d) {
    if ((s & 0x00ffffffu) != colour) {
      d = s;
    }
  });
}

bool ZanImageAlphaMax(CZanImageBase* dst, CZanImageBase* src, const ZanRect* srcRect,
                      const ZanRect* dstRect) {
  return Blit(dst, src, srcRect, dstRect, [](uint32_t s, uint32_t& d) {
    if ((s >> 24) > (d >> 24)) {
      d = (s & 0xff000000u) | (d & 0x00ffffffu);
    }
  });
}

bool ZanImageAlphaBlend(CZanImageBase* dst, CZanImageBase* src, const ZanRect* srcRect,
                        const ZanRect* dstRect) {
  return Blit(dst, src, srcRect, dstRect, [](uint32_t s, uint32_t& d) {
    const uint32_t a = s >> 24;
    uint32_t out = d & 0xff000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
      // Source 200 at alpha 128 over 100 gives (200 * 128 + 100 * 127) / 255 = 150. The weights
      // add up to 255, so a channel cannot spill into the next.
      out |= ((Channel(s, shift) * a + Channel(d, shift) * (255 - a)) / 255) << shift;
    }
    d = out;
  });
}

namespace {

// How near a channel comes to the colour's: 255 at or past it.
uint32_t Nearness(uint32_t source, uint32_t component, bool black) {
  // A component of 0 cannot be divided by: it counts as fully reached, except for a black pixel,
  // which would otherwise gain alpha from it.
  if (component == 0) {
    return black ? 0 : 255;
  }
  return std::min<uint32_t>(255, source * 255 / component);
}

uint32_t AlphaFor(uint32_t pixel, uint32_t color, uint32_t opacity) {
  const uint32_t r = Channel(pixel, 16), g = Channel(pixel, 8), b = Channel(pixel, 0);
  // White at full opacity is plain brightness; the general path gives the same number with more
  // divisions.
  if (opacity == 255 && (color & 0x00ffffffu) == 0x00ffffffu) {
    return (r + g + b) / 3;
  }
  const bool black = (pixel & 0x00ffffffu) == 0;
  const uint32_t v = Nearness(r, Channel(color, 16), black) +
                     Nearness(g, Channel(color, 8), black) + Nearness(b, Channel(color, 0), black);
  // For colour 0xFF0000 and pixel 0x800000 the nearnesses are 128, 255 and 255, so v / 3 is 212;
  // opacity 128 then gives 106.
  return std::min<uint32_t>(255, opacity * (v / 3) / 255);
}

}  // namespace

bool ZanImageAlphaFromColor(uint32_t color, CZanImageBase* dst, CZanImageBase* src,
                            int32_t opacity, const ZanRect* srcRect, const ZanRect* dstRect) {
  const auto o = uint32_t(std::clamp(opacity, 0, 255));
  // With the destination as its own source this still works over equal rectangles, since each
  // pixel is read before it is overwritten.
  return Blit(
      dst, src != nullptr ? src : dst, srcRect, dstRect,
      [color, o](uint32_t s, uint32_t& d) { d = AlphaFor(s, color, o) << 24 | (s & 0x00ffffffu); });
}
