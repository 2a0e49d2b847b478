/*
 * Script commands that create and write the canvas's alpha plane, and one that shifts a rectangle
 * of pixels together with their alpha. The commands that write mask values refuse a canvas without
 * an alpha plane, so a script has to create it beforehand. They walk their rectangle with
 * ZnmForScriptRect, whose callback gets the pixel, its column and its stored row; ZnmAlpha takes
 * that same column and row.
 */
#include "graphics/znm/ZanZnm.h"
#include "graphics/znm/ZnmCanvas.h"

namespace {

int64_t Clamp255(int64_t v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// (c * mul + add) / div in 64 bits: neither the product nor INT_MIN / -1 can overflow there.
int64_t Term(uint8_t c, int32_t mul, int32_t add, int32_t div) {
  return (int64_t{c} * mul + add) / div;
}

}  // namespace

namespace ZanZnm {

// An existing mask counts as success and is left as it is, so repeating the command does not reset
// its values.
bool CmdCreateMask(CZanRez*, CZanPicture* canvas, const char*, size_t, const ZnmContext&) {
  return canvas->AlphaIsValid() || canvas->AlphaCreate();
}

bool CmdFillMask(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&) {
  uint8_t alpha = 0;
  ZnmRect r;
  if (!ReadByte(line, &pos, &alpha) || !canvas->AlphaIsValid()) {
    return false;
  }
  ZnmReadRectOr(line, &pos, *canvas, &r);
  ZnmForScriptRect(*canvas, r,
                   [&](uint8_t*, int32_t x, int32_t row) { *ZnmAlpha(*canvas, x, row) = alpha; });
  return true;
}

bool CmdSetMaskIfColor(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                       const ZnmContext&) {
  uint8_t alpha = 0;
  ZnmRgb low;
  ZnmRect r;
  if (!ReadByte(line, &pos, &alpha) || !ZnmReadRgb(line, &pos, &low) || !canvas->AlphaIsValid()) {
    return false;
  }
  // Presetting high to low makes a line with a single colour match exactly that colour.
  ZnmRgb high = low;
  ZnmReadRgb(line, &pos, &high);
  ZnmReadRectOr(line, &pos, *canvas, &r);
  ZnmForScriptRect(*canvas, r, [&](uint8_t* px, int32_t x, int32_t row) {
    if (ZnmInRange(ZnmGet(px), low, high)) {
      *ZnmAlpha(*canvas, x, row) = alpha;
    }
  });
  return true;
}

bool CmdComputeMaskFromColor(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                             const ZnmContext&) {
  // mul red, green, blue; add red, green, blue; div red, green, blue.
  int32_t v[9] = {};
  for (int32_t& n : v) {
    if (!ReadInt(line, &pos, &n)) {
      return false;
    }
  }
  ZnmRgb low;
  // The three divisors are tested before the walk, because Term divides by them for each matching
  // pixel.
  if (!ZnmReadRgb(line, &pos, &low) || v[6] == 0 || v[7] == 0 || v[8] == 0 ||
      !canvas->AlphaIsValid()) {
    return false;
  }
  ZnmRgb high = low;
  ZnmRect r;
  ZnmReadRgb(line, &pos, &high);
  ZnmReadRectOr(line, &pos, *canvas, &r);
  ZnmForScriptRect(*canvas, r, [&](uint8_t* px, int32_t x, int32_t row) {
    const ZnmRgb c = ZnmGet(px);
    if (ZnmInRange(c, low, high)) {
      // The three terms are averaged and then clamped to a byte. With all mul and div at 1 and add
      // at 0, the colour 200, 100, 50 gives 350 / 3 = 116. To copy red into the mask, mul has to
      // be 3, 0, 0, since the sum is divided by 3.
      const int64_t sum =
          Term(c.r, v[0], v[3], v[6]) + Term(c.g, v[1], v[4], v[7]) + Term(c.b, v[2], v[5], v[8]);
      *ZnmAlpha(*canvas, x, row) = static_cast<uint8_t>(Clamp255(sum / 3));
    }
  });
  return true;
}

// Moves the rectangle by dx, dy in script coordinates. A pixel pushed off one edge is not drawn;
// its position wrapped to the opposite edge marks a place to fill. On a canvas 100 wide with dx
// 10, column 95 lands on 105 and wraps to 5, so a full-width move fills columns 0 to 9, which no
// moved pixel reaches.
bool CmdTranslate(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&) {
  int32_t dx = 0;
  int32_t dy = 0;
  if (!ReadInt(line, &pos, &dx) || !ReadInt(line, &pos, &dy)) {
    return false;
  }
  ZnmRect r;
  ZnmRgb fill;
  int32_t fillAlpha = 0;
  ZnmReadRectOr(line, &pos, *canvas, &r);
  const bool hasFill = ZnmReadRgb(line, &pos, &fill);
  const bool hasFillAlpha = ReadInt(line, &pos, &fillAlpha);
  // Pixels are read from this copy, because source and target overlap and the canvas is
  // overwritten during the walk.
  CZanPicture copy;
  if (r.IsEmpty() || !copy.Copy(*canvas)) {
    return false;
  }
  const int64_t w = ZnmWidth(*canvas);
  const int64_t h = ZnmHeight(*canvas);
  const bool alpha = canvas->AlphaIsValid();
  ZnmForScriptRect(*canvas, r, [&](uint8_t*, int32_t x, int32_t row) {
    int64_t tx = x + int64_t{dx};
    int64_t ty = ZnmScriptRow(*canvas, row) + int64_t{dy};
    if (tx >= 0 && tx < w && ty >= 0 && ty < h) {
      // Script rows and stored rows run in opposite directions, so the target row is turned back
      // before it is used.
      const auto trow = static_cast<int32_t>(h - 1 - ty);
      const auto tcol = static_cast<int32_t>(tx);
      ZnmPut(ZnmPixel(*canvas, tcol, trow), ZnmGet(ZnmPixel(copy, x, row)));
      if (alpha) {
        *ZnmAlpha(*canvas, tcol, trow) = *ZnmAlpha(copy, x, row);
      }
      return;
    }
    // One wrap is made at most. With width 100 and dx 250, column 0 goes to 250 and then 150,
    // still outside, and is skipped below.
    tx += tx >= w ? -w : (tx < 0 ? w : 0);
    ty += ty >= h ? -h : (ty < 0 ? h : 0);
    if (tx < 0 || tx >= w || ty < 0 || ty >= h) {
      return;
    }
    const auto trow = static_cast<int32_t>(h - 1 - ty);
    const auto tcol = static_cast<int32_t>(tx);
    // Fill colour and fill alpha are independent; without them the vacated places keep their old
    // content.
    if (hasFill) {
      ZnmPut(ZnmPixel(*canvas, tcol, trow), fill);
    }
    if (hasFillAlpha && alpha) {
      *ZnmAlpha(*canvas, tcol, trow) = static_cast<uint8_t>(fillAlpha & 0xFF);
    }
  });
  return true;
}

}  // namespace ZanZnm
