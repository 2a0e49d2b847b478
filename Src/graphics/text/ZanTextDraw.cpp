/*
 * Draws a block of UTF-8 text, or only measures it, by splitting it into lines and handing each to
 * the font's face. Draw decodes the text, copies its arguments into a DrawCall and scales the
 * sizes; DrawCodes then runs LayOut, Place and DrawLines in that order, because each uses values
 * that the one before settled in the DrawCall or the line list. The line count and the last extent
 * stay in the object after the call. A failing step ends the call with false before any line is
 * drawn.
 */
#include <algorithm>
#include <limits>
#include <vector>

#include "foundation/log/ZanLogFile.h"
#include "graphics/text/ZanText.h"
#include "graphics/text/ZanTextCodes.h"
#include "graphics/text/ZanTextLine.h"

namespace {

// Sizes count in 1/64 pixel: 32 is half a pixel, and 4096 * 64 is 4096 pixels.
constexpr int64_t kMinSize = 32;
// FreeType allocates a glyph's bitmap whole; past 4096 pixels a size only costs memory.
constexpr int64_t kMaxSize = 4096 * 64;

bool Fits32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// Lends the face a metrics cache for one call.
class MetricsScope {
public:
  // The cache must outlive this object. The destructor sets null, not an earlier pointer, so two
  // scopes on one face must not nest.
  MetricsScope(ZanFontFace& face, ZanGlyphMetricsCache& cache) : m_Face(face) {
    m_Face.m_pMetricsCache = &cache;
  }
  MetricsScope(const MetricsScope&) = delete;
  MetricsScope& operator=(const MetricsScope&) = delete;
  ~MetricsScope() { m_Face.m_pMetricsCache = nullptr; }

private:
  ZanFontFace& m_Face;
};

// A size above 0 scaled per mille; refused below half a pixel and above the largest size.
bool ScaleSize(int64_t& size, int32_t scale) {
  if (size <= 0) {
    return true;
  }
  // A 20 pixel size is 1280; at 900 per mille it becomes 1152, which is 18 pixels.
  size = size * scale / 1000;
  return size >= kMinSize && size <= kMaxSize;
}

uint32_t LineFlags(uint32_t flags) {
  uint32_t line = 0;
  if ((flags & CZanText::kFontBox) == 0) {
    line |= ZanFontFace::kLineNoFontBox;
  }
  if ((flags & CZanText::kHinted) != 0) {
    line |= ZanFontFace::kLineHinted;
  }
  if ((flags & CZanText::kCommonBottom) != 0) {
    line |= ZanFontFace::kLineCommonBottom;
  }
  if ((flags & CZanText::kCommonTop) != 0) {
    line |= ZanFontFace::kLineCommonTop;
  }
  if ((flags & CZanText::kNoAntialias) != 0) {
    line |= ZanFontFace::kLineNoAntialias;
  }
  return line;
}

}  // namespace

// Where one line goes: its left and top and its width with the shadow.
struct CZanText::LinePlace {
  int64_t x = 0;
  int64_t y = 0;
  int64_t width = 0;
};

// The arguments of one Draw, widened to 64 bits so that sums of 32-bit values cannot overflow. out
// holds the caller's left, top, right and bottom pointers, written only with kMeasure.
struct CZanText::DrawCall {
  ZanTextTargets targets;
  int32_t* out[4] = {};
  int64_t left = 0, top = 0, right = 0, bottom = 0;
  ZanFont* font = nullptr;
  int64_t sizeX = 0, sizeY = 0;
  uint32_t colour = 0, opacity = 0;
  int64_t shadowX = 0, shadowY = 0;
  uint32_t shadowColour = 0, shadowOpacity = 0;
  int64_t lineSpacing = 0;
  uint32_t flags = 0;
  int64_t charSpacing = 0;
  int64_t lineHeight = 0;
  ZanTextCodes codes;

