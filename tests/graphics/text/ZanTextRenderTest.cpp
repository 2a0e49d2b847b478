/*
 * Tests printing text onto images and textures by reading back single pixels or comparing whole
 * targets. Plain cases set m_Params and call ZanTextRender on a small heap image; clip cases
 * compare it with a reference that composites full-size masks pixel by pixel. The texture cases go
 * through CZanTextUtils or ZanTextRenderToTexture, which draw with the global text object, so
 * their fixture points that global at its own one and puts it back afterwards.
 */
#include <string>
#include <vector>

#include "graphics/GfxTestFixture.h"
#include "graphics/image/ZanImageGray8Generic.h"
#include "graphics/image/ZanImageRGBA32Generic.h"
#include "graphics/image/ZanImageRGBA32Video.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/text/TextStyle.h"
#include "graphics/text/TextTestFixture.h"
#include "graphics/text/ZanTextComposite.h"
#include "graphics/text/ZanTextRender.h"
#include "graphics/text/ZanTextUtils.h"
#include "platform/gfx/GfxCore.h"

namespace {

// Side of the square target and of the reference masks; Reference uses one flat index for both, so
// their sizes must agree.
constexpr int32_t kSide = 24;

class TextRenderTest : public TextTest {
protected:
  void SetUp() override {
    StartBox();
    // At this size and with top left placing, the box of "A" covers columns and rows 0 to 7, so
    // the tests probe (0, 0) as covered and (8, 0) as the first column beside it.
    m_Params.m_nSizeX = 1024;
    m_Params.m_nFlags = CZanText::kTop | CZanText::kLeft;
    Fill(0xFF102030);
  }

  void Fill(uint32_t argb) {
    for (int32_t i = 0; i < kSide * kSide; ++i) {
      m_Target.m_pBuffer[static_cast<size_t>(i)] = argb;
    }
  }
  uint32_t At(int32_t x, int32_t y) {
    // Rows follow each other without padding in the heap image, so the side itself is the row
    // step.
    return m_Target.m_pBuffer[static_cast<size_t>(y * kSide + x)];
  }
  bool Render(const char* text = "A") {
    // The final false makes the text be drawn as given; with true it is an identifier, looked up
    // as in TextsByIdentifier.
    return ZanTextRender(&m_Text, &m_Target, text, nullptr, nullptr, &m_Params, false);
  }
  bool Unchanged(uint32_t argb) {
    for (int32_t i = 0; i < kSide * kSide; ++i) {
      if (m_Target.m_pBuffer[static_cast<size_t>(i)] != argb) {
        return false;
      }
    }
    return true;
  }

