/*
 * Checks how number sprites turn a value into child glyph sprites: which frame each child shows,
 * where it stands and whether it is hidden. The number makes its children at creation; a Refresh,
 * direct or through the dynamic manager's update, then lays them out from the current value. Most
 * tests read the children back through Glyphs, and one follows them to the quads that are drawn.
 * Test glyphs of known, differing widths let every expected x be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/kel/DynamicMgr.h"
#include "app/kel/ImageMgr.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/Sprite.h"
#include "gameplay/GameplayKelFixture.h"
#include "presentation/format/NumberFormat.h"
#include "presentation/number/SpriteNum.h"
#include "presentation/number/SpriteNum64.h"
#include "presentation/number/SpriteTimeNum.h"
#include "support/DrawnQuads.h"
#include "support/TestNames.h"

namespace {

constexpr const char* kGlyphs = "GAME_NUMBERS_TEST";
constexpr size_t kVerticesPerQuad = 6;

// One child as laid out: its glyph frame, x and whether it shows.
struct Glyph {
  // Frames 0 to 9 are the digits, 10 the suffix, 11 the separator, 12 the prefix and 13 the
  // clock's colon; -1 marks a hidden child.
  int32_t frame;
  // The glyph's centre, not its left edge.
  int32_t x;
  bool shown;
  bool operator==(const Glyph&) const = default;
};

// GoogleTest prints glyphs with this when a comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Glyph& g) {
  return out << "{" << g.frame << ", " << g.x << (g.shown ? ", shown}" : ", hidden}");
}

// Digits 10 wide, the suffix 12, the separator 4, the prefix 8, the clock's colon 2.
void AddGlyphs(const char* set, bool withZero = true) {
  // Leaving out frame 0 gives a set that has digits but nothing under the zero's frame.
  for (int32_t frame = withZero ? 0 : 1; frame <= 9; ++frame) {
    g_ZanKel.m_pImageMgr->AddEmptyImage(10, 12, set, frame, 255);
  }
  g_ZanKel.m_pImageMgr->AddEmptyImage(12, 12, set, CSpriteNumBase::kSuffixFrame, 255);
  g_ZanKel.m_pImageMgr->AddEmptyImage(4, 12, set, CSpriteNumBase::kSeparatorFrame, 255);
  g_ZanKel.m_pImageMgr->AddEmptyImage(8, 12, set, CSpriteNumBase::kPrefixFrame, 255);
  g_ZanKel.m_pImageMgr->AddEmptyImage(2, 12, set, CSpriteTimeNum::kColonFrame, 255);
}

// The children up to the last one shown (or count, when larger).
std::vector<Glyph> Glyphs(CSpriteNumBase* number, size_t count) {
  std::vector<Glyph> glyphs;
  size_t lastShown = 0;
  for (auto* elem = number->m_List.GetHeadElem(); elem != nullptr; elem = elem->GetNext()) {
    auto* child = static_cast<CSprite*>(elem->GetObject());
    // A hidden glyph's frame is whatever it showed last.
    glyphs.push_back({child->IsHidden() ? -1 : child->m_nFrame, child->m_nX, !child->IsHidden()});
    if (!child->IsHidden()) {
      // Holds a length, not an index, so it can go straight into the resize below and stays 0 when
      // every child is hidden.
      lastShown = glyphs.size();
    }
  }
  // Drops the unused hidden children at the end. A larger count keeps hidden ones that a test
  // wants to see, such as the single child of the "all hidden" row.
  glyphs.resize(std::max(lastShown, count));
  return glyphs;
}

class SpriteNumTest : public GameplayKelTest {
protected:
  void SetUp() override {
    GameplayKelTest::SetUp();
    AddGlyphs(kGlyphs);
  }
  void TearDown() override {
    // The format is global, so the currency settings of one test would otherwise reach the next.
    g_NumberFormat = NumberFormatParameters{};
    GameplayKelTest::TearDown();
  }
};

struct NumberCase {
  const char* name;
  int64_t value;
  // As the rows use them: 0x2 right aligned, 0x4 hidden, 0x8 centred, 0x10 zero padded, 0x20
  // separated, 0x40 suffix, 0x80 prefix, 0x100 currency, 0x200 absolute.
  int32_t flags;
  // The number of digits to fill with zeros; with 0 the padding flag does nothing.
  int32_t padWidth;
  // Extra pixels between neighbouring glyphs.
  int32_t spacing;
  std::vector<Glyph> glyphs;
};

class SpriteNumLayoutTest : public SpriteNumTest,
                            public ::testing::WithParamInterface<NumberCase> {};

TEST_P(SpriteNumLayoutTest, GlyphsFramesAndPlaces) {
  const NumberCase& c = GetParam();
  // Set for every row, but only the currency row shows it: 1000 * 3 / 2 gives 1500, with the
  // symbol behind it.
  g_NumberFormat.bCurrencySymbolAtEnd = true;
  g_NumberFormat.nCurrencyMultiplier = 3;
  g_NumberFormat.nCurrencyDivisor = 2;
  CSpriteNum64* number = CSpriteNum64::Create(kGlyphs, 10, c.padWidth, c.spacing, c.flags);
  ASSERT_NE(number, nullptr);
  number->m_nValue = c.value;
  number->m_nX = 100;
  number->m_nY = 50;
  // Value and place were set directly on the sprite, so the glyphs follow only once this lays them
  // out again.
  number->Refresh();
  EXPECT_EQ(Glyphs(number, c.glyphs.size()), c.glyphs);
}

// Each step is half the two widths plus the spacing. In "separated" the 1 at 100 is 10 wide and
// the separator 4, so the separator stands at 107 and the 2 at 114. A left-aligned number has its
// first centre at x, a right-aligned one its right edge: 95 + 5 = 100. A minus takes a digit's
// place though it is hidden. The most negative value has 19 digits, and the last one finds no
// child.
const NumberCase kNumberCases[] = {
    {"zero", 0, 0, 0, 0, {{0, 100, true}}},
    {"separated", 1234567, 0x20, 0, 0,
     {{1, 100, true}, {11, 107, true}, {2, 114, true}, {3, 124, true}, {4, 134, true},
      {11, 141, true}, {5, 148, true}, {6, 158, true}, {7, 168, true}}},
    {"zero padded", 42, 0x10, 5, 0,
     {{0, 100, true}, {0, 110, true}, {0, 120, true}, {4, 130, true}, {2, 140, true}}},
    {"absolute", -5, 0x200, 0, 0, {{5, 100, true}}},
    {"minus has no glyph", -5, 0, 0, 0, {{-1, 100, false}, {5, 110, true}}},
    {"currency at the end", 1000, 0x100, 0, 0,
     {{1, 100, true}, {5, 110, true}, {0, 120, true}, {0, 130, true}, {10, 141, true}}},
    {"centred with spacing", 12, 0x8, 0, 2, {{1, 94, true}, {2, 106, true}}},
    {"centred before right", 12, 0xA, 0, 2, {{1, 94, true}, {2, 106, true}}},
    {"right aligned", 12, 0x2, 0, 0, {{1, 85, true}, {2, 95, true}}},
    {"prefix", 7, 0x80, 0, 0, {{12, 100, true}, {7, 109, true}}},
    {"suffix", 7, 0x40, 0, 0, {{7, 100, true}, {10, 111, true}}},
    {"all hidden", 7, 0x4, 0, 0, {{-1, 100, false}}},
    {"separators win over padding", 1234, 0x30, 8, 0,
     {{1, 100, true}, {11, 107, true}, {2, 114, true}, {3, 124, true}, {4, 134, true}}},
    {"padding needs a width", 42, 0x10, 0, 0, {{4, 100, true}, {2, 110, true}}},
    {"most negative value absolute", INT64_MIN, 0x200, 0, 0,
     {{9, 100, true}, {2, 110, true}, {2, 120, true}, {3, 130, true}, {3, 140, true},
      {7, 150, true}, {2, 160, true}, {0, 170, true}, {3, 180, true}, {6, 190, true},
      {8, 200, true}, {5, 210, true}, {4, 220, true}, {7, 230, true}, {7, 240, true},
      {5, 250, true}, {8, 260, true}, {0, 270, true}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SpriteNumLayoutTest, ::testing::ValuesIn(kNumberCases),
                         ZanNameFromLabel());

TEST_F(SpriteNumTest, ClockHidesItsLeadingZeroUnlessTheValueIs0) {
  // The clock uses an image set of its own, which must exist before Create.
  AddGlyphs(CSpriteTimeNum::kImageSet);
  CSpriteTimeNum* clock = CSpriteTimeNum::Create(65000, 100, 50);
  ASSERT_NE(clock, nullptr);
  EXPECT_FALSE(Glyphs(clock, 1)[0].shown) << "the clock's leading 0 of 01:05";
  clock->m_nValue = 0;
  clock->Refresh();
  EXPECT_TRUE(Glyphs(clock, 5)[1].shown) << "a value of 0 keeps its zeros";
  // 3,725,000 ms are 1 hour, 2 minutes and 5 seconds, shown as 1:02:05. Digit and colon centres
  // are 5 + 1 + 1 = 7 apart, the last 1 being spacing, and the row is centred: 75 and 125 lie
  // equally far from 100.
  clock->m_nValue = 3725000;
  clock->Refresh();
  const std::vector<Glyph> hours = {{1, 75, true},  {13, 82, true}, {0, 89, true}, {2, 100, true},
                                    {13, 107, true}, {0, 114, true}, {5, 125, true}};
  EXPECT_EQ(Glyphs(clock, 7), hours);
  EXPECT_EQ(clock->m_nId, CSpriteTimeNum::kId);
  EXPECT_EQ(clock->m_nLayer, CSpriteTimeNum::kLayer);
}

TEST_F(SpriteNumTest, APrefixedZeroShowsBoth) {
  CSpriteNum* number = CSpriteNum::Create(1, 0, kGlyphs, 100, 0, 0, 0, 0, 0x80);
  ASSERT_NE(number, nullptr);
  // The prefix is 8 wide and the digit 10, so the 0 stands 4 + 5 = 9 to the right. The zero must
  // not be dropped as a leading one.
  const std::vector<Glyph> glyphs = {{12, 100, true}, {0, 109, true}};
  EXPECT_EQ(Glyphs(number, 2), glyphs);
}

TEST_F(SpriteNumTest, CreationPlacesRegistersAndRefreshesEveryFrame) {
  CSpriteNum* number = CSpriteNum::Create(77, 5, kGlyphs, 300, 200, 40, 0, 0, 0x400);
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(g_ZanKel.m_pDynamicMgr->FindByBrand(number->GetSerial()), number);
  EXPECT_EQ(number->m_nId, 77);
  // All children exist from the start, even for one digit; the number never grows more.
  EXPECT_EQ(number->m_List.GetCount(), CSpriteNum::kChildren);
  auto* first = static_cast<CSprite*>(number->m_List.GetHeadElem()->GetObject());
  EXPECT_NE(first->m_dwVisualFlags & CVisual::kClipToBackFrame, 0u);
  EXPECT_EQ(first->m_nLayer, 40);
  // Only the value is changed here; the manager's update has to run the number's logic, which
  // brings the glyphs up to date.
  number->m_nValue = 9;
  g_ZanKel.m_pDynamicMgr->Update(true);
  EXPECT_EQ(number->m_pLogic->m_nState, CSpriteNumBase::kRunningState);
  EXPECT_NE(number->m_nFlags & CSpriteNumBase::kStarted, 0);
  EXPECT_EQ(first->m_nFrame, 9) << "the new value shows on the next frame";
  number->m_dwVisualFlags |= CVisual::kHidden;
  number->Refresh();
  EXPECT_TRUE(first->IsHidden()) << "a hidden number hides its glyphs";
  // Values above 255 are held at 255, which is fully transparent, so the digits vanish instead of
  // wrapping round to a visible value.
  number->SetDigitAlpha(300);
  EXPECT_EQ(first->m_nTransparency, 255);
  EXPECT_NE(first->m_dwVisualFlags & CVisual::kTransparent, 0u);

  CSpriteNum64* wide = CSpriteNum64::Create(kGlyphs, 3, 0, 0, 0);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->m_nId, CSpriteNum64::kId);
  // This Create takes no position, so the number waits at -999, -999 until the caller places it.
  EXPECT_EQ(wide->m_nX, -999);
  EXPECT_EQ(wide->m_nY, -999);
}

TEST_F(SpriteNumTest, FailuresLeaveNothingBehind) {
  // The count is compared at the end, so a failed Create that left a half-made sprite in the
  // manager would be noticed.
  const int32_t before = g_ZanKel.m_pDynamicMgr->GetCount();
  EXPECT_EQ(CSpriteNum::Create(1, 5, nullptr, 0, 0, 0, 0, 0, 0), nullptr);
  EXPECT_EQ(CSpriteNum::Create(1, 5, "NO_SUCH_SET", 0, 0, 0, 0, 0, 0), nullptr);
  EXPECT_EQ(CSpriteTimeNum::Create(1000, 0, 0), nullptr) << "its image set is missing";
  EXPECT_EQ(g_ZanKel.m_pDynamicMgr->GetCount(), before);
}

TEST_F(SpriteNumTest, ASeparatedNumberDrawsEachGlyphAtItsPlaceWithItsTransparencyBetweenLayers) {
  RegisterIdle("Idle");
  g_ZanKel.m_pImageMgr->AddEmptyImage(40, 30, "TEST_FRONT", 0, 255);
  g_ZanKel.m_pImageMgr->AddEmptyImage(50, 20, "TEST_BACK", 0, 255);
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  // Made in another order than their layers', which the drawing follows.
  CSprite* front = dynamics->CreateSpriteByLogicName("Idle", 1, 300, 80, 11);
  ASSERT_NE(front, nullptr);
  front->SetImageSetByName("TEST_FRONT", 0);
  CSpriteNum64* number = CSpriteNum64::Create(kGlyphs, 10, 0, 0, 0x20);
  ASSERT_NE(number, nullptr);
  CSprite* back = dynamics->CreateSpriteByLogicName("Idle", 2, 200, 40, 9);
  ASSERT_NE(back, nullptr);
  back->SetImageSetByName("TEST_BACK", 0);
  number->m_nValue = 1234567;
  number->m_nX = 100;
  number->m_nY = 50;
  number->Refresh();
  number->SetDigitAlpha(64);
  // Sorted by layer the order is back 9, number 10, front 11. Quad 0 is therefore the back, quads
  // 1 to 9 are the glyphs and quad 10 is the front.
  const std::vector<DrawnQuad> quads = DrawPlaySprites(kVerticesPerQuad);
  ASSERT_EQ(quads.size(), 11u) << "the back, seven digits and two separators, the front";
  EXPECT_FLOAT_EQ(quads[0].fX, 200);
  EXPECT_FLOAT_EQ(quads[0].fWidth, 50);
  EXPECT_EQ(quads[0].nAlpha, 255);
  // "1,234,567": each glyph's centre where the layout put it, separators 4 wide, digits 10.
  const float xs[] = {100, 107, 114, 124, 134, 141, 148, 158, 168};
  const float widths[] = {10, 4, 10, 10, 10, 4, 10, 10, 10};
  for (size_t i = 0; i < 9; ++i) {
    const DrawnQuad& glyph = quads[1 + i];
    EXPECT_FLOAT_EQ(glyph.fX, xs[i]) << i;
    EXPECT_FLOAT_EQ(glyph.fY, 50) << i;
    EXPECT_FLOAT_EQ(glyph.fWidth, widths[i]) << i;
    EXPECT_FLOAT_EQ(glyph.fHeight, 12) << i;
    // Transparency counts the other way from alpha: 64 leaves 191. The back and the front keep
    // 255, so the setting reaches the number's own glyphs alone.
    EXPECT_EQ(glyph.nAlpha, 255 - 64) << i;
  }
  // The separators are the second and sixth glyphs, one place further on among the quads because
  // the back comes first.
  EXPECT_EQ(quads[2].tex, quads[6].tex) << "both separators show the separator's picture";
  EXPECT_NE(quads[1].tex, quads[3].tex);
  EXPECT_FLOAT_EQ(quads[10].fX, 300);
  EXPECT_FLOAT_EQ(quads[10].fWidth, 40);
  EXPECT_EQ(quads[10].nAlpha, 255);
}

// The digits' step is taken from frame 0, so a set without it gives a step of 0 and all three
// digits stand at x 100.
TEST_F(SpriteNumTest, WithoutFrameZeroTheGlyphsStack) {
  AddGlyphs("GAME_NUMBERS_NOZERO", false);
  CSpriteNum* number = CSpriteNum::Create(1, 123, "GAME_NUMBERS_NOZERO", 100, 0, 0, 0, 0, 0);
  ASSERT_NE(number, nullptr);
  const std::vector<Glyph> stacked = {{1, 100, true}, {2, 100, true}, {3, 100, true}};
  EXPECT_EQ(Glyphs(number, 3), stacked);
}

TEST_F(SpriteNumTest, LogicsComeBackAfterTheRootRestarts) {
  ASSERT_NE(CSpriteNum::Create(1, 5, kGlyphs, 0, 0, 0, 0, 0, 0), nullptr);
  g_ZanKel.Free();
  ASSERT_TRUE(g_ZanKel.Init(m_hWnd, 1024, 768, 32, CZanKel::kFlagWindowed, nullptr, nullptr));
  // The test pictures are added again, because the new root starts without them and Create would
  // fail for that reason alone.
  AddGlyphs(kGlyphs);
  EXPECT_NE(CSpriteNum::Create(1, 5, kGlyphs, 0, 0, 0, 0, 0, 0), nullptr)
      << "the new root's logic manager gets the number logics again";
  EXPECT_NE(KelFindByName("SpriteNumParentLogic", g_ZanKel.m_pLogicMgr), nullptr);
}

TEST_F(SpriteNumTest, LongNumbersShowTheirFirstCharacters) {
  CSpriteNum64* number = CSpriteNum64::Create(kGlyphs, 0, 0, 0, 0x20);
  ASSERT_NE(number, nullptr);
  number->m_nValue = INT64_MAX;
  number->Refresh();
  const std::vector<Glyph> glyphs = Glyphs(number, 0);
  // There are 18 children, so the last seven characters are cut off. The 18th character is the
  // separator after 854, which is why the number ends in one.
  ASSERT_EQ(glyphs.size(), 18u) << "9,223,372,036,854,775,807 has 25 characters";
  EXPECT_EQ(glyphs[17].frame, CSpriteNumBase::kSeparatorFrame);
}

}  // namespace