  bool Has(uint32_t flag) const { return (flags & flag) != 0; }
  // Held to 32 bits by the checks before they are used.
  int32_t SizeX() const { return static_cast<int32_t>(sizeX); }
  int32_t SizeY() const { return static_cast<int32_t>(sizeY); }
  int32_t CharSpacing() const { return static_cast<int32_t>(charSpacing); }
};

// Line k of the block whose first line's top is blockY.
CZanText::LinePlace CZanText::PlaceLine(const DrawCall& call, const ZanTextBox& box, int64_t blockY,
                                        int64_t k) {
  LinePlace place;
  // The box's right already holds the shadow once; the width adds it again.
  place.width = box.IsEmpty() ? 1 + 2 * call.shadowX : box.right - box.left + call.shadowX;
  // kLeft wins over kRight, and neither means centred. With a rectangle from 0 to 200 and a width
  // of 104, x is 96 on the right and 48 in the centre.
  if (call.Has(kLeft)) {
    place.x = call.left;
  } else if (call.Has(kRight)) {
    place.x = call.right - place.width;
  } else {
    place.x = call.left + (call.right - place.width - call.left) / 2;
  }
  place.y = blockY + k * call.lineSpacing;
  return place;
}

bool CZanText::Draw(const char* text, CZanPicture* picture, CZanImageBase* image, CZanTex* texture,
                    int32_t* left, int32_t* top, int32_t* right, int32_t* bottom,
                    const char* fontName, int32_t sizeX, int32_t sizeY, uint32_t colour,
                    uint32_t opacity, int32_t shadowX, int32_t shadowY, uint32_t shadowColour,
                    uint32_t shadowOpacity, int32_t lineSpacing, uint32_t flags,
                    int32_t charSpacing) {
  if (text == nullptr) {
    return false;
  }
  DrawCall call;
  call.codes = Zan_DecodeUtf8(text);
  if (call.codes == nullptr) {
    if (m_pLog != nullptr) {
      m_pLog->PrintfAndKeep(
          "CZanText::Draw : Unable to draw string because of illegal UTF8! (sText=%s)\n", text);
    }
    return false;
  }
  if ((sizeX == 0 && sizeY == 0) || left == nullptr || top == nullptr || right == nullptr ||
      bottom == nullptr) {
    return false;
  }
  call.left = *left;
  call.top = *top;
  call.right = *right;
  call.bottom = *bottom;
  call.out[0] = left;
  call.out[1] = top;
  call.out[2] = right;
  call.out[3] = bottom;
  call.flags = flags;
  // The rectangle is copied above, so the caller's variables can now take start values for the min
  // and max in DrawLines. A call that fails later leaves these start values with the caller.
  if (call.Has(kMeasure)) {
    *left = *top = std::numeric_limits<int32_t>::max();
    *right = *bottom = std::numeric_limits<int32_t>::min();
  }
  call.font = fontName != nullptr ? FindFont(fontName) : nullptr;
  if (call.font == nullptr) {
    call.font = m_pDefaultFont;
  }
  if (call.font == nullptr) {
    return false;
  }
  call.targets.picture = picture;
  call.targets.image = image;
  call.targets.texture = texture;
  call.sizeX = sizeX;
  call.sizeY = sizeY;
  call.colour = colour;
  call.opacity = opacity;
  call.shadowX = shadowX;
  call.shadowY = shadowY;
  call.shadowColour = shadowColour;
  call.shadowOpacity = shadowOpacity;
  call.lineSpacing = lineSpacing;
  call.charSpacing = charSpacing;
  if (!ScaleSize(call.sizeX, call.font->m_nScaleX) ||
      !ScaleSize(call.sizeY, call.font->m_nScaleY)) {
    return false;
  }
  return DrawCodes(call);
}

