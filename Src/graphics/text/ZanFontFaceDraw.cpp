/*
 * Draws one line of text: the line's ink is measured first, then each glyph is loaded at its pen
 * position, rendered to a grey bitmap and handed to the blend call of every target given.
 * Measuring must come first because it also sets the character size on the face, which the
 * ascender and the glyph loads rely on. Pens are 26.6 values with y growing downwards, while
 * FreeType's y grows upwards, so the offset is flipped just before each load.
 */
#include "graphics/text/ZanFontFace.h"

namespace {

// How far the pen moves so that a 26.6 edge lands on the nearest pixel boundary: up by the
// fraction below half a pixel, else down by the rest of the pixel.
int64_t SnapMove(int64_t value) {
  // Adding 64 keeps the remainder positive for edges above zero too: -70 gives 58 and moves by 6
  // to -64, while 70 gives 6 and moves by -6 to 64.
  const int64_t f = ((value % 64) + 64) % 64;
  return f < 32 ? -f : 64 - f;
}

}  // namespace

bool ZanFontFace::DrawLine(const ZanTextTargets& targets, const char32_t* codes, int64_t x,
                           int64_t y, int32_t sizeX, int32_t sizeY, uint32_t colour,
                           uint32_t opacity, uint32_t lineFlags, int32_t charSpacing,
                           const ZanTextClip& clip) {
  if (!targets.Any() || codes == nullptr || codes[0] == 0 || !m_bLoaded) {
    return false;
  }
  ZanTextBox ink;
  int64_t commonTop = 0;
  int64_t commonBottom = 0;
  if (!MeasureLine(codes, ink, sizeX, sizeY, kMeasureInk | kMeasureNoFontBox, 0, &commonTop,
                   &commonBottom)) {
    return false;
  }
  if (ink.IsEmpty()) {
    return true;  // break codes only
  }
  const int64_t inkTop = y + ink.top;
  const int64_t inkHeight = ink.bottom - ink.top;
  const int64_t ascender = m_pFace->size->metrics.ascender;
  int64_t penX = x * 64;
  int64_t penY = y * 64;
  if ((lineFlags & kLineCommonBottom) != 0) {
    penY += SnapMove(commonBottom);
  } else if ((lineFlags & kLineCommonTop) != 0) {
    penY += SnapMove(commonTop);
  }
  const FT_Int32 load = (lineFlags & kLineHinted) != 0 ? FT_LOAD_DEFAULT : FT_LOAD_NO_HINTING;
  FT_UInt previous = 0;
  bool hasPrevious = false;
  for (int32_t i = 0; codes[i] != 0; ++i) {
    if (codes[i] < 32) {
      continue;
    }
    const FT_UInt index = FT_Get_Char_Index(m_pFace, codes[i]);
    // The first glyph is loaded once without an offset, so that the pen can be shifted to put its
    // ink, or else the font box, at x.
    if (i == 0) {
      FT_Vector none{0, 0};
      FT_Set_Transform(m_pFace, nullptr, &none);
      if (FT_Load_Glyph(m_pFace, index, load) != 0) {
        return false;
      }
      penX -= (lineFlags & kLineNoFontBox) != 0 ? m_pFace->glyph->metrics.horiBearingX
                                                : ScaleFontUnits(m_pFace->bbox.xMin);
    }
    if (hasPrevious) {
      AddKerning(previous, index, penX, penY);
    }
    // The ink bottom added here is taken off again in RenderGlyph, which leaves the baseline one
    // ascender below y. With y 100, ink.bottom 22, ascender 1280 and no snapping the offset is
    // 128; a glyph reaching 640 above its baseline then gets bitmap_top 12 and starts at row 110.
    FT_Vector move{static_cast<FT_Pos>(penX),
                   static_cast<FT_Pos>((inkTop + inkHeight) * 64 - ascender - penY)};
    FT_Set_Transform(m_pFace, nullptr, &move);
    if (FT_Load_Glyph(m_pFace, index, load) != 0) {
      return false;
    }
    previous = index;
    hasPrevious = true;
    RenderGlyph(targets, m_pFace->glyph, colour, opacity, lineFlags, inkHeight, inkTop, clip);
    penX += m_pFace->glyph->advance.x + charSpacing;
  }
  return true;
}

bool ZanFontFace::RenderGlyph(const ZanTextTargets& targets, FT_GlyphSlot slot, uint32_t colour,
                              uint32_t opacity, uint32_t lineFlags, int64_t inkHeight,
                              int64_t inkTop, const ZanTextClip& clip) {
  if (!m_bLoaded) {
    return false;
  }
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
    return true;
  }
  // Rendering in the slot gives the bitmap a copied glyph would, without the copy.
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
    return false;
  }
  const FT_Bitmap& bitmap = slot->bitmap;
  // The blending steps down through the rows by pitch, so a bitmap with a negative pitch is
  // skipped like one in another pixel mode.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < static_cast<int>(bitmap.width)) {
    return true;
  }
  ZanGlyphBitmap glyph;
  glyph.buffer = bitmap.buffer;
  glyph.rows = static_cast<int32_t>(bitmap.rows);
  glyph.width = static_cast<int32_t>(bitmap.width);
  glyph.pitch = bitmap.pitch;
  glyph.left = slot->bitmap_left;
  glyph.topRow = inkTop + inkHeight - slot->bitmap_top;
  if (targets.picture != nullptr) {
    BlendIntoPicture(targets.picture, glyph, opacity, lineFlags, clip, colour);
  }
  if (targets.image != nullptr) {
    BlendIntoImage(targets.image, glyph, opacity, lineFlags, clip, colour);
  }
  if (targets.texture != nullptr) {
    BlendIntoTexture(targets.texture, glyph, opacity, lineFlags, clip, colour);
  }
  return true;
}
