/*
 * Checks how a sprite reaches a page: where its quad lands, which clip and colour the device gets,
 * and what the sprite's draw record keeps. The fixture places a 4 by 2 picture at (10, 20) on a 64
 * by 48 page; a test changes the sprite's fields, draws it inside a frame and reads back the null
 * device's records. Draws onto the screen page arrive as quads, while draws onto the background
 * page change its texture and leave no quad. The record's marker tells the outcomes apart: 0 after
 * a draw, -1 when the sprite is hidden or blinked off, unchanged when its clip misses the page.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "app/kel/KelClock.h"
#include "app/kel/KelImageFixture.h"
#include "app/kel/KelScreen.h"
#include "app/kel/PageMgr.h"
#include "app/kel/Sprite.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/frame/ZanDisplayRenderViewFrame.h"
#include "graphics/tex/ZanTex.h"
#include "support/TestNames.h"

namespace {

int Noop(CDynamic*) { return 0; }

// A textured quad the device drew: its bounds in device pixels and the colour it modulates with.
struct Quad {
  float left, top, right, bottom;
  uint32_t argb;
};

}  // namespace

class KelDrawTest : public KelImageTest {
protected:
  void SetUp() override {
    KelImageTest::SetUp();
    // Half the size gives the hot spot (2, 1), so the unmoved sprite covers x 8..11 and y 19..20.
    m_pImage = Images()->AddEmptyImage(4, 2, "PIC", 1, 0);
    ASSERT_NE(m_pImage, nullptr);
    m_pSprite = Dynamics()->CreateSprite(1, 10, 20, 0, Register(&Noop, "Noop"));
    ASSERT_NE(m_pSprite, nullptr);
    m_pSprite->SetImageSetByName("PIC", 1);
    // These tests draw without running a dynamics pass, so the global delta is set by hand; the
    // blink patterns depend on this 16.
    g_KelFrameDelta = 16;
  }

  CPage* Screen() { return m_pKel->m_pPageMgr->m_pPage1.get(); }
  CPage* Background() { return m_pKel->m_pPageMgr->m_pPage2.get(); }

  // Draws the sprite once onto the page inside a frame; the device's records of that draw.
  void DrawOnce(CPage* page) {
    // A failed assertion leaves just this helper, not the calling test, and it compiles only
    // because the helper returns void.
    ASSERT_TRUE(m_pKel->BeginFrame());
    // Clearing after BeginFrame drops whatever opening the frame recorded, so the records belong
    // to this draw. They stay readable until the next DrawOnce clears them.
    GfxNullRecords().clear();
    m_pSprite->Draw(page);
    KelScreenEndDrawing(m_pKel.get());
  }

  std::vector<Quad> Quads() const {
    std::vector<Quad> quads;
    for (const ZanGfxRecord& r : GfxNullRecords()) {
      // Clip records and draws without vertices carry no bounds, and front() below needs at least
      // one vertex.
      if (r.kind != EGfxRecord::Draw || r.vertices.empty()) {
        continue;
      }
      // The bounds start inverted, so the first vertex replaces all four of them.
      Quad q{1e9f, 1e9f, -1e9f, -1e9f, 0};
      for (const ZanGfxVertex& v : r.vertices) {
        q.left = std::min(q.left, v.x);
        q.top = std::min(q.top, v.y);
        q.right = std::max(q.right, v.x);
        q.bottom = std::max(q.bottom, v.y);
      }
      // The colour is taken from the first vertex alone, packed as ARGB to match the constants in
      // the tests.
      const ZanGfxVertex& v = r.vertices.front();
      q.argb = uint32_t{v.a} << 24 | uint32_t{v.r} << 16 | uint32_t{v.g} << 8 | v.b;
      quads.push_back(q);
    }
    return quads;
  }

  std::vector<RECT> Clips() const {
    std::vector<RECT> clips;
    for (const ZanGfxRecord& r : GfxNullRecords()) {
      // A clip record without a rectangle sets no scissor, so an empty result means that the draw
      // went out unclipped.
      if (r.kind == EGfxRecord::Clip && r.hasRect) {
        clips.push_back(r.rect);
      }
    }
    return clips;
  }

  CImage* m_pImage = nullptr;
  CSprite* m_pSprite = nullptr;
};

TEST_F(KelDrawTest, IntegerPlacementPutsTheHotSpotOnPositionPlusOffsets) {
  m_pSprite->m_nOffsetX = 1;
  m_pSprite->m_nOffsetY = 2;
  m_pImage->m_nDrawOffsetX = 3;
  DrawOnce(Screen());
  const std::vector<Quad> quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  // Anchor (14, 22), hot spot (2, 1): the picture covers x 12..15 and y 21..22.
  EXPECT_FLOAT_EQ(quads[0].left, 12);
  EXPECT_FLOAT_EQ(quads[0].top, 21);
  EXPECT_FLOAT_EQ(quads[0].right, 16);
  EXPECT_FLOAT_EQ(quads[0].bottom, 23);
  EXPECT_EQ(quads[0].argb, 0xffffffffu);
  // The record's right and bottom are inclusive while the quad's are exclusive: a left of 12 and a
  // width of 4 give 15 here and 16 there.
  const KelDrawRecord& drawn = m_pSprite->m_Drawn;
  EXPECT_EQ(drawn.marker, 0);
  EXPECT_EQ(drawn.rc.left, 12);
  EXPECT_EQ(drawn.rc.top, 21);
  EXPECT_EQ(drawn.rc.right, 15);
  EXPECT_EQ(drawn.rc.bottom, 22);
  EXPECT_EQ(drawn.width, 4);
  EXPECT_EQ(drawn.height, 2);
}

TEST_F(KelDrawTest, FloatPlacementCentresThePictureOnTheFloatPosition) {
  m_pSprite->m_dwVisualFlags |= CVisual::kFloatPlacement;
  m_pSprite->m_fX = 30.5f;
  m_pSprite->m_fY = 10.25f;
  // Float placement ignores the integer offsets. If this 100 counted, the left edge would not be
  // 30.5 - 2 = 28.5.
  m_pSprite->m_nOffsetX = 100;
  DrawOnce(Screen());
  const std::vector<Quad> quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].left, 28.5f);
  EXPECT_FLOAT_EQ(quads[0].top, 9.25f);
  // The record is the truncated anchor less the hot spot: (30 - 2, 10 - 1).
  EXPECT_EQ(m_pSprite->m_Drawn.rc.left, 28);
  EXPECT_EQ(m_pSprite->m_Drawn.rc.top, 9);
}

TEST_F(KelDrawTest, TheRecordIsClampedToThePageButTheWholePictureIsDrawn) {
  m_pSprite->m_nX = 1;
  // Row 47 is the last of the page, so with the hot spot one row down the picture fills rows 46
  // and 47 and needs no clamping at the bottom. On x it covers -1..2, of which 0..2 is recorded,
  // hence the width of 3.
  m_pSprite->m_nY = 47;
  DrawOnce(Screen());
  const std::vector<Quad> quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].left, -1);
  const RECT& rc = m_pSprite->m_Drawn.rc;
  EXPECT_EQ(rc.left, 0);
  EXPECT_EQ(rc.top, 46);
  EXPECT_EQ(rc.right, 2);
  EXPECT_EQ(rc.bottom, 47);
  EXPECT_EQ(m_pSprite->m_Drawn.width, 3);
}

TEST_F(KelDrawTest, TransparencyOnTheScreenPageFadesThroughAlpha) {
  m_pSprite->m_dwVisualFlags |= CVisual::kTransparent;
  // Alpha is what transparency leaves of 255: 255 - 55 = 200, which is 0xc8. The colour channels
  // stay at full.
  m_pSprite->m_nTransparency = 55;
  DrawOnce(Screen());
  ASSERT_EQ(Quads().size(), 1u);
  EXPECT_EQ(Quads()[0].argb, 0xc8ffffffu);
}

// One clip choice: the visual flags, the sprite's own clip with inclusive edges, where kKelUnset
// in left means none, and the expected outcome.
struct ClipCase {
  const char* name;
  uint32_t flags;
  RECT own;
  bool drawn;
  // The scissor the device got, right and bottom exclusive; left below 0: none.
  RECT scissor;
};

class KelClipTest : public KelDrawTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(KelClipTest, EachClipChoiceReachesTheDevice) {
  const ClipCase& c = GetParam();
  m_pSprite->m_dwVisualFlags |= c.flags;
  m_pSprite->m_rcClip = c.own;
  // A draw leaves 0 and a hidden sprite -1, so a surviving 7 proves that the record was not
  // written at all.
  m_pSprite->m_Drawn.marker = 7;
  DrawOnce(Screen());
  EXPECT_EQ(Quads().size(), c.drawn ? 1u : 0u);
  const std::vector<RECT> clips = Clips();
  if (c.scissor.left < 0) {
    EXPECT_TRUE(clips.empty());
  } else {
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.front().left, c.scissor.left);
    EXPECT_EQ(clips.front().top, c.scissor.top);
    EXPECT_EQ(clips.front().right, c.scissor.right);
    EXPECT_EQ(clips.front().bottom, c.scissor.bottom);
  }
  EXPECT_EQ(m_pSprite->m_Drawn.marker, c.drawn ? 0 : 7);
}

// Own clips gain one on the right and bottom: {5, 6, 20, 30} becomes {5, 6, 21, 31}. {-10, 40,
// 100, 100} is first cut to x 0..63 and y 40..47, giving {0, 40, 64, 48}. A clip wholly off the
// page cancels the draw, but one that merely misses the picture, as in OwnBeatsFlags, still sends
// the quad and leaves the cutting to the scissor.
INSTANTIATE_TEST_SUITE_P(
    Clips, KelClipTest,
    ::testing::Values(
        ClipCase{"NoClip", 0, {kKelUnset, 0, 0, 0}, true, {-1, 0, 0, 0}},
        ClipCase{"OwnInside", 0, {5, 6, 20, 30}, true, {5, 6, 21, 31}},
        ClipCase{"OwnPartlyOutside", 0, {-10, 40, 100, 100}, true, {0, 40, 64, 48}},
        ClipCase{"OwnOutside", 0, {100, 100, 120, 120}, false, {-1, 0, 0, 0}},
        // Here view and back frame are the whole target, which the device takes as no scissor.
        ClipCase{"ToView", CVisual::kClipToView, {kKelUnset, 0, 0, 0}, true, {-1, 0, 0, 0}},
        ClipCase{"ToBackFrame", CVisual::kClipToBackFrame, {kKelUnset, 0, 0, 0}, true,
                 {-1, 0, 0, 0}},
        ClipCase{"OwnBeatsFlags", CVisual::kClipToView, {1, 2, 3, 4}, true, {1, 2, 4, 5}}),
    ZanNameFromLabel());

// An output twice as wide as high lays the 64 by 48 work area out in a 96 by 48 view with the
// work origin at (16, 0): the view reaches past the work area, the visible back frame does not.
TEST_F(KelDrawTest, OnAWideFrameClipsFollowTheViewAndTheVisibleBackFrame) {
  auto* display = static_cast<CZanDisplayMgrD3DWin*>(m_pKel->m_pDisplayMgr);
  ASSERT_TRUE(display->GetRenderViewFrame()->Init(display, 64, 48, 96, 48, nullptr, nullptr,
                                                  nullptr, 0, nullptr, 0, 0));
  RECT view{};
  ASSERT_TRUE(KelScreenViewRect(m_pKel.get(), &view));
  // View coordinates count from the work origin, so the 96 columns run from 0 - 16 to 95 - 16 =
  // 79.
  EXPECT_EQ(view.left, -16);
  EXPECT_EQ(view.right, 79);
  m_pSprite->m_dwVisualFlags |= CVisual::kClipToBackFrame;
  DrawOnce(Screen());
  ASSERT_FALSE(Clips().empty());
  // Device coordinates add the origin back: the work area's 0..63 becomes 16..79, or 80 as an
  // exclusive edge.
  EXPECT_EQ(Clips().front().left, 16);
  EXPECT_EQ(Clips().front().right, 80);
  m_pSprite->m_dwVisualFlags &= ~CVisual::kClipToBackFrame;
  m_pSprite->m_rcClip = {-10, 40, 100, 100};
  DrawOnce(Screen());
  ASSERT_FALSE(Clips().empty());
  // An own clip is limited by the view, not by the work area: -10 + 16 = 6 on the left, and on the
  // right 100 is cut to 79, so 79 + 16 + 1 = 96.
  EXPECT_EQ(Clips().front().left, 6);
  EXPECT_EQ(Clips().front().top, 40);
  EXPECT_EQ(Clips().front().right, 96);
  EXPECT_EQ(Clips().front().bottom, 48);
}

TEST_F(KelDrawTest, AnOwnClipOnlyPartlyOverThePictureRecordsTheOverlap) {
  m_pSprite->m_rcClip = {9, 0, 40, 40};
  DrawOnce(Screen());
  // The picture covers x 8..11.
  const RECT& rc = m_pSprite->m_Drawn.rc;
  // The clip's 9..40 and the picture's 8..11 share 9..11, which is three columns.
  EXPECT_EQ(rc.left, 9);
  EXPECT_EQ(rc.right, 11);
  EXPECT_EQ(m_pSprite->m_Drawn.width, 3);
  EXPECT_EQ(m_pSprite->m_Drawn.marker, 0);
}

struct BlinkCase {
  const char* name;
  uint32_t flags;
  uint32_t period;
  const char* pattern;
};

class KelBlinkTest : public KelDrawTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(KelBlinkTest, BlinkPhasesCountTheFrameDelta) {
  m_pSprite->m_dwVisualFlags |= CVisual::kBlinking | GetParam().flags;
  m_pSprite->m_nBlinkPeriod = GetParam().period;
  std::string pattern;
  // The expected pattern also sets the number of draws, one per character.
  for (size_t i = 0; GetParam().pattern[i] != 0; ++i) {
    DrawOnce(Screen());
    pattern += Quads().empty() ? '.' : 'x';
    EXPECT_EQ(m_pSprite->m_Drawn.marker, Quads().empty() ? -1 : 0);
  }
  EXPECT_EQ(pattern, GetParam().pattern);
}

// With 16 per draw, a phase of 50 lasts four draws, as three count only 48; a halved phase of 25
// lasts two. What a phase overshoots is not carried into the next, or the second run would be
// shorter. A period below the delta switches on every draw.
INSTANTIATE_TEST_SUITE_P(
    Blinks, KelBlinkTest,
    ::testing::Values(BlinkCase{"EvenPhases", 0, 50, "xxxx....xxxx....x"},
                      BlinkCase{"HalfOff", CVisual::kBlinkHalfOff, 50, "xxxx..xxxx..x"},
                      BlinkCase{"ShortPeriod", 0, 10, "x.x.x."}),
    ZanNameFromLabel());

TEST_F(KelDrawTest, HiddenVisualsDrawNothing) {
  m_pSprite->m_dwVisualFlags |= CVisual::kHidden;
  // Starting from 0 makes sure that the -1 below comes from this draw.
  m_pSprite->m_Drawn.marker = 0;
  DrawOnce(Screen());
  EXPECT_TRUE(Quads().empty());
  EXPECT_EQ(m_pSprite->m_Drawn.marker, -1);
}

struct PageBlitCase {
  const char* name;
  bool transparent;
  uint8_t transparency;
  uint32_t expected;
};

class KelPageBlitTest : public KelDrawTest, public ::testing::WithParamInterface<PageBlitCase> {};

TEST_P(KelPageBlitTest, OnTexturePagesTransparencyDarkens) {
  m_pImage->m_pTex->FillRegion(0xff804020, 0xffffffff, nullptr);
  CZanTex* page = Background()->GetTex();
  page->FillRegion(0xff000000, 0xffffffff, nullptr);
  if (GetParam().transparent) {
    m_pSprite->m_dwVisualFlags |= CVisual::kTransparent;
  }
  // The value is set in every case but counts only with the flag: Opaque has 200 and still expects
  // the full colour.
  m_pSprite->m_nTransparency = GetParam().transparency;
  m_pSprite->m_nX = 1;
  m_pSprite->m_nY = 0;
  DrawOnce(Background());
  EXPECT_TRUE(Quads().empty());
  // The picture lies at x -1..2 and y -1..0: only its clamped part reaches the page.
  const uint32_t inside = page->GetPixel(0, 0) & 0xffffff;
  // Channels may differ by 3 to allow for rounding: Half leaves 127 of 255, so 0x80 becomes about
  // 0x40.
  EXPECT_NEAR(static_cast<int>(inside >> 16), static_cast<int>(GetParam().expected >> 16), 3);
  EXPECT_NEAR(static_cast<int>((inside >> 8) & 0xff),
              static_cast<int>((GetParam().expected >> 8) & 0xff), 3);
  // These are the first pixels right of and below the clamped part, and they must keep the page's
  // black.
  EXPECT_EQ(page->GetPixel(3, 0) & 0xffffff, 0u);
  EXPECT_EQ(page->GetPixel(0, 1) & 0xffffff, 0u);
  EXPECT_EQ(m_pSprite->m_Drawn.rc.left, 0);
  EXPECT_EQ(m_pSprite->m_Drawn.rc.right, 2);
  EXPECT_EQ(m_pSprite->m_Drawn.marker, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, KelPageBlitTest,
    ::testing::Values(PageBlitCase{"Opaque", false, 200, 0x804020},
                      PageBlitCase{"NoTransparency", true, 0, 0x804020},
                      PageBlitCase{"Half", true, 128, 0x402010},
                      PageBlitCase{"Full", true, 255, 0x000000}),
    ZanNameFromLabel());

TEST_F(KelDrawTest, TheBackgroundPageIsDrawnAtTheOrigin) {
  ASSERT_TRUE(m_pKel->BeginFrame());
  GfxNullRecords().clear();
  m_pKel->DrawBackgroundPage();
  KelScreenEndDrawing(m_pKel.get());
  const std::vector<Quad> quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].left, 0);
  EXPECT_FLOAT_EQ(quads[0].top, 0);
  EXPECT_FLOAT_EQ(quads[0].right, 64);
  EXPECT_FLOAT_EQ(quads[0].bottom, 48);
}
