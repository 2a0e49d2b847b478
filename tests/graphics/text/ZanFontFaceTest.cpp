/*
 * Checks loading, gamma, layout and measuring of one font face over box fonts built in memory,
 * whose glyphs are plain rectangles, so that every expected edge can be worked out by hand. Sizes
 * and pens are in 1/64 pixel, while glyph boxes and extents are in whole pixels. The layout and
 * measuring tests take their rows from tables, each row loading a fresh face through the fixture.
 * Faces made as locals are gone before TearDown releases the FreeType library.
 */
#include "graphics/text/ZanFontFace.h"

#include <string>

#include "graphics/text/FaceTestFixture.h"
#include "graphics/text/TextTestFixture.h"

namespace {

TEST_F(FaceTest, RefusesBadLoads) {
  m_Bytes = fontfix::WriteBoxFont(fontfix::StandardBoxFont());
  const auto size = static_cast<int32_t>(m_Bytes.size());
  const std::vector<uint8_t> junk(200, 0x41);
  struct Case {
    const char* what;
    int32_t size;
    const uint8_t* bytes;
    int32_t index;
    int32_t gamma;
  };
  // One argument is spoilt in each row while the rest stay good. FreeType treats a negative face
  // index as a question about the file, not as a face to load, so -1 has to be refused.
  const Case cases[] = {
      {"gamma 0", size, m_Bytes.data(), 0, 0},
      {"negative gamma", size, m_Bytes.data(), 0, -1000},
      {"query index", size, m_Bytes.data(), -1, 3000},
      {"missing face", size, m_Bytes.data(), 1, 3000},
      {"no size", 0, m_Bytes.data(), 0, 3000},
      {"no bytes", size, nullptr, 0, 3000},
      {"not a font", 200, junk.data(), 0, 3000},
  };
  for (const Case& c : cases) {
    ZanFontFace face(nullptr);
    EXPECT_FALSE(face.LoadMemory(c.size, c.bytes, c.index, c.gamma)) << c.what;
    EXPECT_FALSE(face.m_bLoaded) << c.what;
    // A face that failed to load has no scale, and asking for one gives 0 instead of a stale
    // value.
    EXPECT_EQ(face.ScaleFontUnits(64), 0) << c.what;
  }
  ZanFontFace face(nullptr);
  EXPECT_FALSE(face.LoadFile("/nonexistent/box.ttf", 0, 3000));
  EXPECT_FALSE(face.LoadFile(nullptr, 0, 3000));
}

TEST_F(FaceTest, GammaTable) {
  ZanFontFace& face = Load(fontfix::StandardBoxFont(), 3000);
  EXPECT_EQ(face.m_Gamma[0], 0);
  // Results are cut, not rounded: (254 / 255)^(1/3) x 255 is about 254.7 and becomes 254.
  EXPECT_EQ(face.m_Gamma[254], 254);
  EXPECT_EQ(face.m_Gamma[255], 255);
  // Cube root: (64 / 255)^(1/3) x 255 = 160.6.
  EXPECT_EQ(face.m_Gamma[64], 160);
  EXPECT_DOUBLE_EQ(face.m_dGamma, 3.0);
  // Gamma is passed in thousandths, so 1000 means 1.0 and the table has to map each value to
  // itself, with nothing lost when it is cut to a whole number.
  face.SetGamma(1000);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(face.m_Gamma[static_cast<size_t>(i)], i);
  }
}

struct PenCase {
  const char* name;
  // In 1/64 pixel: 1024 is 16 pixels and 2048 is 32.
  int32_t size;
  int16_t kern;
  std::u32string text;
  uint32_t flags;
  // pen x (26.6) and box left, right of each code, and every box's bottom.
  std::vector<std::array<int64_t, 3>> glyphs;
  int64_t bottom;
};

class LayoutPenTest : public FaceTest, public ::testing::WithParamInterface<PenCase> {};

