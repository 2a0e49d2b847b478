/*
 * Carries out the script commands that recolour pixels or move them about within the canvas. Each
 * command reads its required arguments first and returns false before changing a pixel when one is
 * missing. Rectangles count rows from the top while pixels are stored from the bottom, so commands
 * either convert with ZnmScriptRow or leave that to ZnmForScriptRect. The two reading helpers at
 * the top also serve the drawing commands.
 */
#include <utility>

#include "graphics/znm/ZanZnm.h"
#include "graphics/znm/ZnmCanvas.h"

bool ZnmReadRectOr(const char* line, size_t* pos, const CZanPicture& p, ZnmRect* rect) {
  *rect = ZnmWhole(p);
  // Reading goes into a separate rectangle, so a failed read leaves the whole picture in rect.
  // Callers with an optional rectangle can therefore ignore the result.
  ZnmRect read;
  if (!ZanZnm::ReadRect(line, pos, ZnmWidth(p) - 1, ZnmHeight(p) - 1, &read.x1, &read.y1, &read.x2,
                        &read.y2)) {
    return false;
  }
  *rect = read;
  return true;
}

bool ZnmReadRgb(const char* line, size_t* pos, ZnmRgb* c) {
  return ZanZnm::ReadRgbBytes(line, pos, &c->r, &c->g, &c->b);
}

