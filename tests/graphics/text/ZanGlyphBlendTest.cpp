/*
 * Draws short texts through the text system onto a picture, a 32-bit image, an 8-bit image and a
 * texture, and compares single pixels. Targets holds one of each and reads them back in the same
 * top-down coordinates, so one test body can serve all four kinds. The font is drawn at 16 pixels,
 * where one font unit is 1/64 pixel, which makes coverage and gamma values computable by hand. The
 * remaining tests cover colour order, overlap, kerning, a real font and lines without ink.
 */
#include <string>

#include "graphics/GfxTestFixture.h"
#include "graphics/image/ZanImageGray8Generic.h"
#include "graphics/image/ZanImageRGBA32Generic.h"
#include "graphics/picture/ZanPicture.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/text/TextTestFixture.h"

namespace {

constexpr int32_t kSide = 24;
constexpr uint32_t kTL = CZanText::kTop | CZanText::kLeft;

// The standard box font with a few glyphs for edge cases: 'P' reaches 6/64 of a pixel into its
// ninth column, 'H' sits half a pixel below the baseline and 'Q' a quarter.
fontfix::BoxFont PixelFont() {
  fontfix::BoxFont font = fontfix::StandardBoxFont();
  for (fontfix::Glyph& g : font.glyphs) {
    if (g.code == 'P') {
      // The usual right edge is 512, exactly 8 pixels, so the 6 units beyond it cover a sliver of
      // column 8.
      g.xMax = 518;
    } else if (g.code == 'H') {
      // Both edges move by the same 32 units, so the glyph stays 8 pixels high and merely sits
      // lower.
      g.yMin = -32;
      g.yMax = 480;
    } else if (g.code == 'Q') {
      g.yMin = -16;
      g.yMax = 496;
    }
  }
  return font;
}

enum class Kind { Picture, Image32, Image8, Texture };

// One small black target of each kind, read back as one channel (red) per pixel.
class Targets {
public:
  // The fill reaches the 32-bit image and the texture; the picture and the 8-bit image stay as
  // they were created.
  explicit Targets(CZanTexMgr* mgr, uint32_t fill = 0)
      : m_Image32(kSide, kSide), m_Image8(kSide, kSide) {
    m_Picture.Create(kSide, kSide, 24, CZanPicture::kTypeUnknown);
    m_pTexture = mgr->CreateSolidTex(kSide, kSide, fill, CZanTex::kFormatA8R8G8B8, 0);
    for (int32_t i = 0; i < kSide * kSide; ++i) {
      m_Image32.m_pBuffer[static_cast<size_t>(i)] = fill;
    }
  }

  uint32_t Word(Kind kind, int32_t x, int32_t y) {
    switch (kind) {
      case Kind::Picture: {
        // Picture rows count from the bottom, so y is turned over to match the other targets.
        const ZanRgbQuad q = m_Picture.GetPixelColor(x, kSide - 1 - y, false);
        return uint32_t{q.rgbRed} << 16 | uint32_t{q.rgbGreen} << 8 | q.rgbBlue;
      }
      case Kind::Image32:
        return m_Image32.m_pBuffer[static_cast<size_t>(y * kSide + x)];
      case Kind::Image8:
        return m_Image8.m_pBuffer[static_cast<size_t>(y * kSide + x)];
      case Kind::Texture:
        return m_pTexture->GetPixel(x, y);
    }
    return 0;
  }
  uint32_t Red(Kind kind, int32_t x, int32_t y) {
    const uint32_t w = Word(kind, x, y);
    // An 8-bit pixel is a single value, so there is no red byte to shift out.
    return kind == Kind::Image8 ? w : (w >> 16) & 0xff;
  }

  CZanPicture m_Picture;
  CZanImageRGBA32Generic m_Image32;
  CZanImageGray8Generic m_Image8;
  // Made and listed by the manager, so Targets does not release it.
  CZanTex* m_pTexture = nullptr;
};

class GlyphPixelTest : public TextTestOn<GfxTest> {
protected:
  void SetUp() override {
    GfxTest::SetUp();
    StartBox(PixelFont());
  }