TEST_P(LayoutPenTest, PensAndBoxes) {
  const PenCase& c = GetParam();
  ZanFontFace& face = Load(KernedWideBoxFont(c.kern));
  ZanTextLayout layout;
  ASSERT_TRUE(face.Layout(layout, c.text.c_str(), c.size, c.size, c.flags, 0));
  ASSERT_EQ(layout.m_nCodes, static_cast<int32_t>(c.glyphs.size()));
  for (size_t i = 0; i < c.glyphs.size(); ++i) {
    const ZanTextGlyph& g = layout.m_Glyphs[i];
    EXPECT_EQ(g.penX, c.glyphs[i][0]) << i;
    EXPECT_EQ(g.box.left, c.glyphs[i][1]) << i;
    EXPECT_EQ(g.box.right, c.glyphs[i][2]) << i;
    EXPECT_EQ(g.box.top, 0) << i;
    // Codes below 32 are line breaks; they keep their place in the array but get an empty box.
    EXPECT_EQ(g.box.bottom, g.code < 32 ? 0 : c.bottom) << i;
  }
}

// Without this flag the last code's right edge comes from the box of the whole font, not from its
// own glyph. For B at pen 640 that is (640 + 700) / 64 = 20 whole pixels instead of 18.
constexpr uint32_t kOwnEdges = ZanFontFace::kLayoutNoFontBox;

// A advances 640, or 10 pixels, and its box is 8 wide, so B spans 10 to 18. FreeType shrinks
// fitted kerning below 25 pixels per em: at 16 pixels -128 x 16 / 25 is about -82, which rounds to
// -64, and the pen is 576. At 32 pixels the full -256 applies: 1280 - 256 = 1024.
const PenCase kPenCases[] = {
    {"Plain16", 1024, 0, U"AB", kOwnEdges, {{0, 0, 8}, {640, 10, 18}}, 16},
    {"Kerned16RoundsToOnePixel", 1024, -128, U"AB", kOwnEdges, {{0, 0, 8}, {576, 9, 17}}, 16},
    {"Kerned32StaysFourPixels", 2048, -128, U"AB", kOwnEdges, {{0, 0, 16}, {1024, 16, 32}}, 32},
    {"NoKernForOtherPairs", 1024, -128, U"BA", kOwnEdges, {{0, 0, 8}, {640, 10, 18}}, 16},
    {"BreakCodeHasNoPen", 1024, 0, U"A\nB", kOwnEdges, {{0, 0, 8}, {0, 0, 0}, {640, 10, 18}}, 16},
    {"FontBoxEdges", 1024, 0, U"AB", 0, {{0, 0, -1}, {640, 10, 20}}, 16},
    {"FontBoxSingleCodeTakesTheRightBound", 1024, 0, U"A", 0, {{0, 0, 10}}, 16},
    {"FontBoxLineEndingInBreakKeepsItsEdge", 1024, 0, U"AB\n", 0,
     {{0, 0, -1}, {640, 10, 18}, {0, 0, 0}}, 16},
    {"SmallGlyphAndBlank", 1024, 0, U"a A", kOwnEdges, {{0, 1, 7}, {512, 8, 8}, {768, 12, 20}}, 16},
};