  CZanImageRGBA32Generic m_Target{kSide, kSide};
  ZanTextRenderParams m_Params;
};

TEST_F(TextRenderTest, SetClearsWhatTheTextDoesNotCover) {
  m_Params.m_nMode = ZanTextRenderParams::kModeSet;
  ASSERT_TRUE(Render());
  // Coverage 254: colour ((254 x 255 / 255) x 254) / 255 = 253, alpha 254.
  EXPECT_EQ(At(0, 0), 0xFEFDFDFDu);
  // Outside the glyph even the opaque background goes, its alpha included.
  EXPECT_EQ(At(8, 0), 0u);
  EXPECT_EQ(At(20, 20), 0u);
}

TEST_F(TextRenderTest, NormalChangesOnlyCoveredPixelsAndKeepsAlpha) {
  // An alpha of 7F shows that the target's own alpha is kept; over an opaque fill a kept alpha
  // would look the same as one written as FF.
  Fill(0x7F102030);
  ASSERT_TRUE(Render());
  EXPECT_EQ(At(0, 0), 0x7FFDFDFDu);
  EXPECT_EQ(At(8, 0), 0x7F102030u);
}

TEST_F(TextRenderTest, NoTransBlackensTheRestAndKeepsAlpha) {
  Fill(0x7F102030);
  m_Params.m_nMode = ZanTextRenderParams::kModeNoTrans;
  ASSERT_TRUE(Render());
  EXPECT_EQ(At(0, 0), 0x7FFDFDFDu);
  EXPECT_EQ(At(8, 0), 0x7F000000u);
}

TEST_F(TextRenderTest, CombineOntoTransparentGivesTheTextColour) {
  Fill(0);
  m_Params.m_nMode = ZanTextRenderParams::kModeCombine;
  m_Params.m_dwColor = 0x336699;
  ASSERT_TRUE(Render());
  // The alpha is the coverage, 254, and the colour arrives undimmed because the transparent target
  // adds nothing to it.
  EXPECT_EQ(At(0, 0), 0xFE336699u);
  // Only the alpha is checked here, since combining may put the text colour into a transparent
  // pixel that the text does not cover.
  EXPECT_EQ(At(8, 0) >> 24, 0u);
}

TEST_F(TextRenderTest, ShadowDrawsOnlyWithAnOffset) {
  m_Params.m_dwShadowColor = 0x0000FF;
  ASSERT_TRUE(Render());
  // The glyph ends at column and row 7, so (9, 9) is background until an offset of 2 moves the
  // shadow's last pixel there.
  EXPECT_TRUE(At(9, 9) == 0xFF102030u);
  m_Params.m_nShadowX = 2;
  m_Params.m_nShadowY = 2;
  // The target is not filled again, so this text is drawn over the first one.
  ASSERT_TRUE(Render());
  // Shadow coverage 254, scaled twice by the shadow opacity: (254 x 254) / 255 = 253.
  EXPECT_EQ(At(9, 9), 0xFF0000FDu);
  EXPECT_EQ(At(0, 0), 0xFFFDFDFDu);
}

TEST_F(TextRenderTest, OutlineSurroundsTheText) {
  m_Params.m_bOutline = true;
  m_Params.m_dwOutlineColor = 0x00FF00;
  m_Params.m_nOutlineFactor = 2;
  m_Params.m_dOutlineWidth = 2.0;
  Fill(0xFF000000);
  ASSERT_TRUE(Render());
  // Column 9 is two to the right of the glyph's last column, 7, so only the outline can reach it.
  // No red or blue proves that the white text does not; how much green arrives is left open.
  const uint32_t beside = At(9, 3);
  EXPECT_EQ(beside & 0xFF00FFu, 0xFF000000u & 0xFF00FFu);
  EXPECT_GT((beside >> 8) & 0xFF, 0u);
  EXPECT_EQ(At(20, 20), 0xFF000000u);
}

TEST_F(TextRenderTest, RefusalsLeaveTheTargetUntouched) {
  struct Case {
    const char* what;
    int32_t mode;
    const char* text;
  };
  // Modes run from 1 to 5, so 0, -1 and 6 test both ends; the last two texts have a valid mode but
  // give no line to draw.
  const Case cases[] = {{"mode 0", 0, "A"},
                        {"mode -1", -1, "A"},
                        {"mode 6", 6, "A"},
                        {"empty text", 1, ""},
                        {"breaks only", 1, "\n\n"}};
  for (const Case& c : cases) {
    m_Params.m_nMode = c.mode;
    EXPECT_FALSE(Render(c.text)) << c.what;
    EXPECT_TRUE(Unchanged(0xFF102030)) << c.what;
  }
  // With a valid mode and text, each refusal below can come only from the one argument that is
  // changed: a null text, text object or parameter block, a gray image, or an image without
  // pixels.
  m_Params.m_nMode = 1;
  EXPECT_FALSE(ZanTextRender(&m_Text, &m_Target, nullptr, nullptr, nullptr, &m_Params, false));
  EXPECT_FALSE(ZanTextRender(nullptr, &m_Target, "A", nullptr, nullptr, &m_Params, false));
  EXPECT_FALSE(ZanTextRender(&m_Text, &m_Target, "A", nullptr, nullptr, nullptr, false));
  CZanImageGray8Generic gray(kSide, kSide);
  EXPECT_FALSE(ZanTextRender(&m_Text, &gray, "A", nullptr, nullptr, &m_Params, false));
  CZanImageRGBA32Generic empty(0, 0);
  EXPECT_FALSE(ZanTextRender(&m_Text, &empty, "A", nullptr, nullptr, &m_Params, false));
}

TEST_F(TextRenderTest, TextsByIdentifier) {
  const std::string texts = "[text]\nid=T1\nval=A\n[text]\nid=T2\nval=\n";
  ASSERT_TRUE(m_Info.ParseText(texts.data(), static_cast<int32_t>(texts.size()), nullptr));
  TextTestRez rez;
  // Looking up by identifier fails without a resource source, for a record whose value is empty
  // (T2) and for one that does not exist (T3).
  EXPECT_FALSE(ZanTextRender(&m_Text, &m_Target, "T1", nullptr, &m_Info, &m_Params, true));
  EXPECT_FALSE(ZanTextRender(&m_Text, &m_Target, "T2", &rez, &m_Info, &m_Params, true));
  EXPECT_FALSE(ZanTextRender(&m_Text, &m_Target, "T3", &rez, &m_Info, &m_Params, true));
  EXPECT_TRUE(Unchanged(0xFF102030));
  // The same call as the first refusal, but with a resource source, which shows that T1 itself was
  // found and usable.
  ASSERT_TRUE(ZanTextRender(&m_Text, &m_Target, "T1", &rez, &m_Info, &m_Params, true));
  EXPECT_EQ(At(0, 0), 0xFFFDFDFDu);
}

TEST_F(TextRenderTest, RectangleLimitsTheLayout) {
  m_Params.m_bUseRect = true;
  m_Params.m_nLeft = 10;
  m_Params.m_nTop = 5;
  m_Params.m_nRight = 23;
  m_Params.m_nBottom = 23;
  ASSERT_TRUE(Render());
  // With top left placing the glyph starts at the rectangle's own corner instead of the target's.
  EXPECT_EQ(At(10, 5), 0xFFFDFDFDu);
  EXPECT_EQ(At(0, 0), 0xFF102030u);
}

// A text clipped to its rectangle is drawn and composited in the rectangle alone; whatever part
// of the target the renderer works in, every pixel must come out as compositing masks of the
// whole target over every pixel gives (the reference below), and the answer must be the same.
struct ClipCase {
  const char* name;
  const char* text;
  int32_t mode;
  // Left, top, right and bottom, in the order the test copies them into m_Params. Equal left and
  // right still mean one column, and the edges may be swapped or lie outside the target, as in
  // {19, 20, 3, 2} or {-5, -7, 30, 40}.
  int32_t rect[4];
  uint32_t flags;
  int32_t shadowX;
  int32_t shadowY;
};

// Without wrapping, a text too long for its rectangle runs on past the edge, so the clip has
// something to cut.
constexpr uint32_t kClipped = CZanText::kClip | CZanText::kNoWrap;

// Most cases use mode 1, which leaves uncovered pixels alone. Set, combine and no-trans also
// change pixels that the text does not reach, so for them a renderer working in the rectangle
// alone would differ from the reference. "WrappedLines" drops kNoWrap and "NotClipped" drops
// kClip, to take the other paths as well.
const ClipCase kClipCases[] = {
    {"OverflowsTheRectangle", "ABAB", 1, {2, 3, 17, 20}, kClipped | CZanText::kTop, 0, 0},
    {"ShadowPastTheRectangle", "AB", 1, {4, 4, 19, 19}, kClipped | CZanText::kLeft, 3, 2},
    {"ShadowUpAndLeft", "AB", 1, {6, 6, 20, 20}, kClipped | CZanText::kRight | CZanText::kBottom,
     -3, -2},
    {"RectangleBeyondTheTarget", "ABAB", 1, {-5, -7, 30, 40}, kClipped, 1, 1},
    {"RectangleGivenBackwards", "AB", 1, {19, 20, 3, 2}, kClipped | CZanText::kRight, 0, 0},
    {"RectangleOneColumnWide", "AB", 1, {10, 0, 10, 23}, kClipped, 2, 0},
    {"RectangleOutsideTheTarget", "A", 1, {30, 2, 40, 20}, kClipped, 0, 0},
    {"RectanglePastTheRightAndBottom", "ABAB", 1, {9, 11, 40, 35},
     kClipped | CZanText::kRight | CZanText::kBottom, 2, 2},
    {"RectanglePastTheLeftAndTop", "ABAB", 1, {-9, -6, 13, 15}, kClipped | CZanText::kLeft, -2, 1},
    {"RectangleOneRowHigh", "AB", 1, {0, 12, 23, 12}, kClipped, 0, 1},
    {"RectangleAboveTheTarget", "A", 1, {2, -20, 20, -3}, kClipped, 0, 4},
    {"WrappedLines", "AB AB", 1, {1, 1, 14, 22}, CZanText::kClip | CZanText::kTop, 0, 0},
    {"NotClipped", "ABAB", 1, {2, 3, 17, 20}, CZanText::kNoWrap | CZanText::kTop, 1, 1},
    {"SetModeClearsOutside", "AB", 2, {4, 4, 19, 19}, kClipped, 2, 2},
    {"CombineModePaintsOutside", "AB", 3, {4, 4, 19, 19}, kClipped, 0, 0},
    {"CombineAverageModePaintsOutside", "AB", 4, {4, 4, 19, 19}, kClipped, 1, 1},
    {"NoTransModePaintsOutside", "AB", 5, {4, 4, 19, 19}, kClipped, 0, 0},
};

class ClippedRenderTest : public TextRenderTest, public ::testing::WithParamInterface<ClipCase> {
protected:
  // Every pixel a different colour and alpha, some fully transparent.
  void FillPattern() {
    for (uint32_t i = 0; i < static_cast<uint32_t>(kSide * kSide); ++i) {
      // Multiplying by an odd number gives each index its own 32-bit value, so a pixel taken from
      // the wrong place shows up. Every seventh value, starting with index 0, then loses its
      // alpha, since transparent pixels are composited differently in some modes.
      m_Target.m_pBuffer[i] = i % 7 == 0 ? (i * 0x9E3779B1u) & 0xFFFFFFu : i * 0x9E3779B1u;
    }
  }
  std::vector<uint32_t> Pixels() const {
    // A copy, so a later render into m_Target does not change what was taken.
    return {m_Target.m_pBuffer.get(), m_Target.m_pBuffer.get() + kSide * kSide};
  }
  bool DrawWholeMask(CZanImageGray8Generic* mask, const char* text, bool shadow) {
    const ZanTextRenderParams& p = m_Params;
    // Draw takes the edges by address, so it gets copies; m_Params must keep the rectangle for the
    // second mask and for the render under test.
    int32_t left = p.m_nLeft, top = p.m_nTop, right = p.m_nRight, bottom = p.m_nBottom;
    // Text and shadow come from separate calls. The text mask is drawn at opacity 255 with every
    // shadow value 0; the shadow mask sets the text's opacity to 0 and passes the shadow's offset,
    // colour and opacity instead.
    return m_Text.Draw(text, nullptr, mask, nullptr, &left, &top, &right, &bottom, nullptr,
                       p.m_nSizeX, p.m_nSizeY, shadow ? 0 : 0xffffff, shadow ? 0 : 255,
                       shadow ? p.m_nShadowX : 0, shadow ? p.m_nShadowY : 0,
                       shadow ? p.m_dwShadowColor : 0, shadow ? p.m_nShadowOpacity : 0,
                       p.m_nLineSpacing, p.m_nFlags, p.m_nCharSpacing);
  }
  // The text's and the shadow's masks over the whole target, composited onto every pixel.
  bool Reference(const char* text, std::vector<uint32_t>* pixels) {
    CZanImageGray8Generic t(kSide, kSide);
    CZanImageGray8Generic s(kSide, kSide);
    // On a refusal the pixels stay as they were passed in, so the test then expects an untouched
    // target together with a false answer.
    if (!DrawWholeMask(&t, text, false) || !DrawWholeMask(&s, text, true)) {
      return false;
    }
    for (size_t i = 0; i < pixels->size(); ++i) {
      (*pixels)[i] = ZanTextCompositePixel(m_Params, (*pixels)[i], t.m_pBuffer[i],
                                           s.m_pBuffer[i], 0);
    }
    return true;
  }
};

TEST_P(ClippedRenderTest, MatchesCompositingTheWholeTarget) {
  const ClipCase& c = GetParam();
  m_Params.m_nMode = c.mode;
  m_Params.m_nSizeX = 1000;
  m_Params.m_bUseRect = true;
  m_Params.m_nLeft = c.rect[0];
  m_Params.m_nTop = c.rect[1];
  m_Params.m_nRight = c.rect[2];
  m_Params.m_nBottom = c.rect[3];
  m_Params.m_nFlags = c.flags;
  m_Params.m_nShadowX = c.shadowX;
  m_Params.m_nShadowY = c.shadowY;
  m_Params.m_dwShadowColor = 0x2040C0;
  m_Params.m_nShadowOpacity = 200;
  m_Params.m_dwColor = 0xE0A010;
  FillPattern();
  // Taken before the render, because both the reference and the renderer must start from the same
  // pattern.
  std::vector<uint32_t> expected = Pixels();
  const bool drawn = Reference(c.text, &expected);
  // The answer is compared rather than fixed, so a rectangle off the target may give either one as
  // long as both ways agree.
  EXPECT_EQ(Render(c.text), drawn);
  const std::vector<uint32_t> got = Pixels();
  for (int32_t i = 0; i < kSide * kSide; ++i) {
    // ASSERT stops at the first wrong pixel, which keeps one fault from giving up to 576 messages.
    ASSERT_EQ(got[static_cast<size_t>(i)], expected[static_cast<size_t>(i)])
        << "pixel " << i % kSide << "," << i / kSide;
  }
}

INSTANTIATE_TEST_SUITE_P(Rectangles, ClippedRenderTest, ::testing::ValuesIn(kClipCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Printing into textures: the game's monitor call and the refusals.
class TextUtilsTest : public TextTestOn<GfxTest> {
protected:
  void SetUp() override {
    GfxTest::SetUp();
    StartBox();
    // The texture functions take no text object and draw with this global, so it must point at the
    // object with the box font.
    g_pZanText = &m_Text;
    m_Style.nSizeX = 1024;
    m_Style.nSizeY = 1024;
    m_Style.dwColor = 0xFFFFFF;
  }
  void TearDown() override {
    // Put back before the fixture and its m_Text are destroyed, or the global would point at a
    // dead object.
    g_pZanText = &g_ZanText;
    TextTestOn<GfxTest>::TearDown();
  }

  TextStyle m_Style;
};

TEST_F(TextUtilsTest, MonitorTextWithOutline) {
  CZanTex* tex = TexMgr()->CreateSolidTex(210, 144, 0, CZanTex::kFormatA8R8G8B8, 0);
  ZanTextOutlineEffect effect;
  effect.m_dwColor = 0x00FF00;
  effect.m_nFactor = 2;
  effect.m_bCombine = true;
  effect.m_bAroundShadow = true;
  // The rectangle is 187 columns by 121 rows, edges included, so the text of 18 by 8 gets whole
  // margins of (187 - 18) / 2 = 84 and (121 - 8) / 2 = 56, which puts its corner at 96, 68.
  ASSERT_TRUE(CZanTextUtils::DrawTextToTexture("AB", {12, 12, 198, 132}, tex, m_Style, &effect));
  // "AB" is 18 wide and 8 high, centred in the rectangle: columns 96 to 113, rows 68 to 75.
  // Inside, the text (254) lies over the full outline: k_t = 254, green 254 + 255 / 255.
  EXPECT_EQ(tex->GetPixel(97, 70), 0xFFFEFFFEu);
  // Row 66 is two above the text's first row, 68, so the outline shows there alone; (5, 5) lies
  // outside the rectangle and stays transparent.
  EXPECT_EQ(tex->GetPixel(97, 66), 0xFF00FF00u);
  EXPECT_EQ(tex->GetPixel(5, 5) >> 24, 0u);
}

TEST_F(TextUtilsTest, RefusalsTouchNothing) {
  CZanTex* tex = TexMgr()->CreateSolidTex(32, 32, 0x11223344, CZanTex::kFormatA8R8G8B8, 0);
  EXPECT_FALSE(CZanTextUtils::DrawTextToTexture("", {0, 0, 31, 31}, tex, m_Style, nullptr));
  EXPECT_FALSE(CZanTextUtils::DrawTextToTexture(nullptr, {0, 0, 31, 31}, tex, m_Style, nullptr));
  EXPECT_FALSE(CZanTextUtils::DrawTextToTexture("A", {0, 0, 31, 31}, nullptr, m_Style, nullptr));
  EXPECT_FALSE(CZanTextUtils::DrawTextInfoToTexture(nullptr, nullptr, "A", {0, 0, 31, 31}, tex));
  // The renderer's refusal comes back: a text of line breaks alone places no line.
  CZanTextUtilsTextInfo info;
  // The info is valid this time, so the refusal can come only from the text.
  info.SetFromStyle(m_Style);
  EXPECT_FALSE(CZanTextUtils::DrawTextInfoToTexture(&info, nullptr, "\n", {0, 0, 31, 31}, tex));
  EXPECT_EQ(tex->GetPixel(0, 0), 0x11223344u);
}

// A clipped print into a texture locks only the clip rectangle: the texture ends as a heap image
// of the same pixels does after the same print, whatever the texture's row padding.
TEST_F(TextUtilsTest, AClippedPrintIntoATextureMatchesOneOntoAHeapImage) {
  ZanTextRenderParams p;
  p.m_nSizeX = 1000;
  p.m_nFlags = CZanText::kClip | CZanText::kNoWrap | CZanText::kLeft;
  p.m_bUseRect = true;
  // The rectangle lies inside the 24 by 24 target on all sides, so the comparison also covers
  // pixels around it, which the print must leave alone.
  p.m_nLeft = 5;
  p.m_nTop = 3;
  p.m_nRight = 21;
  p.m_nBottom = 14;
  p.m_nShadowX = 2;
  p.m_nShadowY = 1;
  p.m_dwShadowColor = 0x2040C0;
  p.m_nShadowOpacity = 200;
  p.m_dwColor = 0xE0A010;
  for (const int padding : {0, 7}) {
    // Set before the texture is created. With padding a row is longer than its 24 visible pixels,
    // and code that stepped by the width would land in the wrong place.
    GfxSetPitchPaddingForTests(padding);
    CZanTex* tex = TexMgr()->CreateSolidTex(kSide, kSide, 0, CZanTex::kFormatA8R8G8B8, 0);
    ASSERT_NE(tex, nullptr);
    CZanImageRGBA32Generic heap(kSide, kSide);
    CZanImageRGBA32Video view(tex);
    auto* bits = static_cast<uint32_t*>(view.GetBits());
    ASSERT_NE(bits, nullptr);
    const int32_t pitch = view.GetPitch();
    for (uint32_t i = 0; i < static_cast<uint32_t>(kSide * kSide); ++i) {
      const uint32_t argb = i % 7 == 0 ? (i * 0x9E3779B1u) & 0xFFFFFFu : i * 0x9E3779B1u;
      heap.m_pBuffer[i] = argb;
      // The pitch multiplies an index over 32-bit pixels, so it counts pixels, not bytes. The heap
      // image has no padding and takes the plain index.
      bits[(i / kSide) * static_cast<uint32_t>(pitch) + i % kSide] = argb;
    }
    // The lock has to end here, since the print locks the texture itself.
    view.Unlock();
    ASSERT_TRUE(ZanTextRender(&m_Text, &heap, "ABAB", nullptr, nullptr, &p, false));
    // Draws with the global text object, which SetUp made the same m_Text that the heap print
    // above uses.
    ASSERT_TRUE(ZanTextRenderToTexture("ABAB", tex, &p));
    for (int32_t i = 0; i < kSide * kSide; ++i) {
      ASSERT_EQ(tex->GetPixel(i % kSide, i / kSide), heap.m_pBuffer[static_cast<size_t>(i)])
          << "padding " << padding << ", pixel " << i % kSide << "," << i / kSide;
    }
    TexMgr()->ReleaseTex(tex);
  }
}

struct ModeCase {
  const char* name;
  bool effect;
  bool effectCombine;
  bool infoCombine;
  // The expected outcome: the info's flag is enough by itself, and the effect's flag counts when
  // an effect is passed. In "NoEffect" both are off, and in "EffectPaintsOverInfoCombines" the
  // info's flag wins.
  bool combined;
};

class TextUtilsModeTest : public TextUtilsTest, public ::testing::WithParamInterface<ModeCase> {};

// Combining paints every transparent pixel, covered or not, in the text colour with alpha 0;
// painting over leaves the uncovered ones alone.
TEST_P(TextUtilsModeTest, CombineFromTheEffectOrTheTextInfo) {
  const ModeCase& c = GetParam();
  CZanTex* tex = TexMgr()->CreateSolidTex(32, 32, 0, CZanTex::kFormatA8R8G8B8, 0);
  CZanTextUtilsTextInfo info;
  info.SetFromStyle(m_Style);
  info.m_dwColor = 0x336699;
  info.m_bCombine = c.infoCombine;
  ZanTextOutlineEffect effect;
  effect.m_nFactor = 2;
  effect.m_dWidth = 1.0;
  effect.m_bCombine = c.effectCombine;
  ASSERT_TRUE(CZanTextUtils::DrawTextInfoToTexture(&info, c.effect ? &effect : nullptr, "A",
                                                   {0, 0, 31, 31}, tex));
  // The corner is far from the centred "A", so its colour tells the modes apart: combining leaves
  // 336699 there with alpha 0, painting over leaves plain 0.
  EXPECT_EQ(tex->GetPixel(0, 0), c.combined ? 0x00336699u : 0u);
}

const ModeCase kModeCases[] = {
    {"NoEffect", false, false, false, false},
    {"NoEffectInfoCombines", false, false, true, true},
    {"EffectCombines", true, true, false, true},
    {"EffectPaintsOver", true, false, false, false},
    {"EffectPaintsOverInfoCombines", true, false, true, true},
};

INSTANTIATE_TEST_SUITE_P(Modes, TextUtilsModeTest, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextUtilsTest, StyleFillsTheTextInfoButNotCombineOrWeights) {
  CZanTextUtilsTextInfo info;
  // Both values are set before the call and differ from what a fresh style would suggest, so the
  // checks at the end show that SetFromStyle leaves them alone.
  info.m_bCombine = true;
  info.m_nTextWeight = 7;
  TextStyle style;
  std::snprintf(style.szFontName, sizeof style.szFontName, "%s", "Box");
  style.nShadowX = 3;
  // A negative spacing shows that the sign survives the copy.
  style.nCharSpacing = -5;
  info.SetFromStyle(style);
  char name[8];
  EXPECT_STREQ(info.m_sFontName.GetUtf8(name, sizeof name), "Box");
  EXPECT_EQ(info.m_nShadowX, 3);
  EXPECT_EQ(info.m_nCharSpacing, -5);
  EXPECT_TRUE(info.m_bCombine);
  EXPECT_EQ(info.m_nTextWeight, 7);
}

}  // namespace
