/*
 * Measures short texts with CZanText and compares the rectangle, line count and log with values
 * worked out for a font of plain boxes. Tables of calls feed two parameterised suites, one for
 * placements and one for refusals, while single tests cover rules that need several calls or their
 * own font setup. The rectangle is passed by pointer, so the same four edges carry the layout area
 * in and the measured extent out. The fixture's m_Text keeps its fonts, line count and last
 * rectangle from call to call, and some tests depend on that.
 */
#include <limits>
#include <string>

#include "graphics/text/TextTestFixture.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// A size of 1024 is 16 pixels, at 64 units to the pixel. A zero line spacing asks for the default
// spacing and a null font for the default font, so a case sets just the fields it is about.
struct Call {
  const char* text = "AB";
  ZanTextRect rect{0, 0, 100, 100};
  uint32_t flags = CZanText::kMeasure;
  int32_t sizeX = 1024;
  int32_t sizeY = 1024;
  int32_t shadowX = 0;
  int32_t shadowY = 0;
  int32_t lineSpacing = 0;
  int32_t charSpacing = 0;
  const char* font = nullptr;
};

struct Result {
  bool ok = false;
  ZanTextRect rect;
};

// Works on a copy of the case's rectangle, because the call overwrites the four edges in place and
// the failure test still needs the original to compare with.
Result Measure(CZanText& text, const Call& c) {
  Result r;
  r.rect = c.rect;
  r.ok = text.Measure(c.text, &r.rect.left, &r.rect.top, &r.rect.right, &r.rect.bottom, c.font,
                      c.sizeX, c.sizeY, 0xffffff, 255, c.shadowX, c.shadowY, 0, 255,
                      c.lineSpacing, c.flags, c.charSpacing);
  return r;
}

struct PlaceCase {
  const char* name;
  Call call;
  ZanTextRect expected;
  int32_t lines;
};

class DrawPlaceTest : public TextTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(DrawPlaceTest, MeasuredRectangle) {
  StartBox();
  const PlaceCase& c = GetParam();
  const Result r = Measure(m_Text, c.call);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.rect.left, c.expected.left);
  EXPECT_EQ(r.rect.top, c.expected.top);
  EXPECT_EQ(r.rect.right, c.expected.right);
  EXPECT_EQ(r.rect.bottom, c.expected.bottom);
  EXPECT_EQ(m_Text.GetLineCount(), c.lines);
}

// With replaces the flags of a Call instead of adding to them, so kM has to be part of whatever
// set is passed to it or to the helpers built on it.
constexpr uint32_t kM = CZanText::kMeasure;
constexpr uint32_t kTL = kM | CZanText::kTop | CZanText::kLeft;

Call With(uint32_t flags) {
  Call c;
  c.flags = flags;
  return c;
}
Call WithRect(uint32_t flags, ZanTextRect rect) {
  Call c = With(flags);
  c.rect = rect;
  return c;
}
Call WithText(uint32_t flags, const char* text) {
  Call c = With(flags);
  c.text = text;
  return c;
}
Call WithShadow(uint32_t flags, int32_t x, int32_t y) {
  Call c = With(flags);
  c.shadowX = x;
  c.shadowY = y;
  return c;
}

