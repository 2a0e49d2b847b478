#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "graphics/znm/ZnmCanvas.h"

class CZanInfo;
class CZanText;
class ZanInfoRecord;

// The layout-flag words of a text line, in the order a "text" line gives them.
enum ZnmTextWord {
  kWordHoriz,
  kWordVert,
  kWordWrap,
  kWordNoAntialias,
  kWordNoTrueX,
  kWordNoTrueY,
  kWordHinting,
  kWordClip,
  kWordAlignYMin,
  kWordAlignYMax,
  kWordWrapChars,
  kWordCount,
};

// How far a line reads its words: "text" all of them, "textraw" the first three and the
// anti-aliasing word.
enum class ZnmTextLine { Full, Raw };

// The scale-to-fit settings; sizes and borders in 26.6 units.
struct ZnmFit {
  bool bEnabled = false;
  int32_t nIncrement = 64;
  int32_t nMinSize = 64;
  int32_t nTop = 0;
  int32_t nBottom = 0;
  int32_t nLeft = 0;
  int32_t nRight = 0;
};

// A complete text style as a line gives it and a text record may override it.
struct ZnmTextStyle {
  ZnmRect rect;
  std::string sFont;
  int32_t nSizeX = 0;
  int32_t nSizeY = 0;
  ZnmRgb colour{255, 255, 255};
  uint8_t nOpacity = 85;
  int32_t nShadowX = 0;
  int32_t nShadowY = 0;
  ZnmRgb shadow{0, 0, 0};
  uint8_t nShadowOpacity = 127;
  int32_t nLineSpacing = 0;
  std::string sWords[kWordCount];
  int32_t nCharSpacing = 0;
  int32_t nFontScale = 0;
  std::string sImage;
  int32_t nImageAdjX = 0;
  int32_t nImageAdjY = 0;
  bool bImageCopyAlpha = false;
  ZnmFit fit;

  uint32_t Flags() const;
  // 0x00BBGGRR, as CZanText::Draw takes colours.
  static uint32_t Bgr(ZnmRgb c) { return uint32_t{c.b} << 16 | uint32_t{c.g} << 8 | c.r; }
  static uint32_t Rgb(ZnmRgb c) { return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }
};

// Reads the line from the rectangle on (allImg: dx and dy shifting the whole canvas instead).
bool ZnmReadTextStyle(const char* line, size_t* pos, const CZanPicture& canvas, bool allImg,
                      ZnmTextLine kind, ZnmTextStyle* style);
// The scale-to-fit defaults of the "text_defaults" record.
void ZnmReadFitDefaults(const CZanInfo& info, ZnmFit* fit);
// Overrides the style from the "text" record of id, the line's values standing as defaults.
void ZnmCompleteTextStyle(const CZanInfo& info, const char* id, ZnmTextStyle* style);
// Shrinks the sizes until the text fits its rectangle (byId: text is an id to look up).
void ZnmScaleToFit(CZanText* text, const char* textOrId, bool byId, ZnmTextStyle* style);
// "font_scale": each size of 1 or more becomes size x scale / 100.
void ZnmApplyFontScale(ZnmTextStyle* style);
