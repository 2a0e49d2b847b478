/*
 * Turns the arguments of a text line into a ZnmTextStyle, lets info records override it, and
 * adjusts its font sizes. The line is read first, because ZnmCompleteTextStyle uses the values
 * already in the style as fallbacks. ZnmApplyFontScale and ZnmScaleToFit then work on the sizes in
 * place, the latter by measuring the text again after a reduction. Flags turns the stored words
 * into layout bits only when asked, so a word replaced by a record still counts.
 */
#include "graphics/znm/ZnmTextStyle.h"

#include <algorithm>

#include "foundation/info/ZanInfo.h"
#include "foundation/string/ZanAsciiCase.h"
#include "graphics/text/ZanText.h"
#include "graphics/znm/ZanZnm.h"

namespace {

// Indexed by ZnmTextWord, as is kTrueFlags, so both tables must keep the order of that enum. The
// first three flags are 0 because Flags handles those words itself.
constexpr const char* kWordKeys[kWordCount] = {
    "horiz_center",         "vert_center",          "word_wrap",    "disable_anti_aliasing",
    "disable_true_x_pos",   "disable_true_y_pos",   "use_hinting",  "clip_to_rect",
    "sub_pixel_align_ymin", "sub_pixel_align_ymax", "wrap_on_chars"};

// The flag each boolean word sets when it says "true".
constexpr uint32_t kTrueFlags[kWordCount] = {0,
                                             0,
                                             0,
                                             CZanText::kNoAntialias,
                                             CZanText::kFontBox,
                                             CZanText::kLineBoxes,
                                             CZanText::kHinted,
                                             CZanText::kClip,
                                             CZanText::kCommonTop,
                                             CZanText::kCommonBottom,
                                             CZanText::kWrapOnChars};

// The optional part of a line after the sizes; each reader runs only when the one before it
// found its argument.
void ReadOptional(const char* line, size_t* pos, ZnmTextLine kind, ZnmTextStyle* s) {
  using namespace ZanZnm;
  char word[kLineCapacity];
  // The && chain stops at the first argument that is missing. Fields read before it keep the
  // line's values, and the later ones keep what the style held.
  if (!(ZnmReadRgb(line, pos, &s->colour) && ReadByte(line, pos, &s->nOpacity) &&
        ReadInt(line, pos, &s->nShadowX) && ReadInt(line, pos, &s->nShadowY) &&
        ZnmReadRgb(line, pos, &s->shadow) && ReadByte(line, pos, &s->nShadowOpacity) &&
        ReadInt(line, pos, &s->nLineSpacing))) {
    return;
  }
  for (int i = kWordHoriz; i <= kWordWrap; ++i) {
    if (!ReadToken(line, pos, word)) {
      return;
    }
    s->sWords[i] = word;
  }
  // The character spacing stands between the wrap word and the anti-aliasing word, which is why
  // the words are read in two loops.
  if (!ReadInt(line, pos, &s->nCharSpacing)) {
    return;
  }
  const int last = kind == ZnmTextLine::Full ? kWordWrapChars : kWordNoAntialias;
  for (int i = kWordNoAntialias; i <= last && ReadToken(line, pos, word); ++i) {
    s->sWords[i] = word;
  }
}

// Borders are in 1/64 pixel and are cut to whole pixels, so 100 counts as 1. With a rectangle from
// x 10 to 109, a left border of 128 and a right border of 64, the text must lie within 12 to 108.
// The 64-bit sums keep extreme rectangles from overflowing.
bool Fits(const ZanTextRect& m, const ZnmTextStyle& s) {
  const ZnmFit& f = s.fit;
  return m.left >= int64_t{s.rect.x1} + f.nLeft / 64 && m.top >= int64_t{s.rect.y1} + f.nTop / 64 &&
         m.right <= int64_t{s.rect.x2} - f.nRight / 64 &&
         m.bottom <= int64_t{s.rect.y2} - f.nBottom / 64;
}

// Sizes below 1 come back unchanged. Otherwise the step stops at the minimum: 72 less 64 with a
// minimum of 64 gives 64, not 8.
int32_t Shrink(int32_t size, int32_t increment, int32_t minimum) {
  if (size < 1) {
    return size;
  }
  return ZnmSaturate(std::max<int64_t>(int64_t{size} - increment, minimum));
}

// The four values of m go in as the style's rectangle and come back as the measured edges, while
// the style itself stays as it was. Every setting that Flags and the style hold is passed on, with
// kMeasure added.
bool Measure(CZanText* text, const char* textOrId, bool byId, const ZnmTextStyle& s,
             ZanTextRect* m) {
  *m = {s.rect.x1, s.rect.y1, s.rect.x2, s.rect.y2};
  const auto measure = byId ? &CZanText::MeasureInfoText : &CZanText::Measure;
  return (text->*measure)(textOrId, &m->left, &m->top, &m->right, &m->bottom, s.sFont.c_str(),
                          s.nSizeX, s.nSizeY, ZnmTextStyle::Bgr(s.colour), s.nOpacity, s.nShadowX,
                          s.nShadowY, ZnmTextStyle::Bgr(s.shadow), s.nShadowOpacity, s.nLineSpacing,
                          s.Flags() | CZanText::kMeasure, s.nCharSpacing);
}

}  // namespace

