/*
 * The text commands, in three forms: by id drawn onto the canvas, raw text from the line, and by
 * id through the text renderer on a 32-bit scratch image. Each reads its style from the line, and
 * the forms by id then complete it from the info record of that id. Such a record can name a
 * picture, which is drawn in place of the text. Otherwise the sizes are settled first and the text
 * is drawn last. The variants for the whole image differ only in the allImg flag given to the
 * style reader.
 */
#include <algorithm>

#include "foundation/info/ZanInfo.h"
#include "foundation/string/ZanAsciiCase.h"
#include "graphics/text/ZanText.h"
#include "graphics/text/ZanTextRender.h"
#include "graphics/znm/ZanZnm.h"
#include "graphics/znm/ZnmFiles.h"
#include "graphics/znm/ZnmPlace.h"
#include "graphics/znm/ZnmScratch.h"
#include "graphics/znm/ZnmTextStyle.h"

namespace {

constexpr uint32_t kPlacementFlags =
    CZanText::kTop | CZanText::kBottom | CZanText::kLeft | CZanText::kRight;

// Has to come first in each command, since the steps after it use ctx.pText without testing it
// again.
bool CanDraw(const CZanPicture& canvas, const ZnmContext& ctx) {
  return ctx.pText != nullptr && canvas.IsValid();
}

// Reads the id and the rest of a "text" line (after the mode and effect of "texttrans").
// Answers false when a required argument is missing.
bool ReadIdAndStyle(const char* line, size_t* pos, const CZanPicture& canvas, bool allImg, char* id,
                    ZnmTextStyle* s) {
  return ZanZnm::ReadToken(line, pos, id) &&
         ZnmReadTextStyle(line, pos, canvas, allImg, ZnmTextLine::Full, s);
}

// The steps after reading that "text" and "texttrans" share: the record, then either the
// record's picture (*done set, the draw's result returned) or the sizes the text is drawn at.
bool CompleteById(CZanRez* rez, CZanPicture* canvas, const ZnmContext& ctx, const char* id,
                  ZnmTextStyle* s, bool* done) {
  const CZanInfo* info = ctx.pText->GetInfo();
  *done = false;
  // Without an info object the style is used just as the line gave it, with neither fitting nor
  // font scaling.
  if (info == nullptr) {
    return true;
  }
  // Must precede the tests below, as it can fill in the image and fit settings they look at.
  ZnmCompleteTextStyle(*info, id, s);
  if (!s->sImage.empty()) {
    *done = true;
    // The style's flags are cut down to the four placement bits, the ones DrawPictureAligned
    // tests. The image's own offsets are applied after the alignment.
    return ZanZnm::DrawPictureAligned(s->sImage.c_str(), rez, ctx, canvas, s->rect.x1, s->rect.y1,
                                      s->rect.x2, s->rect.y2, s->Flags() & kPlacementFlags,
                                      s->nImageAdjX, s->nImageAdjY, s->bImageCopyAlpha);
  }
  // Both size steps come after the picture case, which has no use for a font size.
  if (s->fit.bEnabled) {
    ZnmScaleToFit(ctx.pText, id, true, s);
  }
  ZnmApplyFontScale(s);
  return true;
}

using DrawCall = bool (CZanText::*)(const char*, CZanPicture*, int32_t*, int32_t*, int32_t*,
                                    int32_t*, const char*, int32_t, int32_t, uint32_t, uint32_t,
                                    int32_t, int32_t, uint32_t, uint32_t, int32_t, uint32_t,
                                    int32_t);

// DrawInfoText and DrawToCxImage share one signature, so the member pointer decides whether
// textOrId is an id or the text itself. The rectangle is passed as a local copy, because the call
// gets pointers to it and the style is const. Colours go out through Bgr here, while FillStyle
// uses Rgb for the renderer.
bool DrawStyled(CZanText* text, DrawCall call, const char* textOrId, CZanPicture* canvas,
                const ZnmTextStyle& s) {
  int32_t r[4] = {s.rect.x1, s.rect.y1, s.rect.x2, s.rect.y2};
  return (text->*call)(textOrId, canvas, &r[0], &r[1], &r[2], &r[3], s.sFont.c_str(), s.nSizeX,
                       s.nSizeY, ZnmTextStyle::Bgr(s.colour), s.nOpacity, s.nShadowX, s.nShadowY,
                       ZnmTextStyle::Bgr(s.shadow), s.nShadowOpacity, s.nLineSpacing, s.Flags(),
                       s.nCharSpacing);
}

bool TextById(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
              const ZnmContext& ctx, bool allImg) {
  char id[ZanZnm::kLineCapacity];
  ZnmTextStyle s;
  bool done = false;
  if (!CanDraw(*canvas, ctx) || !ReadIdAndStyle(line, &pos, *canvas, allImg, id, &s)) {
    return false;
  }
  const bool pictureDrawn = CompleteById(rez, canvas, ctx, id, &s, &done);
  // When a picture took the text's place, its result is the answer and the id is not noted;
  // DrawPictureAligned notes the file instead.
  if (done) {
    return pictureDrawn;
  }
  const bool drawn = DrawStyled(ctx.pText, &CZanText::DrawInfoText, id, canvas, s);
  // Noted whether or not the drawing succeeded.
  ZanZnm::NoteUsedText(ctx.pUsedNames, id);
  return drawn;
}

bool TextRaw(CZanPicture* canvas, const char* line, size_t pos, const ZnmContext& ctx,
             bool allImg) {
  char text[ZanZnm::kLineCapacity];
  ZnmTextStyle s;
  if (!CanDraw(*canvas, ctx) || !ZanZnm::ReadToken(line, &pos, text) ||
      !ZnmReadTextStyle(line, &pos, *canvas, allImg, ZnmTextLine::Raw, &s)) {
    return false;
  }
  // Raw text has no id to look up, so the info object supplies only the fit defaults. The false
  // tells ZnmScaleToFit that it gets the text itself, where CompleteById passes an id with true.
  if (const CZanInfo* info = ctx.pText->GetInfo(); info != nullptr) {
    ZnmReadFitDefaults(*info, &s.fit);
    if (s.fit.bEnabled) {
      ZnmScaleToFit(ctx.pText, text, false, &s);
    }
  }
  return DrawStyled(ctx.pText, &CZanText::DrawToCxImage, text, canvas, s);
}

// The mode and effect part of a "texttrans" line, into the render parameters.
bool ReadTransArgs(const char* line, size_t* pos, ZanTextRenderParams* p, bool* outline) {
  using namespace ZanZnm;
  struct Mode {
    const char* word;
    int32_t mode;
  };
  static constexpr Mode kModes[] = {{"NORMAL", ZanTextRenderParams::kModeNormal},
                                    {"SET", ZanTextRenderParams::kModeSet},
                                    {"COMBINE", ZanTextRenderParams::kModeCombine},
                                    {"COMBINEAVG", ZanTextRenderParams::kModeCombineAvg},
                                    {"NOTRANS", ZanTextRenderParams::kModeNoTrans}};
  char word[kLineCapacity];
  if (!ReadToken(line, pos, word)) {
    return false;
  }
  // An unknown word leaves -1 as the mode, and reading goes on.
  p->m_nMode = -1;
  for (const Mode& m : kModes) {
    if (ZanAsciiEqualNoCase(word, m.word)) {
      p->m_nMode = m.mode;
    }
  }
  int32_t textWeight = 255;
  int32_t shadowWeight = 0;
  // Only the two combining modes have weights on the line, and they raise the shadow's default
  // from 0 to 255. Both numbers should be written there, as in COMBINE 200 100 OUTLINE: ReadInt
  // takes any word as a number, so an effect word in their place would be read as weight 0.
  if (p->m_nMode == ZanTextRenderParams::kModeCombine ||
      p->m_nMode == ZanTextRenderParams::kModeCombineAvg) {
    shadowWeight = 255;
    if (ReadInt(line, pos, &textWeight)) {
      ReadInt(line, pos, &shadowWeight);
    }
  }
  // Only the low byte is kept, so 256 becomes 0 and not 255.
  p->m_nTextWeight = static_cast<uint8_t>(textWeight & 0xFF);
  p->m_nShadowWeight = static_cast<uint8_t>(shadowWeight & 0xFF);
  // The effect word is required even without an effect; anything other than OUTLINE means no
  // outline.
  if (!ReadToken(line, pos, word)) {
    return false;
  }
  *outline = ZanAsciiEqualNoCase(word, "OUTLINE");
  if (!*outline) {
    return true;
  }
  int32_t width = 5500;
  ZnmRgb colour{255, 255, 255};
  int32_t opacity = 255;
  int32_t weight = 255;
  // Read only to step over its place on the line, so that the factor after it can be reached.
  int32_t unused = 2200;
  int32_t factor = 4;
  bool aroundShadow = false;
  // The id follows these values on the line, so all of them have to be written, with the flag
  // last. A word in the wrong place would be taken as a number instead of ending the list.
  if (ReadInt(line, pos, &width) && ZnmReadRgb(line, pos, &colour) &&
      ReadInt(line, pos, &opacity) && ReadInt(line, pos, &weight) && ReadInt(line, pos, &unused) &&
      ReadInt(line, pos, &factor)) {
    // A factor below 1 becomes 1 here, whereas CmdOutline puts 4 in its place.
    factor = std::clamp(factor, 1, kZnmMaxOutlineFactor);
    ReadBool(line, pos, &aroundShadow);
  }
  p->m_dOutlineWidth = width / 1000.0;
  p->m_dwOutlineColor = ZnmTextStyle::Rgb(colour);
  p->m_nOutlineOpacity = static_cast<uint8_t>(opacity & 0xFF);
  p->m_nOutlineWeight = static_cast<uint8_t>(weight & 0xFF);
  p->m_nOutlineFactor = factor;
  p->m_bOutlineAroundShadow = aroundShadow;
  // The width is in thousandths, so an outline thinner than 0.5 refuses the whole command and no
  // text is drawn.
  return width >= 500;
}

void FillStyle(const ZnmTextStyle& s, ZanTextRenderParams* p) {
  p->m_sFontName = CZanString(s.sFont.c_str());
  p->m_nSizeX = s.nSizeX;
  p->m_nSizeY = s.nSizeY;
  p->m_dwColor = ZnmTextStyle::Rgb(s.colour);
  p->m_nOpacity = s.nOpacity;
  p->m_nShadowX = s.nShadowX;
  p->m_nShadowY = s.nShadowY;
  p->m_dwShadowColor = ZnmTextStyle::Rgb(s.shadow);
  p->m_nShadowOpacity = s.nShadowOpacity;
  p->m_nFlags = s.Flags();
  p->m_nLineSpacing = s.nLineSpacing;
  p->m_nCharSpacing = s.nCharSpacing;
  p->m_nLeft = s.rect.x1;
  p->m_nTop = s.rect.y1;
  p->m_nRight = s.rect.x2;
  p->m_nBottom = s.rect.y2;
  p->m_bUseRect = true;
}

bool TextTrans(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
               const ZnmContext& ctx, bool allImg) {
  // A missing alpha plane is created before the line is read, so the canvas keeps it even when the
  // arguments are then refused.
  if (!CanDraw(*canvas, ctx) || (!canvas->AlphaIsValid() && !canvas->AlphaCreate())) {
    return false;
  }
  ZanTextRenderParams params;
  bool outline = false;
  char id[ZanZnm::kLineCapacity];
  ZnmTextStyle s;
  bool done = false;
  if (!ReadTransArgs(line, &pos, &params, &outline) ||
      !ReadIdAndStyle(line, &pos, *canvas, allImg, id, &s)) {
    return false;
  }
  const bool pictureDrawn = CompleteById(rez, canvas, ctx, id, &s, &done);
  if (done) {
    return pictureDrawn;
  }
  // The id counts as used from here on, even if the outline limit or the scratch image stops the
  // drawing.
  ZanZnm::NoteUsedText(ctx.pUsedNames, id);
  FillStyle(s, &params);
  // Crude mode drops the outline but still draws the text, while CmdOutline then does nothing at
  // all.
  params.m_bOutline = outline && !g_bCrudeZnms;
  // The cost of the outline is tested before the scratch image is allocated; text without an
  // outline needs no such test.
  if (params.m_bOutline &&
      !ZnmOutlineAllowed(uint32_t(ZnmWidth(*canvas)), uint32_t(ZnmHeight(*canvas)),
                         params.m_dOutlineWidth, params.m_nOutlineFactor)) {
    return false;
  }
  CZanImageRGBA32Generic scratch(ZnmWidth(*canvas), ZnmHeight(*canvas));
  if (!scratch.IsValid()) {
    return false;
  }
  const ZnmRect whole = ZnmWhole(*canvas);
  // The renderer works on a copy of the whole canvas with the top row first, unlike the outline
  // command's stored order. The copy back below must name the same order, or the image would come
  // back upside down.
  ZnmToScratch(*canvas, whole, ZnmRows::TopFirst, &scratch);
  ZanTextRender(ctx.pText, &scratch, id, rez, ctx.pText->GetInfo(), &params, true);
  ZnmFromScratch(scratch, whole, ZnmRows::TopFirst, canvas);
  return true;
}

// Where a picture of size starts in [low, high] by the placement flags.
int64_t Align(int32_t low, int32_t high, int32_t size, bool atLow, bool atHigh) {
  // The low side wins when both flags are set.
  if (atLow) {
    return low;
  }
  if (atHigh) {
    // With high 100 and size 30 the picture starts at 70.
    return int64_t{high} - size;
  }
  // Neither flag centres the picture: 0 to 100 with size 30 gives 50 - 15 = 35. A picture larger
  // than the space starts before low, as size 200 gives -50. The difference is taken in 64 bits,
  // so extreme edges cannot overflow it.
  return low + (int64_t{high} - low) / 2 - size / 2;
}

}  // namespace

