/*
 * Checks how ZanTextLayout marks breaks, wraps lines and measures ranges, with glyph places set by
 * hand so that expected values are plain arithmetic. Laid builds the layout, MarkLineBreaks and
 * then WrapLines put their marks on its glyphs, and Marks and Lines turn the outcome into strings
 * to compare. The range tests read boxes from the same hand-placed glyphs.
 */
#include "graphics/text/ZanTextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A layout of the codes whose glyphs each stand `advance` pixels apart, `ink` pixels wide
// (codes of 32 and less keep no ink, as blanks do), so boxes are simple to read.
ZanTextLayout Laid(const std::u32string& text, int64_t advance = 10, int64_t ink = 8) {
  ZanTextLayout layout;
  EXPECT_TRUE(layout.Init(text.c_str()));
  int64_t pen = 0;
  for (int32_t i = 0; i < layout.m_nCodes; ++i) {
    ZanTextGlyph& g = layout.m_Glyphs[static_cast<size_t>(i)];
    // A break code gets no place and does not move the pen, so in "ABC\nDEF" the D stands at 30,
    // right after C at 20.
    if (g.code < 32) {
      continue;
    }
    // The pen counts 64ths of a pixel while the box holds whole pixels: by default the second
    // glyph has penX 640 and a box from 10 to 18.
    g.penX = pen * 64;
    g.box = {pen, 0, pen + (g.code > 32 ? ink : 0), 16};
    pen += advance;
  }
  return layout;
}

std::string Marks(const ZanTextLayout& layout) {
  std::string marks;
  for (const ZanTextGlyph& g : layout.m_Glyphs) {
    // One character per glyph entry, the terminator included, so the marks are one longer than the
    // text.
    marks += g.bBreak ? (g.bSkip ? '*' : 'B') : (g.bSkip ? 'S' : '.');
  }
  return marks;
}

// The lines as texts, each with its break code shown as '|'.
std::vector<std::string> Lines(const ZanTextLayout& layout) {
  std::vector<std::string> lines;
  ZanTextLineIter iter;
  while (layout.NextLine(iter)) {
    std::string line;
    for (int32_t i = iter.first; i <= iter.last; ++i) {
      const char32_t c = layout.m_Glyphs[static_cast<size_t>(i)].code;
      // The terminator is below 32 too, so the last line also ends in '|', while a line ended by
      // wrapping has no bar: "AB CD" at width 40 gives "AB" and "CD|".
      line += c < 32 ? '|' : static_cast<char>(c);
    }
    lines.push_back(line);
  }
  return lines;
}

TEST(TextLayout, InitRefusesEmptyAndEndsWithTheTerminator) {
  ZanTextLayout layout;
  EXPECT_FALSE(layout.Init(nullptr));
  EXPECT_FALSE(layout.Init(U""));
  ASSERT_TRUE(layout.Init(U"ab"));
  ASSERT_EQ(layout.m_Glyphs.size(), 3u);
  EXPECT_EQ(layout.m_Glyphs[2].code, 0u);
  EXPECT_EQ(layout.m_Glyphs[2].pos, 2);
  EXPECT_TRUE(layout.m_bValid);
}

struct BreakCase {
  const char* name;
  std::u32string text;
  const char* marks;
  std::vector<std::string> lines;
};

class LineBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakTest, MarksAndLines) {
  const BreakCase& c = GetParam();
  ZanTextLayout layout = Laid(c.text);
  layout.MarkLineBreaks();
  EXPECT_EQ(Marks(layout), c.marks);
  EXPECT_EQ(Lines(layout), c.lines);
}

// In a pair of break codes only the first is marked, and the terminator carries a mark as well:
// "A\r\nB" gives ".B..B".
const BreakCase kBreakCases[] = {
    {"EmptyLineBetween", U"A\n\nB", ".BB.B", {"A|", "|", "B|"}},
    {"LeadingBreakPassedOver", U"\nA", "B.B", {"A|"}},
    {"CrLfIsOneBreak", U"A\r\nB", ".B..B", {"A|", "B|"}},
    {"LfCrIsOneBreak", U"A\n\rB", ".B..B", {"A|", "B|"}},
    {"TwoPairsAloneGiveNoLine", U"\r\n\r\n", "B.B.B", {}},
    {"TrailingBreakMakesNoTerminatorLine", U"A\n", ".BB", {"A|"}},
    {"TrailingEmptyLineKept", U"A\n\n", ".BBB", {"A|", "|"}},
    {"NoBreak", U"AB", "..B", {"AB|"}},
};