// "AB" at 16 pixels: ink 18 wide and 8 high, 4 below the line's top; lines 16 high, 17 apart.
const PlaceCase kPlaceCases[] = {
    {"TopLeft", With(kTL), {0, 0, 18, 8}, 1},
    {"Centred", With(kM), {41, 46, 59, 54}, 1},
    {"BottomRight", With(kM | CZanText::kBottom | CZanText::kRight), {82, 92, 100, 100}, 1},
    {"TopWinsOverBottom", With(kM | CZanText::kTop | CZanText::kBottom | CZanText::kLeft),
     {0, 0, 18, 8}, 1},
    {"LeftWinsOverRight", With(kM | CZanText::kTop | CZanText::kLeft | CZanText::kRight),
     {0, 0, 18, 8}, 1},
    {"CentringTruncatesToTheLeftEdge", WithRect(kM | CZanText::kTop, {0, 0, 19, 100}),
     {0, 0, 18, 8}, 1},
    {"CentringTruncatesTowardZero", WithRect(kM | CZanText::kTop, {0, 0, 15, 100}),
     {-1, 0, 17, 8}, 1},
    {"ReversedRectangle", WithRect(kM | CZanText::kBottom | CZanText::kRight, {100, 100, 0, 0}),
     {82, 92, 100, 100}, 1},
    {"ShadowMovesRightAlignedLineByTwice",
     WithShadow(kM | CZanText::kTop | CZanText::kRight, 2, 2), {78, 0, 100, 8}, 1},
    {"ShadowKeepsBottomPlacement", WithShadow(kM | CZanText::kBottom | CZanText::kLeft, 2, 2),
     {0, 92, 22, 100}, 1},
    {"TwoLinesDefaultSpacing", WithText(kTL, "A\nB"), {0, 0, 8, 25}, 2},
    {"PenRunsOnAcrossLines", WithText(kM | CZanText::kTop | CZanText::kRight, "AAA\nB"),
     {72, 0, 100, 25}, 2},
    {"TrailingBreakDrawsTheLine", WithText(kTL, "AB\n"), {0, 0, 18, 8}, 1},
    {"InklessLastLine", WithText(kTL, "A\n\n"), {0, 0, 8, 29}, 2},
    {"WrapsToTheWidth", WithRect(kTL, {0, 0, 30, 100}), {0, 0, 18, 8}, 1},
    {"WrappedWords", [] {
       // On one line "AB CD" takes 42 pixels, more than the 30 available, so CD moves down by 17:
       // bottom 17 + 8 = 25.
       Call c = WithRect(kTL, {0, 0, 30, 100});
       c.text = "AB CD";
       return c;
     }(), {0, 0, 18, 25}, 2},
    {"NoWrapFlag", [] {
       // Kept on one line, the same text runs past its rectangle: C starts at 24 and D ends at 24
       // + 18 = 42.
       Call c = WithRect(kTL | CZanText::kNoWrap, {0, 0, 30, 100});
       c.text = "AB CD";
       return c;
     }(), {0, 0, 42, 8}, 1},
    {"ExplicitLineSpacing", [] {
       // The second line starts 20 down instead of 17, so the bottom is 20 + 8 = 28.
       Call c = WithText(kTL, "A\nB");
       c.lineSpacing = 20;
       return c;
     }(), {0, 0, 8, 28}, 2},
    {"LineBoxesMeasureTheFullLine", With(kTL | CZanText::kLineBoxes), {0, 0, 18, 16}, 1},
    {"CharacterSpacing", [] {
       // 128 units are 2 pixels, added once between A and B: 18 + 2 = 20.
       Call c = With(kTL);
       c.charSpacing = 128;
       return c;
     }(), {0, 0, 20, 8}, 1},
};