// Words are compared without regard to case, and an unknown or empty one sets no bit. Wrapping
// therefore stays on unless the word is "false", while the words from kWordNoAntialias on need an
// explicit "true".
uint32_t ZnmTextStyle::Flags() const {
  uint32_t flags = 0;
  if (ZanAsciiEqualNoCase(sWords[kWordHoriz], "LEFT")) {
    flags |= CZanText::kLeft;
  } else if (ZanAsciiEqualNoCase(sWords[kWordHoriz], "RIGHT")) {
    flags |= CZanText::kRight;
  }
  if (ZanAsciiEqualNoCase(sWords[kWordVert], "TOP")) {
    flags |= CZanText::kTop;
  } else if (ZanAsciiEqualNoCase(sWords[kWordVert], "BOTTOM")) {
    flags |= CZanText::kBottom;
  }
  if (ZanAsciiEqualNoCase(sWords[kWordWrap], "false")) {
    flags |= CZanText::kNoWrap;
  }
  for (int i = kWordNoAntialias; i < kWordCount; ++i) {
    if (ZanAsciiEqualNoCase(sWords[i], "true")) {
      flags |= kTrueFlags[i];
    }
  }
  return flags;
}

// The rectangle, font and both sizes are required. On false the style may already be partly
// filled, so the caller must not use it as a complete one. Missing optional arguments still give
// true.
bool ZnmReadTextStyle(const char* line, size_t* pos, const CZanPicture& canvas, bool allImg,
                      ZnmTextLine kind, ZnmTextStyle* style) {
  using namespace ZanZnm;
  ZnmRect& r = style->rect;
  if (allImg) {
    int32_t dx = 0;
    int32_t dy = 0;
    if (!ReadInt(line, pos, &dx) || !ReadInt(line, pos, &dy)) {
      return false;
    }
    // On a 640 x 480 canvas, dx 10 and dy -5 give the rectangle 10, -5, 649, 474. It keeps the
    // canvas's size and may reach past its edges.
    r = {dx, dy, ZnmSaturate(int64_t{ZnmWidth(canvas)} - 1 + dx),
         ZnmSaturate(int64_t{ZnmHeight(canvas)} - 1 + dy)};
  } else if (!ReadRect(line, pos, ZnmWidth(canvas) - 1, ZnmHeight(canvas) - 1, &r.x1, &r.y1, &r.x2,
                       &r.y2)) {
    return false;
  }
  char font[kLineCapacity];
  if (!ReadToken(line, pos, font) || !ReadInt(line, pos, &style->nSizeX) ||
      !ReadInt(line, pos, &style->nSizeY)) {
    return false;
  }
  style->sFont = font;
  ReadOptional(line, pos, kind, style);
  return true;
}

// Each lookup passes the current setting as its fallback, so a missing key, or a missing record,
// leaves that setting alone.
void ZnmReadFitDefaults(const CZanInfo& info, ZnmFit* fit) {
  const ZanInfoType* type = info.FindType("text_defaults");
  const ZanInfoRecord* d = type != nullptr ? type->GetFirstRecord() : nullptr;
  if (d == nullptr) {
    return;
  }
  fit->bEnabled = d->GetBool("scale_font_to_fit_rect_enabled", fit->bEnabled);
  fit->nIncrement = d->GetInt("scale_font_to_fit_rect_increment", fit->nIncrement);
  fit->nMinSize = d->GetInt("scale_font_to_fit_rect_min_font_size", fit->nMinSize);
  fit->nTop = d->GetInt("scale_font_to_fit_rect_top_border", fit->nTop);
  fit->nBottom = d->GetInt("scale_font_to_fit_rect_bottom_border", fit->nBottom);
  fit->nLeft = d->GetInt("scale_font_to_fit_rect_left_border", fit->nLeft);
  fit->nRight = d->GetInt("scale_font_to_fit_rect_right_border", fit->nRight);
}