bool CZanText::DrawCodes(DrawCall& call) {
  // The edges may come either way round. Sorting them keeps the wrap width from being negative and
  // the clip's edges in order.
  if (call.left > call.right) {
    std::swap(call.left, call.right);
  }
  if (call.top > call.bottom) {
    std::swap(call.top, call.bottom);
  }
  // Reset first, so an empty text or a failed layout leaves 0 and not the count of an earlier
  // call.
  m_nLineCount = 0;
  if (call.codes[0] == 0) {
    return false;
  }
  ZanFontFace& face = *call.font->m_pFace;
  // Declared before scope and so destroyed after it: the face's pointer is cleared while the cache
  // still exists.
  ZanGlyphMetricsCache glyphMetrics;
  const MetricsScope scope(face, glyphMetrics);
  ZanTextLayout layout;
  if (!LayOut(call, face, layout)) {
    return false;
  }
  std::vector<ZanTextLine> lines;
  ZanTextLineIter iter;
  while (layout.NextLine(iter)) {
    ZanTextLine& line = lines.emplace_back();
    line.Init(layout, iter);
    line.m_Box = layout.GetRangeBox(iter.first, iter.last, call.lineSpacing);
    line.m_Box.right += call.shadowX;
    line.m_Box.bottom += call.shadowY;
  }
  m_nLineCount = static_cast<int32_t>(std::min<size_t>(lines.size(), INT32_MAX));
  std::vector<LinePlace> places;
  if (lines.empty() || !Place(call, face, lines, places)) {
    return false;
  }
  DrawLines(call, face, lines, places);
  return true;
}

// Lays the codes out, settles the spacings with the font's adjustments, and marks the line
// breaks and wrap points.
bool CZanText::LayOut(DrawCall& call, ZanFontFace& face, ZanTextLayout& layout) {
  if (!face.Layout(layout, call.codes.get(), call.SizeX(), call.SizeY(),
                   call.Has(kFontBox) ? 0 : ZanFontFace::kLayoutNoFontBox,
                   static_cast<int32_t>(call.charSpacing))) {
    return false;
  }
  const FT_Size_Metrics& metrics = face.m_pFace->size->metrics;
  // 0 asks for the font's own line height plus a tenth, turned from 1/64 pixel into whole pixels:
  // 1280 gives 1408, then 22.
  if (call.lineSpacing == 0) {
    call.lineSpacing = (11 * static_cast<int64_t>(metrics.height) / 10) / 64;
  }
  const int64_t n = call.sizeX > 0 ? call.sizeX : call.sizeY;
  const int64_t m = call.sizeY > 0 ? call.sizeY : call.sizeX;
  // Both divisions truncate, so small adjustments vanish: with n at 1280 a character adjustment of
  // 50 adds 1 and one of 49 adds nothing. Layout above ran with the caller's own spacing; the sum
  // is what measuring and drawing use.
  call.charSpacing += call.font->m_nCharSpaceAdj * n / 64000;
  call.lineSpacing += call.font->m_nLineSpaceAdj * m / 4096000;
  call.lineHeight = (metrics.ascender - metrics.descender) / 64;
  if (!Fits32(call.charSpacing)) {
    return false;
  }
  layout.MarkLineBreaks();
  if (!call.Has(kNoWrap)) {
    layout.WrapLines(call.right - call.left, call.font->m_bWrapOnChars || call.Has(kWrapOnChars));
  }
  return true;
}

