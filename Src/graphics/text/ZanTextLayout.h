#pragma once

#include <cstdint>
#include <limits>
#include <vector>

// A box in whole pixels. Kept in 64 bits: positions come from sizes, spacings and rectangles
// that info files and scripts supply, and the caller refuses what does not fit 32 bits.
struct ZanTextBox {
  int64_t left = std::numeric_limits<int32_t>::max();
  int64_t top = std::numeric_limits<int32_t>::max();
  int64_t right = std::numeric_limits<int32_t>::min();
  int64_t bottom = std::numeric_limits<int32_t>::min();

  // Still the start values: nothing widened it.
  bool IsEmpty() const { return left > right; }
  void Widen(const ZanTextBox& other);
};

// One code of a laid-out text. Codes below 32 keep pen and box at 0.
struct ZanTextGlyph {
  char32_t code = 0;
  int32_t pos = 0;
  int64_t penX = 0;  // 26.6
  int64_t penY = 0;
  ZanTextBox box{0, 0, 0, 0};
  bool bBreak = false;
  bool bSkip = false;
};

// The current line of a walk over a layout: glyph indices, -1 before the first line.
struct ZanTextLineIter {
  int32_t first = -1;
  int32_t last = -1;
};

// The glyphs of one text, the terminator's glyph last.
class ZanTextLayout {
public:
  // One glyph per code and the terminator's; false for a null or empty text.
  bool Init(const char32_t* codes);
  void Free();

  // Marks 0, 10 and 13; the second code of a 13-10 or 10-13 pair stays unmarked.
  void MarkLineBreaks();
  // Marks wrap points where a glyph passes width pixels from its line's left edge, and skips the
  // blanks after them.
  void WrapLines(int64_t width, bool wrapOnChars);
  // Moves iter to the next line; false when there is none. The terminator alone is no line.
  bool NextLine(ZanTextLineIter& iter) const;
  // The ink box of glyphs first to last, relative to the first glyph's pen; every break mark
  // moves the glyphs after it one line spacing down.
  ZanTextBox GetRangeBox(int32_t first, int32_t last, int64_t lineSpacing) const;

  int32_t Terminator() const { return m_nCodes; }

  bool m_bValid = false;
  std::vector<ZanTextGlyph> m_Glyphs;
  int32_t m_nCodes = 0;

private:
  int32_t FindBreak(int32_t from) const;
};