INSTANTIATE_TEST_SUITE_P(Texts, LineBreakTest, ::testing::ValuesIn(kBreakCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The right edge of the ink decides what fits: D in "AB CD" ends at 48, so a width of 48 keeps one
// line and 40 wraps at the blank. With onChars set a long word is split: at width 20 B still fits,
// ending at 18, and C, ending at 28, starts the next line.
struct WrapCase {
  const char* name;
  std::u32string text;
  int64_t width;
  bool onChars;
  std::vector<std::string> lines;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, Lines) {
  const WrapCase& c = GetParam();
  ZanTextLayout layout = Laid(c.text);
  layout.MarkLineBreaks();
  layout.WrapLines(c.width, c.onChars);
  EXPECT_EQ(Lines(layout), c.lines);
}

// Glyph k spans pixels 10k to 10k + 8 of the text's pen.
const WrapCase kWrapCases[] = {
    {"FitsOnOneLine", U"AB CD", 48, false, {"AB CD|"}},
    {"WrapsAtTheBlank", U"AB CD", 40, false, {"AB", "CD|"}},
    {"BlanksAfterTheWrapSkipped", U"AB   CD", 40, false, {"AB", "CD|"}},
    {"LongWordStaysWhole", U"ABCDEF", 20, false, {"ABCDEF|"}},
    {"LongWordSplitOnChars", U"ABCDEF", 20, true, {"AB", "CD", "EF|"}},
    {"WrappedLastWordLeavesNoEmptyLine", U"ABCD ", 35, false, {"ABCD"}},
    {"ShortFirstWordWraps", U"A BCD", 20, false, {"A", "BCD|"}},
    {"LeftEdgeRestartsAfterBreak", U"ABC\nDEF", 28, false, {"ABC|", "DEF|"}},
    {"GlyphWiderThanTheWidthStandsAlone", U"ABC", 5, true, {"A", "B", "C|"}},
};

INSTANTIATE_TEST_SUITE_P(Texts, WrapTest, ::testing::ValuesIn(kWrapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, WrapNeedsTwoCodes) {
  ZanTextLayout layout = Laid(U"A");
  // MarkLineBreaks is left out so that the marks start empty, and no ink fits a width of 0, so a
  // mark here could come only from WrapLines.
  layout.WrapLines(0, true);
  EXPECT_EQ(Marks(layout), "..");
}

TEST(TextLayout, RangeBoxIsRelativeToTheFirstPenAndSpacesLines) {
  ZanTextLayout layout = Laid(U"AB CD");
  layout.MarkLineBreaks();
  layout.WrapLines(40, false);
  // Second line: C at pen 30, D at 40 (pixels); relative to C's pen.
  const ZanTextBox second = layout.GetRangeBox(3, 5, 20);
  EXPECT_EQ(second.left, 0);
  // D's ink ends at 48, less C's pen of 30; the terminator at index 5 has no ink and must not
  // widen the box.
  EXPECT_EQ(second.right, 18);
  EXPECT_EQ(second.top, 0);
  EXPECT_EQ(second.bottom, 16);
  // Across the wrap mark on B the line spacing moves C and D down.
  const ZanTextBox both = layout.GetRangeBox(0, 5, 20);
  // Wrapping leaves the pens alone, so the right edge is still D's 48; only the height grows, 16
  // plus one line spacing of 20.
  EXPECT_EQ(both.right, 48);
  EXPECT_EQ(both.bottom, 36);
}

TEST(TextLayout, RangeBoxOfBreakCodesAloneIsEmpty) {
  ZanTextLayout layout = Laid(U"A\n\nB");
  layout.MarkLineBreaks();
  // Index 2 is the second break code, which has no ink; the range 0 to 1 holds A.
  EXPECT_TRUE(layout.GetRangeBox(2, 2, 20).IsEmpty());
  EXPECT_FALSE(layout.GetRangeBox(0, 1, 20).IsEmpty());
}

}  // namespace