namespace ZanZnm {

bool CmdText(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
             const ZnmContext& ctx) {
  return TextById(rez, canvas, line, pos, ctx, false);
}

bool CmdTextAllImg(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
                   const ZnmContext& ctx) {
  return TextById(rez, canvas, line, pos, ctx, true);
}

bool CmdTextTrans(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
                  const ZnmContext& ctx) {
  return TextTrans(rez, canvas, line, pos, ctx, false);
}

bool CmdTextAllImgTrans(CZanRez* rez, CZanPicture* canvas, const char* line, size_t pos,
                        const ZnmContext& ctx) {
  return TextTrans(rez, canvas, line, pos, ctx, true);
}

bool CmdTextRaw(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                const ZnmContext& ctx) {
  return TextRaw(canvas, line, pos, ctx, false);
}

bool CmdTextAllImgRaw(CZanRez*, CZanPicture* canvas, const char* line, size_t pos,
                      const ZnmContext& ctx) {
  return TextRaw(canvas, line, pos, ctx, true);
}

bool DrawPictureAligned(const char* name, CZanRez* rez, const ZnmContext& ctx, CZanPicture* canvas,
                        int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t flags,
                        int32_t offsetX, int32_t offsetY, bool copyAlpha) {
  CZanPicture picture;
  // With the kind Image, ZnmLoadPicture refuses scripts, so a text record cannot start a nested
  // run.
  if (!ZnmLoadPicture(rez, name, ctx, ZnmFileKind::Image, true, &picture)) {
    return false;
  }
  // The offset is added in 64 bits and only the sum is brought into the 32-bit range.
  const int32_t x = ZnmSaturate(Align(x1, x2, ZnmWidth(picture), (flags & CZanText::kLeft) != 0,
                                      (flags & CZanText::kRight) != 0) +
                                offsetX);
  const int32_t y = ZnmSaturate(Align(y1, y2, ZnmHeight(picture), (flags & CZanText::kTop) != 0,
                                      (flags & CZanText::kBottom) != 0) +
                                offsetY);
  const bool drawn =
      ZnmDrawPicture(*canvas, picture, picture, x, y, ZnmWhole(picture), copyAlpha, ZnmCopyOrBlend);
  // The file counts as used only once it has been drawn, and it is noted under the name that was
  // asked for.
  if (drawn) {
    NoteUsedFile(ctx.pUsedNames, name);
  }
  return drawn;
}

}  // namespace ZanZnm