namespace {

// Replaces old by replacement at (x, row) when it matches.
void SetIfMatch(CZanPicture& p, int32_t x, int32_t row, ZnmRgb old, ZnmRgb replacement) {
  uint8_t* px = ZnmPixel(p, x, row);
  if (ZnmGet(px) == old) {
    ZnmPut(px, replacement);
  }
}

void SwapColour(CZanPicture& p, int32_t xa, int32_t rowA, int32_t xb, int32_t rowB) {
  uint8_t* a = ZnmPixel(p, xa, rowA);
  uint8_t* b = ZnmPixel(p, xb, rowB);
  // Only the three colour bytes change places; the alpha rows are not touched.
  for (int i = 0; i < 3; ++i) {
    std::swap(a[i], b[i]);
  }
}

// One component of "recolorrange".
uint8_t MapComponent(uint8_t c, uint8_t newLow, uint8_t newHigh, uint8_t oldLow, uint8_t oldHigh) {
  // A range of one value would make the slope divide by zero.
  if (oldHigh == oldLow) {
    return newLow;
  }
  // The line through both ends maps oldLow to newLow and oldHigh to newHigh. With old 0..255 and
  // new 100..200 the slope is about 0.392 and the offset 100, so 128 gives 150.2, stored as 150. A
  // new range that runs downwards works too.
  const double slope = (double(newHigh) - newLow) / (double(oldHigh) - oldLow);
  const double offset = newLow - oldLow * slope;
  const double v = c * slope + offset;
  return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Every pixel that matches the first colour (or, without match, does not) takes the second.
bool SetWhere(CZanPicture* canvas, const char* line, size_t pos, bool match) {
  ZnmRgb first;
  ZnmRgb replacement;
  if (!ZnmReadRgb(line, &pos, &first) || !ZnmReadRgb(line, &pos, &replacement)) {
    return false;
  }
  ZnmForScriptRect(*canvas, ZnmWhole(*canvas), [&](uint8_t* px, int32_t, int32_t) {
    // Comparing the equality with match serves both commands: when match is false, exactly the
    // pixels that differ pass.
    if ((ZnmGet(px) == first) == match) {
      ZnmPut(px, replacement);
    }
  });
  return true;
}

}  // namespace

namespace ZanZnm {

bool CmdFill(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&) {
  ZnmRgb c;
  ZnmRect r;
  if (!ZnmReadRgb(line, &pos, &c)) {
    return false;
  }
  // The rectangle is optional; without one the whole canvas is filled.
  ZnmReadRectOr(line, &pos, *canvas, &r);
  ZnmForScriptRect(*canvas, r, [&](uint8_t* px, int32_t, int32_t) { ZnmPut(px, c); });
  return true;
}

bool CmdSetIfColorAndOnEdge(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                            const ZnmContext&) {
  ZnmRgb old;
  ZnmRgb replacement;
  if (!ZnmReadRgb(line, &pos, &old) || !ZnmReadRgb(line, &pos, &replacement)) {
    return false;
  }
  const int32_t w = ZnmWidth(*canvas);
  const int32_t h = ZnmHeight(*canvas);
  // The side columns include the corners, so the loop for the top and bottom rows leaves out the
  // first and last column. The size tests in the conditions keep an empty canvas from being
  // accessed at index -1.
  for (int32_t row = 0; row < h && w > 0; ++row) {
    SetIfMatch(*canvas, 0, row, old, replacement);
    SetIfMatch(*canvas, w - 1, row, old, replacement);
  }
  for (int32_t x = 1; x < w - 1 && h > 0; ++x) {
    SetIfMatch(*canvas, x, 0, old, replacement);
    SetIfMatch(*canvas, x, h - 1, old, replacement);
  }
  return true;
}

bool CmdSetIfColorAndNearColor(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                               const ZnmContext&) {
  ZnmRgb old;
  ZnmRgb near;
  ZnmRgb replacement;
  const int32_t w = ZnmWidth(*canvas);
  const int32_t h = ZnmHeight(*canvas);
  // The scan below visits inner pixels only, so that all eight neighbours exist. This takes at
  // least 3 by 3 pixels.
  if (w < 3 || h < 3 || !ZnmReadRgb(line, &pos, &old) || !ZnmReadRgb(line, &pos, &near) ||
      !ZnmReadRgb(line, &pos, &replacement)) {
    return false;
  }
  // Neighbours as (dx, rows up); a row up is the stored row above.
  static constexpr int32_t kNeighbours[8][2] = {{1, 0},  {1, 1},  {1, -1}, {-1, -1},
                                                {-1, 0}, {-1, 1}, {0, 1},  {0, -1}};
  for (int32_t row = 1; row < h - 1; ++row) {
    for (int32_t x = 1; x < w - 1; ++x) {
      if (ZnmGet(ZnmPixel(*canvas, x, row)) != near) {
        continue;
      }
      // Pixels change in place, so later steps of the scan see the new colours. Border pixels can
      // be replaced here but are not themselves tested for the near colour.
      for (const auto& n : kNeighbours) {
        SetIfMatch(*canvas, x + n[0], row + n[1], old, replacement);
      }
    }
  }
  return true;
}

bool CmdFlipInRegion(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                     const ZnmContext&) {
  ZnmRect r;
  // Unlike in the fill, the rectangle is required.
  if (!ZnmReadRectOr(line, &pos, *canvas, &r)) {
    return false;
  }
  // Rows are swapped from the outside in, and the middle row of an odd count stays. For rows 2 to
  // 6 these are 2 with 6 and 3 with 5, while 4 is left alone.
  for (int32_t top = r.y1, bottom = r.y2; top < bottom; ++top, --bottom) {
    for (int32_t x = r.x1; x <= r.x2; ++x) {
      SwapColour(*canvas, x, ZnmScriptRow(*canvas, top), x, ZnmScriptRow(*canvas, bottom));
    }
  }
  return true;
}

bool CmdMirrorInRegion(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                       const ZnmContext&) {
  ZnmRect r;
  if (!ZnmReadRectOr(line, &pos, *canvas, &r)) {
    return false;
  }
  for (int32_t y = r.y1; y <= r.y2; ++y) {
    const int32_t row = ZnmScriptRow(*canvas, y);
    // The same inward swap as in the flip, but along one row; an empty rectangle changes nothing.
    for (int32_t left = r.x1, right = r.x2; left < right; ++left, --right) {
      SwapColour(*canvas, left, row, right, row);
    }
  }
  return true;
}

bool CmdSetIfColor(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&) {
  return SetWhere(canvas, line, pos, true);
}

bool CmdSetIfNotColor(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                      const ZnmContext&) {
  return SetWhere(canvas, line, pos, false);
}

bool CmdRecolorRange(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                     const ZnmContext&) {
  ZnmRgb newLow;
  ZnmRgb newHigh;
  ZnmRgb oldLow{0, 0, 0};
  ZnmRgb oldHigh{255, 255, 255};
  ZnmRect r;
  if (!ZnmReadRgb(line, &pos, &newLow) || !ZnmReadRgb(line, &pos, &newHigh)) {
    return false;
  }
  // The old range and the rectangle are optional but read in this order, so a rectangle can only
  // follow both old colours. The old range starts out as 0..255 for each component.
  ZnmReadRgb(line, &pos, &oldLow);
  ZnmReadRgb(line, &pos, &oldHigh);
  ZnmReadRectOr(line, &pos, *canvas, &r);
  ZnmForScriptRect(*canvas, r, [&](uint8_t* px, int32_t, int32_t) {
    const ZnmRgb c = ZnmGet(px);
    // The whole colour must pass the range test before its components are mapped, each by its own
    // pair of ends.
    if (ZnmInRange(c, oldLow, oldHigh)) {
      ZnmPut(px, {MapComponent(c.r, newLow.r, newHigh.r, oldLow.r, oldHigh.r),
                  MapComponent(c.g, newLow.g, newHigh.g, oldLow.g, oldHigh.g),
                  MapComponent(c.b, newLow.b, newHigh.b, oldLow.b, oldHigh.b)});
    }
  });
  return true;
}

}  // namespace ZanZnm