// The fit settings are layered: the values already present, then "text_defaults", then the text's
// own record, so the last one that gives a key wins. An id without a record still gets the
// "text_defaults" layer, and the rest of the style stays as the line gave it.
void ZnmCompleteTextStyle(const CZanInfo& info, const char* id, ZnmTextStyle* s) {
  ZnmReadFitDefaults(info, &s->fit);
  const ZanInfoRecord* rec = info.FindRecord("text", id, "id");
  if (rec == nullptr) {
    return;
  }
  // The absolute key replaces the line's value and the relative key is added to the result. A line
  // value of 100 with only a relative -20 gives 80; an absolute 50 with the same -20 gives 30.
  const auto corner = [rec](const char* abs, const char* rel, int32_t line) {
    return ZnmSaturate(int64_t{rec->GetInt(abs, line)} + rec->GetInt(rel, 0));
  };
  // Keeps the low 8 bits instead of holding the value to the range: 256 becomes 0 and -1 becomes
  // 255.
  const auto low8 = [rec](const char* key, uint8_t line) {
    return static_cast<uint8_t>(rec->GetInt(key, line) & 0xFF);
  };
  s->rect = {corner("xmin_abs", "xmin_rel", s->rect.x1), corner("ymin_abs", "ymin_rel", s->rect.y1),
             corner("xmax_abs", "xmax_rel", s->rect.x2),
             corner("ymax_abs", "ymax_rel", s->rect.y2)};
  s->sFont = rec->GetString("font_name", s->sFont.c_str());
  // A line has no argument for the font scale, nor for the image settings further down, so their
  // fallbacks are fixed values.
  s->nFontScale = rec->GetInt("font_scale", 0);
  s->nSizeX = rec->GetInt("font_size_x", s->nSizeX);
  s->nSizeY = rec->GetInt("font_size_y", s->nSizeY);
  s->colour = {low8("font_color_red", s->colour.r), low8("font_color_green", s->colour.g),
               low8("font_color_blue", s->colour.b)};
  s->nOpacity = low8("font_opacity", s->nOpacity);
  s->nShadowX = rec->GetInt("font_shadow_x", s->nShadowX);
  s->nShadowY = rec->GetInt("font_shadow_y", s->nShadowY);
  s->shadow = {low8("font_shadow_color_red", s->shadow.r),
               low8("font_shadow_color_green", s->shadow.g),
               low8("font_shadow_color_blue", s->shadow.b)};
  s->nShadowOpacity = low8("font_shadow_opacity", s->nShadowOpacity);
  s->nLineSpacing = rec->GetInt("line_spacing", s->nLineSpacing);
  for (int i = 0; i < kWordCount; ++i) {
    s->sWords[i] = rec->GetString(kWordKeys[i], s->sWords[i].c_str());
  }
  s->nCharSpacing = rec->GetInt("spacing_adj", s->nCharSpacing);
  s->sImage = rec->GetString("image", "");
  s->nImageAdjX = rec->GetInt("image_adj_x", 0);
  s->nImageAdjY = rec->GetInt("image_adj_y", 0);
  s->bImageCopyAlpha = rec->GetBool("imagecopyalpha", false);
  ZnmFit& f = s->fit;
  f.bEnabled = rec->GetBool("scale_font_to_fit_rect_enabled", f.bEnabled);
  f.nIncrement = rec->GetInt("scale_font_to_fit_rect_increment", f.nIncrement);
  f.nMinSize = rec->GetInt("scale_font_to_fit_rect_min_font_size", f.nMinSize);
  f.nTop = rec->GetInt("scale_font_to_fit_rect_top_border", f.nTop);
  f.nBottom = rec->GetInt("scale_font_to_fit_rect_bottom_border", f.nBottom);
  f.nLeft = rec->GetInt("scale_font_to_fit_rect_left_border", f.nLeft);
  f.nRight = rec->GetInt("scale_font_to_fit_rect_right_border", f.nRight);
}

// Measures, shrinks both sizes by one step and repeats until the text fits, measuring fails or
// neither size is above the minimum. Sizes of 200 with step and minimum 64 go to 136, 72 and 64;
// the loop ends there without measuring at 64. bEnabled is not looked at here, so whether to fit
// at all is the caller's decision.
void ZnmScaleToFit(CZanText* text, const char* textOrId, bool byId, ZnmTextStyle* s) {
  // A step of 0 or less would never shrink anything.
  const int32_t increment = s->fit.nIncrement <= 0 ? 64 : s->fit.nIncrement;
  const int32_t minimum = s->fit.nMinSize;
  do {
    ZanTextRect measured;
    // When measuring fails, the sizes reached so far stay in the style.
    if (!Measure(text, textOrId, byId, *s, &measured) || Fits(measured, *s)) {
      return;
    }
    const int32_t sx = Shrink(s->nSizeX, increment, minimum);
    const int32_t sy = Shrink(s->nSizeY, increment, minimum);
    // A size at or below a negative minimum never moves again.
    if (sx == s->nSizeX && sy == s->nSizeY) {
      return;
    }
    s->nSizeX = sx;
    s->nSizeY = sy;
  } while (minimum < s->nSizeX || minimum < s->nSizeY);
}

// A scale below 1 means no scaling. Otherwise a size of 640 at scale 150 becomes 960, and
// fractions are dropped. The scale stays set, so a second call would scale the sizes again.
void ZnmApplyFontScale(ZnmTextStyle* s) {
  if (s->nFontScale < 1) {
    return;
  }
  for (int32_t* size : {&s->nSizeX, &s->nSizeY}) {
    if (*size >= 1) {
      *size = ZnmSaturate(int64_t{*size} * s->nFontScale / 100);
    }
  }
}