  bool Draw(Targets& t, const char* text, uint32_t flags = kTL, uint32_t colour = 0xffffff,
            uint32_t opacity = 255, ZanTextRect rect = {0, 0, 100, 100}, int32_t charSpacing = 0) {
    // Both image kinds go through the same parameter, so the 8-bit image needs a call of its own.
    // It is reached only when the first call succeeds.
    return m_Text.Draw(text, &t.m_Picture, &t.m_Image32, t.m_pTexture, &rect.left, &rect.top,
                       &rect.right, &rect.bottom, nullptr, 1024, 1024, colour, opacity, 0, 0, 0, 0,
                       0, flags, charSpacing) &&
           m_Text.Draw(text, nullptr, &t.m_Image8, nullptr, &rect.left, &rect.top, &rect.right,
                       &rect.bottom, nullptr, 1024, 1024, colour, opacity, 0, 0, 0, 0, 0, flags,
                       charSpacing);
  }
};

class GlyphTargetTest : public GlyphPixelTest, public ::testing::WithParamInterface<Kind> {};

std::string KindName(const ::testing::TestParamInfo<Kind>& info) {
  switch (info.param) {
    case Kind::Picture:
      return "Picture";
    case Kind::Image32:
      return "Image32";
    case Kind::Image8:
      return "Image8";
    case Kind::Texture:
      return "Texture";
  }
  return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Targets, GlyphTargetTest,
                         ::testing::Values(Kind::Picture, Kind::Image32, Kind::Image8,
                                           Kind::Texture),
                         KindName);

TEST_P(GlyphTargetTest, FullCoverageAtFullOpacityStopsBelowWhite) {
  Targets t(TexMgr());
  // The strength is gamma[trunc(255 x 255 / 256)] = gamma[254] = 254, so even a white glyph cannot
  // reach 255. A covers columns and rows 0 to 7, and 8 is the first pixel outside.
  ASSERT_TRUE(Draw(t, "A"));
  // The picture divides by 256, the others by 255: gamma[254] = 254 gives 253 there.
  const uint32_t full = GetParam() == Kind::Picture ? 253 : 254;
  EXPECT_EQ(t.Red(GetParam(), 0, 0), full);
  EXPECT_EQ(t.Red(GetParam(), 7, 7), full);
  EXPECT_EQ(t.Red(GetParam(), 8, 0), 0u);
  EXPECT_EQ(t.Red(GetParam(), 0, 8), 0u);
}

TEST_P(GlyphTargetTest, HintingKeepsBoxesOnThePixelGrid) {
  Targets t(TexMgr());
  ASSERT_TRUE(Draw(t, "AB", kTL | CZanText::kHinted));
  const uint32_t full = GetParam() == Kind::Picture ? 253 : 254;
  EXPECT_EQ(t.Red(GetParam(), 0, 0), full);
  // B starts 10 pixels in and ends at column 17, so columns 8 and 18 must stay empty. Hinting that
  // widened a box would show there.
  EXPECT_EQ(t.Red(GetParam(), 17, 7), full);
  EXPECT_EQ(t.Red(GetParam(), 8, 0), 0u);
  EXPECT_EQ(t.Red(GetParam(), 18, 0), 0u);
}

TEST_P(GlyphTargetTest, OpacityZeroDrawsNothing) {
  Targets t(TexMgr());
  // Drawing with opacity 0 still reports success, and the loop looks at every pixel for a trace.
  ASSERT_TRUE(Draw(t, "A", kTL, 0xffffff, 0));
  for (int32_t y = 0; y < kSide; ++y) {
    for (int32_t x = 0; x < kSide; ++x) {
      ASSERT_EQ(t.Red(GetParam(), x, y), 0u) << x << "," << y;
    }
  }
}

TEST_P(GlyphTargetTest, ClipEdgesAreInclusive) {
  Targets t(TexMgr());
  ASSERT_TRUE(Draw(t, "A", kTL | CZanText::kClip, 0xffffff, 255, {0, 0, 3, 100}));
  EXPECT_NE(t.Red(GetParam(), 3, 0), 0u);
  EXPECT_EQ(t.Red(GetParam(), 4, 0), 0u);
}

TEST_P(GlyphTargetTest, ClipCutsTheRowsAboveTheTop) {
  Targets t(TexMgr());
  // Centred in rows 10 to 13, the ink spans rows 8 to 15.
  ASSERT_TRUE(Draw(t, "A", CZanText::kLeft | CZanText::kClip, 0xffffff, 255, {0, 10, 100, 13}));
  // Rows 9 and 14 lie within the unclipped ink, so their zeros come from the clip alone.
  EXPECT_EQ(t.Red(GetParam(), 0, 9), 0u);
  EXPECT_NE(t.Red(GetParam(), 0, 10), 0u);
  EXPECT_NE(t.Red(GetParam(), 0, 13), 0u);
  EXPECT_EQ(t.Red(GetParam(), 0, 14), 0u);
}

TEST_P(GlyphTargetTest, NoAntialiasingThresholdsCoverage) {
  Targets t(TexMgr());
  ASSERT_TRUE(Draw(t, "P", kTL | CZanText::kNoAntialias, 0xffffff, 128));
  // Every drawn pixel has gamma[trunc(255 x 128 / 256)] = gamma[127] = 202; the thin ninth
  // column's strength would be below 128 and is not drawn.
  const uint32_t full = GetParam() == Kind::Picture ? 202 * 255 / 256 : 202;
  EXPECT_EQ(t.Red(GetParam(), 0, 0), full);
  EXPECT_EQ(t.Red(GetParam(), 7, 3), full);
  EXPECT_EQ(t.Red(GetParam(), 8, 3), 0u);
  // The same glyph with antialiasing keeps its ninth column. Coverage 6/64 at half opacity gives a
  // gamma index near 12 and a strength of about 90: visible, but under the threshold of 128.
  Targets soft(TexMgr());
  ASSERT_TRUE(Draw(soft, "P", kTL, 0xffffff, 128));
  EXPECT_GT(soft.Red(GetParam(), 8, 3), 0u);
  EXPECT_LT(soft.Red(GetParam(), 8, 3), 128u);
}

TEST_P(GlyphTargetTest, CommonBottomMovesAGlyphHalfAPixelLowOntoThePixelGrid) {
  Targets plain(TexMgr());
  ASSERT_TRUE(Draw(plain, "H"));
  const uint32_t full = GetParam() == Kind::Picture ? 253 : 254;
  // Unmoved, the glyph reaches from 0.5 to 8.5 pixels, so row 0 is half covered.
  EXPECT_GT(plain.Red(GetParam(), 0, 0), 0u);
  EXPECT_LT(plain.Red(GetParam(), 0, 0), full);
  Targets snapped(TexMgr());
  // Its bottom at 8.5 moves down to 9, and the whole glyph moves along, filling rows 1 to 8
  // evenly.
  ASSERT_TRUE(Draw(snapped, "H", kTL | CZanText::kCommonBottom));
  EXPECT_EQ(snapped.Red(GetParam(), 0, 0), 0u);
  for (int32_t y = 1; y <= 8; ++y) {
    EXPECT_EQ(snapped.Red(GetParam(), 0, y), full) << y;
  }
  EXPECT_EQ(snapped.Red(GetParam(), 0, 9), 0u);
}

TEST_P(GlyphTargetTest, AQuarterPixelMovesUp) {
  const uint32_t full = GetParam() == Kind::Picture ? 253 : 254;
  // From 0.25 to 8.25 the nearest pixel edges lie above, so the glyph moves to rows 0 to 7. It is
  // exactly 8 pixels high, which is why aligning by top or by bottom gives the same picture.
  for (uint32_t flag : {CZanText::kCommonBottom, CZanText::kCommonTop}) {
    Targets t(TexMgr());
    ASSERT_TRUE(Draw(t, "Q", kTL | flag));
    for (int32_t y = 0; y <= 7; ++y) {
      EXPECT_EQ(t.Red(GetParam(), 0, y), full) << y;
    }
    EXPECT_EQ(t.Red(GetParam(), 0, 8), 0u);
  }
}

TEST_F(GlyphPixelTest, ColourIsBlueGreenRedAndAlphaIsKept) {
  Targets t(TexMgr(), 0x80000000);
  // One pixel gets an alpha different from the fill, which shows that each pixel keeps its own and
  // no fixed value is written.
  t.m_Image32.m_pBuffer[0] = 0x12000000;
  // Red is the low byte of the colour, here 0x99, while the targets hold it in bits 16 to 23.
  ASSERT_TRUE(Draw(t, "A", kTL, 0x00336699));
  // 0x99 x 254 / 255 = 152, 0x66 -> 101, 0x33 -> 50.
  EXPECT_EQ(t.Word(Kind::Texture, 0, 0), 0x80986532u);
  EXPECT_EQ(t.Word(Kind::Image32, 0, 0), 0x12986532u);
  EXPECT_EQ(t.Word(Kind::Image32, 8, 0), 0x80000000u);
  // The picture: 0x99 x 254 / 256 = 151, 101, 50.
  EXPECT_EQ(t.Word(Kind::Picture, 0, 0), 0x976532u);
  // The 8-bit image stores the strength itself, so the colour has no effect on it.
  EXPECT_EQ(t.Word(Kind::Image8, 0, 0), 254u);
}

TEST_F(GlyphPixelTest, OverlapsBlendInTextOrderAndEightBitsReplace) {
  Targets t(TexMgr());
  // The second glyph starts 6 pixels in: columns 6 and 7 are drawn twice, each time with
  // strength gamma[127] = 202: 202, then (202 x 53 + 202 x 255) / 255 = 243.
  ASSERT_TRUE(Draw(t, "AA", kTL, 0xffffff, 128, {0, 0, 100, 100}, -256));
  EXPECT_EQ(t.Red(Kind::Texture, 5, 0), 202u);
  EXPECT_EQ(t.Red(Kind::Texture, 6, 0), 243u);
  EXPECT_EQ(t.Red(Kind::Image32, 7, 0), 243u);
  EXPECT_EQ(t.Red(Kind::Texture, 8, 0), 202u);
  // The 8-bit image takes the new strength as it is, so the overlap stays at 202 where the others
  // reach 243.
  EXPECT_EQ(t.Red(Kind::Image8, 6, 0), 202u);
}

TEST_F(GlyphPixelTest, KerningMovesTheSecondGlyph) {
  // SetUp has already started the text system on "Box". It is ended and its records cleared, so
  // that the kerned font is the one in use.
  m_Text.Term();
  AddFontFile("kern.ttf", [] {
    fontfix::BoxFont font = PixelFont();
    font.kerning.push_back({'A', 'B', -128});
    return font;
  }());
  m_Info.Clear();
  Start("[font]\nname=K\nfile=kern.ttf\nsystem=true\n");
  Targets t(TexMgr());
  // At 16 pixels the kerning of -128 comes to one pixel: B starts at column 9 instead of 10 and
  // ends at 16.
  ASSERT_TRUE(Draw(t, "AB"));
  EXPECT_EQ(t.Red(Kind::Texture, 8, 0), 0u);
  EXPECT_EQ(t.Red(Kind::Texture, 9, 0), 254u);
  EXPECT_EQ(t.Red(Kind::Texture, 16, 0), 254u);
  EXPECT_EQ(t.Red(Kind::Texture, 17, 0), 0u);
}

TEST_F(GlyphPixelTest, DejaVuInkStaysInsideItsMeasure) {
  m_Text.Term();
  m_Info.Clear();
  const std::string records = "[font]\nname=Sans\nfile=dejavu\\\\DejaVuSans.ttf\nsystem=true\n";
  ASSERT_TRUE(m_Info.ParseText(records.data(), static_cast<int32_t>(records.size()), nullptr));
  // Init is called directly because Start would pass the scratch folder, while this font is looked
  // up in the system fonts folder.
  ASSERT_TRUE(m_Text.Init(&m_Info, nullptr, CZanText::kSystemFontsFolder));
  // Goes in as the area to place the text in and comes back as the measured box. Draw below gets
  // the same area and also centres the text, or the two could not be compared.
  ZanTextRect measured{0, 0, kSide - 1, kSide - 1};
  ASSERT_TRUE(m_Text.Measure("Wg", &measured.left, &measured.top, &measured.right,
                             &measured.bottom, nullptr, 1024, 1024, 0, 255, 0, 0, 0, 0, 0,
                             CZanText::kMeasure, 0));
  Targets t(TexMgr());
  ASSERT_TRUE(Draw(t, "Wg", 0, 0xffffff, 255, {0, 0, kSide - 1, kSide - 1}));
  int ink = 0;
  for (int32_t y = 0; y < kSide; ++y) {
    for (int32_t x = 0; x < kSide; ++x) {
      if (t.Red(Kind::Texture, x, y) == 0) {
        continue;
      }
      ++ink;
      EXPECT_TRUE(x >= measured.left && x <= measured.right && y >= measured.top &&
                  y <= measured.bottom)
          << x << "," << y;
    }
  }
  // Without a least amount of ink, a drawing that left the texture black would pass the loop
  // above.
  EXPECT_GT(ink, 20);
}

TEST_F(GlyphPixelTest, LineOfBreakCodesDrawsNothing) {
  Targets t(TexMgr());
  ZanTextTargets targets;
  targets.texture = t.m_pTexture;
  // Breaks alone are a valid line with nothing to draw, so this succeeds. A call without a target
  // or without codes is a failure.
  EXPECT_TRUE(Face().DrawLine(targets, U"\n", 0, 0, 1024, 1024, 0xffffff, 255, 0, 0, {}));
  EXPECT_FALSE(Face().DrawLine({}, U"A", 0, 0, 1024, 1024, 0xffffff, 255, 0, 0, {}));
  EXPECT_FALSE(Face().DrawLine(targets, U"", 0, 0, 1024, 1024, 0xffffff, 255, 0, 0, {}));
  EXPECT_EQ(t.Red(Kind::Texture, 0, 0), 0u);
}

}  // namespace