INSTANTIATE_TEST_SUITE_P(BoxFont, LayoutPenTest, ::testing::ValuesIn(kPenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FaceTest, LayoutAddsCharacterSpacingAndScalesFontUnits) {
  ZanFontFace& face = Load();
  ZanTextLayout layout;
  ASSERT_TRUE(face.Layout(layout, U"AAA", 1024, 1024, kOwnEdges, 32));
  // The 32 adds half a pixel after each code, so the third pen stands at 2 x 672 = 1344.
  EXPECT_EQ(layout.m_Glyphs[2].penX, 2 * (640 + 32));
  EXPECT_EQ(face.ScaleFontUnits(100), 100);
  ASSERT_TRUE(face.Layout(layout, U"A", 2048, 0, kOwnEdges, 0));
  // The scale is that of the latest Layout. At 1024 one font unit is 1/64 pixel; at 2048 it is
  // twice that, so 100 gives 200.
  EXPECT_EQ(face.ScaleFontUnits(100), 200);
  EXPECT_EQ(face.ScaleFontUnits(-3), -6);
}

TEST_F(FaceTest, LayoutFailsOnEmptyTextOrUnloadedFace) {
  ZanFontFace& face = Load();
  ZanTextLayout layout;
  EXPECT_FALSE(face.Layout(layout, U"", 1024, 1024, 0, 0));
  EXPECT_FALSE(face.Layout(layout, nullptr, 1024, 1024, 0, 0));
  ZanFontFace empty(nullptr);
  EXPECT_FALSE(empty.Layout(layout, U"A", 1024, 1024, 0, 0));
  EXPECT_FALSE(layout.m_bValid);
}

struct MeasureCase {
  const char* name;
  std::u32string text;
  uint32_t flags;
  std::array<int64_t, 4> extent;  // left, top, right, bottom
  // In 1/64 pixel, unlike the extent: 256 and 768 are the same heights as 4 and 12 there.
  int64_t commonTop;
  int64_t commonBottom;
};

class MeasureLineTest : public FaceTest, public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(MeasureLineTest, ExtentAndCommonValues) {
  const MeasureCase& c = GetParam();
  ZanFontFace& face = Load(KernedWideBoxFont(0));
  ZanTextBox extent;
  // Starting at -1 shows whether the values were written at all; a line of nothing but breaks
  // leaves them alone.
  int64_t top = -1, bottom = -1;
  ASSERT_TRUE(face.MeasureLine(c.text.c_str(), extent, 1024, 1024, c.flags, 0, &top, &bottom));
  EXPECT_EQ(extent.left, c.extent[0]);
  EXPECT_EQ(extent.top, c.extent[1]);
  EXPECT_EQ(extent.right, c.extent[2]);
  EXPECT_EQ(extent.bottom, c.extent[3]);
  EXPECT_EQ(top, c.commonTop);
  EXPECT_EQ(bottom, c.commonBottom);
}

constexpr uint32_t kInk = ZanFontFace::kMeasureInk | ZanFontFace::kMeasureNoFontBox;
// The extent starts inside out at the 32-bit limits, so the first box measured replaces it. With
// no box measured the limits remain.
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kMin = std::numeric_limits<int32_t>::min();

// For "aAA" the pens are 0, 512 and 1152, so the last A ends at 18 + 8 = 26. Top 256 occurs twice
// and 512 once, so 256 is the common one. In "aA" each occurs once and the earlier, 512, is taken.
const MeasureCase kMeasureCases[] = {
    {"InkOfCapitalAndSmall", U"Aa", kInk, {0, 4, 17, 12}, 256, 768},
    {"LineBoxes", U"Aa", ZanFontFace::kMeasureNoFontBox, {0, 0, 17, 16}, 256, 768},
    {"FontBoxEdgesMoveTheRight", U"Aa", ZanFontFace::kMeasureInk, {0, 4, 20, 12}, 256, 768},
    {"MostCommonTop", U"aAA", kInk, {1, 4, 26, 12}, 256, 768},
    {"TieGoesToTheFirst", U"aA", kInk, {1, 4, 16, 12}, 512, 768},
    {"BreakCodesLeaveNoTrace", U"\n", kInk, {kMax, kMax, kMin, kMin}, -1, -1},
};

INSTANTIATE_TEST_SUITE_P(BoxFont, MeasureLineTest, ::testing::ValuesIn(kMeasureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FaceTest, MeasureLineRefusesEmptyCodes) {
  ZanFontFace& face = Load();
  ZanTextBox extent;
  EXPECT_FALSE(face.MeasureLine(U"", extent, 1024, 1024, kInk, 0, nullptr, nullptr));
  EXPECT_FALSE(face.MeasureLine(nullptr, extent, 1024, 1024, kInk, 0, nullptr, nullptr));
}

TEST_F(TextTest, LoadLogsTheFamilyAndBounds) {
  fontfix::BoxFont font = fontfix::StandardBoxFont();
  font.family = "Boxy";
  const std::vector<uint8_t> bytes = fontfix::WriteBoxFont(font);
  // The fixture serves here for its log capture alone: the face is loaded directly and the text
  // system is never started.
  ZanFontFace face(&g_Log);
  ASSERT_TRUE(face.LoadMemory(static_cast<int32_t>(bytes.size()), bytes.data(), 0, 3000));
  EXPECT_EQ(m_Log.Text(), "Load font family = Boxy xMin=0 yMin=0 xMax=512 yMax=512 "
                          "maxAdvance=640\n");
}

}  // namespace
