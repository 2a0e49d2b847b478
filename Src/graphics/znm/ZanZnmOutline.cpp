/*
 * Two script commands, an outline and a colour turned into transparency, that work on a 32-bit
 * scratch image instead of the canvas. Each copies its rectangle into the scratch image, runs the
 * image operation there with the same image as source and target, and copies the rectangle back.
 * The copy back is the last step, so when the operation fails the canvas keeps its colours. Both
 * copies have to use the same row order, here ZnmRows::Stored.
 */
#include <algorithm>

#include "graphics/image/ZanImageOps.h"
#include "graphics/image/ZanImageOutline.h"
#include "graphics/znm/ZanZnm.h"
#include "graphics/znm/ZnmScratch.h"

namespace {

// Packs red into the highest of three bytes: 255, 128, 0 becomes 0xFF8000. The top byte stays 0,
// and CmdOutline puts the opacity there.
uint32_t Rgb(ZnmRgb c) { return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }

ZanRect ToZanRect(const ZnmRect& r) { return {r.x1, r.y1, r.x2, r.y2}; }

// The outline's arguments after its width.
struct OutlineArgs {
  ZnmRgb colour{255, 255, 255};
  int32_t alpha = 255;
  ZnmRgb key{255, 255, 255};
  bool alphaMode = true;
  bool noRedraw = false;
  ZnmRect rect;
  int32_t gamma = 2200;
  int32_t factor = 4;
};

// Reading stops at the first argument that is missing or does not fit. The caller has to preset
// the rectangle, since a short line never reaches it.
void ReadOutlineArgs(const char* line, size_t* pos, const CZanPicture& canvas, OutlineArgs* a) {
  if (ZnmReadRgb(line, pos, &a->colour) && ZanZnm::ReadInt(line, pos, &a->alpha) &&
      ZnmReadRgb(line, pos, &a->key) && ZanZnm::ReadBool(line, pos, &a->alphaMode) &&
      ZanZnm::ReadBool(line, pos, &a->noRedraw) && ZnmReadRectOr(line, pos, canvas, &a->rect) &&
      ZanZnm::ReadInt(line, pos, &a->gamma)) {
    ZanZnm::ReadInt(line, pos, &a->factor);
  }
  // Runs even when the line ended early. A factor below 1 becomes 4, and a large one is cut to the
  // limit before it can enlarge the work.
  a->factor = a->factor < 1 ? 4 : std::min(a->factor, kZnmMaxOutlineFactor);
}

}  // namespace

namespace ZanZnm {

bool CmdOutline(CZanRez*, CZanPicture* canvas, const char* line, size_t pos, const ZnmContext&) {
  // In this mode the outline is left out, and the command still reports success.
  if (g_bCrudeZnms) {
    return true;
  }
  int32_t width = 5500;
  OutlineArgs a;
  a.rect = ZnmWhole(*canvas);
  if (ReadInt(line, &pos, &width)) {
    ReadOutlineArgs(line, &pos, *canvas, &a);
  }
  // The width is in thousandths, so 5500 means 5.5 and anything under 0.5 is refused. The limit on
  // the work is tested before the scratch image is allocated.
  if (width < 500 || a.rect.IsEmpty() ||
      !ZnmOutlineAllowed(uint32_t(ZnmWidth(*canvas)), uint32_t(ZnmHeight(*canvas)), width / 1000.0,
                         a.factor)) {
    return false;
  }
  // Alpha mode needs both the argument and an existing alpha plane.
  const bool alphaMode = a.alphaMode && canvas->AlphaIsValid();
  CZanImageRGBA32Generic scratch(ZnmWidth(*canvas), ZnmHeight(*canvas));
  if (!scratch.IsValid()) {
    return false;
  }
  // Its rows count from the canvas's bottom, as the stored scripts expect.
  ZnmToScratch(*canvas, a.rect, ZnmRows::Stored, &scratch);
  // Only the low byte of the opacity counts: 255 is full, while 256 becomes 0.
  const uint32_t colour = uint32_t(a.alpha & 0xFF) << 24 | Rgb(a.colour);
  const ZanRect rect = ToZanRect(a.rect);
  // Thousandths again: 1800 is 1.8, and zero or a negative number falls back to 2.2.
  const double gamma = a.gamma > 0 ? a.gamma / 1000.0 : 2.2;
  if (!ZanImageOutline(&scratch, &scratch, colour, Rgb(a.key), alphaMode ? 1 : 0, a.factor,
                       a.noRedraw, &rect, width / 1000.0, gamma)) {
    return false;
  }
  ZnmFromScratch(scratch, a.rect, ZnmRows::Stored, canvas);
  return true;
}

bool CmdMakeTransparent(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                        const ZnmContext&) {
  ZnmRgb colour{255, 255, 255};
  int32_t opacity = 255;
  ZnmRect r = ZnmWhole(*canvas);
  if (ZnmReadRgb(line, &pos, &colour) && ReadInt(line, &pos, &opacity)) {
    ZnmReadRectOr(line, &pos, *canvas, &r);
  }
  // Unlike the outline, this command creates a missing alpha plane, as the canvas needs one to
  // hold the transparency.
  if (!canvas->IsValid() || (!canvas->AlphaIsValid() && !canvas->AlphaCreate()) || r.IsEmpty()) {
    return false;
  }
  CZanImageRGBA32Generic scratch(ZnmWidth(*canvas), ZnmHeight(*canvas));
  if (!scratch.IsValid()) {
    return false;
  }
  ZnmToScratch(*canvas, r, ZnmRows::Stored, &scratch);
  const ZanRect rect = ToZanRect(r);
  if (!ZanImageAlphaFromColor(Rgb(colour), &scratch, &scratch, opacity, &rect, &rect)) {
    return false;
  }
  ZnmFromScratch(scratch, r, ZnmRows::Stored, canvas);
  return true;
}

}  // namespace ZanZnm