INSTANTIATE_TEST_SUITE_P(BoxFont, DrawPlaceTest, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 16 x 11 / 10 is 17.6, cut to 17. An explicit 17 must therefore measure the same as a spacing of
// zero.
TEST_F(TextTest, DefaultSpacingIsElevenTenthsOfTheLineHeight) {
  StartBox();
  Call c = WithText(kTL, "A\nB");
  c.lineSpacing = 17;
  const Result given = Measure(m_Text, c);
  c.lineSpacing = 0;
  const Result byDefault = Measure(m_Text, c);
  ASSERT_TRUE(given.ok);
  EXPECT_EQ(byDefault.rect.bottom, given.rect.bottom);
}

// The lines are 28 and 8 wide and right-aligned, so the block spans 72 to 100, yet left and right
// here describe B alone: 100 - 8 = 92. Top and bottom span both lines, 0 to 17 + 8 = 25.
TEST_F(TextTest, LastRectangleHoldsTheLastLineAndTheBlock) {
  StartBox();
  Call c = WithText(kM | CZanText::kTop | CZanText::kRight, "AAA\nB");
  ASSERT_TRUE(Measure(m_Text, c).ok);
  const ZanTextRect& last = m_Text.GetLastRect();
  EXPECT_EQ(last.left, 92);
  EXPECT_EQ(last.right, 100);
  EXPECT_EQ(last.top, 0);
  EXPECT_EQ(last.bottom, 25);
}

struct FailCase {
  const char* name;
  Call call;
  bool startValues;  // the rectangle holds the measuring start values afterwards
};

class DrawFailTest : public TextTest, public ::testing::WithParamInterface<FailCase> {};

// Tells early refusals from late ones. A call refused before measuring starts leaves the caller's
// edges as they were; a later failure has already replaced them with the extreme start values, so
// a caller can't count on its rectangle surviving.
TEST_P(DrawFailTest, FailsWithoutDrawing) {
  StartBox();
  const FailCase& c = GetParam();
  const Result r = Measure(m_Text, c.call);
  EXPECT_FALSE(r.ok);
  if (c.startValues) {
    EXPECT_EQ(r.rect.left, kMax);
    EXPECT_EQ(r.rect.top, kMax);
    EXPECT_EQ(r.rect.right, kMin);
    EXPECT_EQ(r.rect.bottom, kMin);
  } else {
    EXPECT_EQ(r.rect.left, c.call.rect.left);
    EXPECT_EQ(r.rect.right, c.call.rect.right);
  }
}

Call Sized(int32_t x, int32_t y) {
  Call c = With(kTL);
  c.sizeX = x;
  c.sizeY = y;
  return c;
}

// Legal sizes run from 32 to 262144 units, half a pixel to 4096 pixels, so 31 and 262145 fall just
// outside.
const FailCase kFailCases[] = {
    {"EmptyText", WithText(kTL, ""), true},
    {"BreaksOnly", WithText(kTL, "\r\n\r\n"), true},
    {"BothSizesZero", Sized(0, 0), false},
    {"SizeBelowHalfAPixel", Sized(31, 31), true},
    {"SizeAboveTheLargest", Sized(262145, 1024), true},
    {"IllegalUtf8", WithText(kTL, "A\xC0\x80"), false},
    {"PlacementOutside32Bits", [] {
       // The third line would start 2 x kMax below the first, which no int32_t can hold.
       Call c = WithText(kTL, "A\nB\nC");
       c.lineSpacing = kMax;
       return c;
     }(), true},
    {"WidthOutside32Bits", WithShadow(kM | CZanText::kRight, kMax, 0), true},
};

INSTANTIATE_TEST_SUITE_P(BoxFont, DrawFailTest, ::testing::ValuesIn(kFailCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, SizesAtTheLimits) {
  StartBox();
  EXPECT_TRUE(Measure(m_Text, Sized(32, 32)).ok);
  EXPECT_TRUE(Measure(m_Text, Sized(262144, 1024)).ok);
  const Result both = Measure(m_Text, Sized(640, 640));
  // A zero size on one axis takes the value of the other, so all three calls must agree.
  const Result xZero = Measure(m_Text, Sized(0, 640));
  const Result yZero = Measure(m_Text, Sized(640, 0));
  ASSERT_TRUE(both.ok);
  EXPECT_EQ(xZero.rect.right, both.rect.right);
  EXPECT_EQ(xZero.rect.bottom, both.rect.bottom);
  EXPECT_EQ(yZero.rect.right, both.rect.right);
  EXPECT_EQ(yZero.rect.bottom, both.rect.bottom);
  // Ten pixels give a width of about 18 x 10 / 16 = 11. Without this check, three results that all
  // ignored the size would pass as equal.
  EXPECT_LT(both.rect.right, 18);
}

// The lower limit applies after the font's scale, given in thousandths: 64 x 500 / 1000 = 32 is
// just legal, while 63 comes to 31.5 and fails. 2048 scales to 1024 and gives the usual 18 by 8.
TEST_F(TextTest, ScaledSizesFailBelowHalfAPixel) {
  AddFontFile("box.ttf", fontfix::StandardBoxFont());
  Start("[font]\nname=Half\nfile=box.ttf\nsystem=true\nscalex=500\nscaley=500\n");
  EXPECT_TRUE(Measure(m_Text, Sized(64, 64)).ok);
  EXPECT_FALSE(Measure(m_Text, Sized(63, 64)).ok);
  const Result half = Measure(m_Text, Sized(2048, 2048));
  EXPECT_EQ(half.rect.right, 18);
  EXPECT_EQ(half.rect.bottom, 8);
}

TEST_F(TextTest, IllegalUtf8IsLoggedAndLeavesTheResultsAlone) {
  StartBox();
  // A good call comes first, so that the 2 lines and the bottom of 25 checked at the end can only
  // be left over from it.
  ASSERT_TRUE(Measure(m_Text, WithText(kTL, "A\nB")).ok);
  const std::string before = m_Log.Text();
  EXPECT_FALSE(Measure(m_Text, WithText(kTL, "x\xF5y")).ok);
  EXPECT_EQ(m_Log.Text().substr(before.size()),
            "CZanText::Draw : Unable to draw string because of illegal UTF8! (sText=x\xF5y)\n");
  EXPECT_EQ(m_Text.GetLineCount(), 2);
  EXPECT_EQ(m_Text.GetLastRect().bottom, 25);
}

// Lines are counted before they are placed, so a call that overflows still stores its 3 lines.
// Empty text fails too but stores 0, unlike illegal UTF-8, which keeps the earlier count.
TEST_F(TextTest, LineCountIsStoredBeforePlacementFails) {
  StartBox();
  Call c = WithText(kTL, "A\nB\nC");
  c.lineSpacing = kMax;
  EXPECT_FALSE(Measure(m_Text, c).ok);
  EXPECT_EQ(m_Text.GetLineCount(), 3);
  EXPECT_FALSE(Measure(m_Text, WithText(kTL, "")).ok);
  EXPECT_EQ(m_Text.GetLineCount(), 0);
}

TEST_F(TextTest, UnknownFontDrawsWithTheDefault) {
  fontfix::BoxFont wide = fontfix::StandardBoxFont();
  // With box and advance doubled, B covers 20 to 36 instead of 10 to 18, so the right edge tells
  // which font was used.
  for (fontfix::Glyph& g : wide.glyphs) {
    g.xMax = static_cast<int16_t>(g.xMax * 2);
    g.advance = static_cast<int16_t>(g.advance * 2);
  }
  AddFontFile("box.ttf", fontfix::StandardBoxFont());
  AddFontFile("wide.ttf", wide);
  Start("[font]\nname=Box\nfile=box.ttf\nsystem=true\ndefault=true\n"
        "[font]\nname=Wide\nfile=wide.ttf\nsystem=true\n");
  Call c = With(kTL);
  c.font = "WIDE";
  EXPECT_EQ(Measure(m_Text, c).rect.right, 36);
  c.font = "Nothing";
  EXPECT_EQ(Measure(m_Text, c).rect.right, 18);
  c.font = nullptr;
  EXPECT_EQ(Measure(m_Text, c).rect.right, 18);
}

TEST_F(TextTest, FontAdjustmentsScaleWithTheSize) {
  AddFontFile("box.ttf", fontfix::StandardBoxFont());
  Start("[font]\nname=Adj\nfile=box.ttf\nsystem=true\ncharspaceadj=8000\nlinespaceadj=40000\n");
  // Line spacing + 40000 x 1024 / 4096000 = 10 pixels. The character spacing (+ 8000 x 1024 /
  // 64000 = 2 pixels) reaches the measuring and drawing, not the layout's boxes.
  const Result r = Measure(m_Text, WithText(kTL, "AB\nA"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.rect.right, 18);
  // The second line starts 17 + 10 = 27 down and its ink is 8 high.
  EXPECT_EQ(r.rect.bottom, 35);
}

TEST_F(TextTest, NoFontsFail) {
  Start("[other]\nx=1\n");
  EXPECT_FALSE(Measure(m_Text, With(kTL)).ok);
}

TEST_F(TextTest, InfoTextsByIdentifier) {
  AddFontFile("box.ttf", fontfix::StandardBoxFont());
  Start("[font]\nname=Box\nfile=box.ttf\nsystem=true\n[text]\nid=HELLO\nval=AB\n");
  ZanTextRect r{0, 0, 100, 100};
  // The identifier leads to the text AB, hence the width of 18. The later calls reuse r without
  // resetting it, so only their return values mean anything.
  EXPECT_TRUE(m_Text.MeasureInfoText("HELLO", &r.left, &r.top, &r.right, &r.bottom, nullptr, 1024,
                                     1024, 0, 255, 0, 0, 0, 0, 0, kTL, 0));
  EXPECT_EQ(r.right, 18);
  EXPECT_FALSE(m_Text.MeasureInfoText("NONE", &r.left, &r.top, &r.right, &r.bottom, nullptr,
                                      1024, 1024, 0, 255, 0, 0, 0, 0, 0, kTL, 0));
  EXPECT_FALSE(m_Text.MeasureInfoText(nullptr, &r.left, &r.top, &r.right, &r.bottom, nullptr,
                                      1024, 1024, 0, 255, 0, 0, 0, 0, 0, kTL, 0));
}

}  // namespace