// Places the block by its first line's top and last line's bottom, and each line in it; false
// when measuring fails or a position does not fit 32 bits. Then the block's extent is kept.
bool CZanText::Place(DrawCall& call, ZanFontFace& face, const std::vector<ZanTextLine>& lines,
                     std::vector<LinePlace>& places) {
  const uint32_t measureFlags = (call.Has(kLineBoxes) ? 0 : ZanFontFace::kMeasureInk) |
                                (call.Has(kFontBox) ? 0 : ZanFontFace::kMeasureNoFontBox);
  ZanTextBox first;
  ZanTextBox last;
  if (!face.MeasureLine(lines.front().Codes(), first, call.SizeX(), call.SizeY(), measureFlags,
                        call.CharSpacing(), nullptr, nullptr) ||
      !face.MeasureLine(lines.back().Codes(), last, call.SizeX(), call.SizeY(), measureFlags,
                        call.CharSpacing(), nullptr, nullptr)) {
    return false;
  }
  // The block's height and offsets cancel the start values of a line without ink exactly.
  const auto count = static_cast<int64_t>(lines.size());
  // The shadow that DrawCodes added to the box is taken off again, so it has no part in the
  // block's height.
  const int64_t lastBoxBottom = lines.back().m_Box.bottom - call.shadowY;
  // Three lines at spacing 22 and line height 20 make 64 when last.bottom equals lastBoxBottom.
  const int64_t blockHeight =
      (count - 1) * call.lineSpacing + call.lineHeight + last.bottom - lastBoxBottom;
  const int64_t inkOffset = first.top - lines.front().m_Box.top;
  int64_t blockY = 0;
  // kTop wins over kBottom. Taking inkOffset off puts the ink, not the line's origin, on the top
  // edge.
  if (call.Has(kTop)) {
    blockY = call.top - inkOffset;
  } else if (call.Has(kBottom)) {
    blockY = call.bottom - blockHeight;
  } else {
    // Leaves the same space above and below the text: from 0 to 100 with height 64 and offset 4,
    // blockY is 16, so the text runs from 20 to 80.
    blockY = call.top + (call.bottom - call.top - blockHeight - inkOffset) / 2;
  }
  bool fits = Fits32(blockY + inkOffset) && Fits32(blockY + blockHeight);
  for (int64_t k = 0; k < count; ++k) {
    const LinePlace& place =
        places.emplace_back(PlaceLine(call, lines[static_cast<size_t>(k)].m_Box, blockY, k));
    // DrawLines narrows x and right without a test of its own, so one line that does not fit
    // refuses the whole text.
    fits = fits && Fits32(place.x) && Fits32(place.x + place.width) && Fits32(place.y) &&
           Fits32(place.x + call.shadowX) && Fits32(place.y + call.shadowY);
  }
  if (!fits) {
    return false;
  }
  // Stored only once every position fits, so a refused text keeps the former top and bottom.
  m_LastRect.top = static_cast<int32_t>(blockY + inkOffset);
  m_LastRect.bottom = static_cast<int32_t>(blockY + blockHeight);
  if (call.Has(kMeasure)) {
    *call.out[1] = m_LastRect.top;
    *call.out[3] = m_LastRect.bottom;
  }
  return true;
}

// Writes each line's extent and draws it, shadow first, into the targets.
void CZanText::DrawLines(const DrawCall& call, ZanFontFace& face,
                         const std::vector<ZanTextLine>& lines,
                         const std::vector<LinePlace>& places) {
  ZanTextClip clip;
  if (call.Has(kClip)) {
    clip = {call.left, call.top, call.right, call.bottom};
  }
  const uint32_t lineFlags = LineFlags(call.flags);
  const bool shadow = call.shadowX != 0 || call.shadowY != 0;
  // A line's shadow is drawn just before the line itself, so it lies under its own text but over
  // earlier lines where they meet.
  for (size_t k = 0; k < lines.size(); ++k) {
    const LinePlace& place = places[k];
    const auto x = static_cast<int32_t>(place.x);
    const auto right = static_cast<int32_t>(place.x + place.width);
    if (call.Has(kMeasure)) {
      *call.out[0] = std::min(*call.out[0], x);
      *call.out[2] = std::max(*call.out[2], right);
    }
    // Overwritten by each line, so the last line's left and right remain; the caller's measured
    // outputs span the whole block.
    m_LastRect.left = x;
    m_LastRect.right = right;
    if (!call.targets.Any()) {
      continue;
    }
    const char32_t* codes = lines[k].Codes();
    if (shadow) {
      face.DrawLine(call.targets, codes, place.x + call.shadowX, place.y + call.shadowY,
                    call.SizeX(), call.SizeY(), call.shadowColour, call.shadowOpacity, lineFlags,
                    call.CharSpacing(), clip);
    }
    face.DrawLine(call.targets, codes, place.x, place.y, call.SizeX(), call.SizeY(), call.colour,
                  call.opacity, lineFlags, call.CharSpacing(), clip);
  }
}
