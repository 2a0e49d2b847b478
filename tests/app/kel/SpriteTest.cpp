/*
 * Tests sprites that show frames of an image set, sprites made of child sprites, and sprites that
 * render to a surface of their own. Frame tests read the shown frame back from the image width,
 * which is different for each frame. Drawing tests run a frame against the recording graphics
 * layer: begin the frame, clear the records, draw, end drawing, then look at the draws. Render
 * sprites need one step more, since their pass has to run before the frame begins.
 */
#include <string>
#include <vector>

#include "app/kel/KelImageFixture.h"
#include "app/kel/FixedMgr.h"
#include "app/kel/KelScreen.h"
#include "app/kel/MultiSprite.h"
#include "app/kel/PageMgr.h"
#include "app/kel/RenderSprite.h"
#include "app/kel/Sprite.h"
#include "foundation/log/ZanMissingItems.h"
#include "graphics/display/ZanDisplayRenderSurfD3DWin.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"

namespace {

// Counts its own calls in the dynamic, which shows whether a logic was run.
int Count(CDynamic* d) {
  ++d->m_nUser1;
  return 0;
}

}  // namespace

// A sprite over a set with frames 1 to 4.
class KelSpriteTest : public KelImageTest {
protected:
  void SetUp() override {
    KelImageTest::SetUp();
    for (int32_t i = 1; i <= 4; ++i) {
      // Frame i is 2 + i wide, so frames 1 to 4 have widths 3 to 6 and Width can tell them apart.
      ASSERT_NE(Images()->AddEmptyImage(2 + i, 2, "FOUR", i, 0), nullptr);
    }
    m_pSet = Images()->FindImageSet("FOUR");
    m_pSprite = Dynamics()->CreateSprite(1, 0, 0, 0, Register(&Count, "Count"));
    ASSERT_NE(m_pSprite, nullptr);
  }

  // Returns the number of the frame whose image shows, not a width: an image 5 wide is frame 3.
  // Without an image it returns 0.
  int32_t Width() const {
    return m_pSprite->m_pImage != nullptr ? m_pSprite->m_pImage->m_nWidth - 2 : 0;
  }

  CImageSet* m_pSet = nullptr;
  CSprite* m_pSprite = nullptr;
};

// One operation on a sprite that starts at a given frame. The stored frame and the shown image are
// separate expectations, because they can differ.
struct FrameCase {
  const char* name;
  int32_t start;
  void (*op)(CSprite*);
  int32_t frame;
  // The frame whose image shows (its number), 0 for none.
  int32_t image;
};

class SpriteFrameTest : public KelSpriteTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(SpriteFrameTest, FrameOperationsStayInsideTheSet) {
  m_pSprite->SetImageSet(m_pSet, GetParam().start);
  GetParam().op(m_pSprite);
  EXPECT_EQ(m_pSprite->m_nFrame, GetParam().frame);
  EXPECT_EQ(Width(), GetParam().image);
}

// SetFrame stores any number it is given, so 0 and 5 are kept but show nothing. Single steps wrap
// at the ends, from 4 to 1 and from 1 to 4, while AdvanceFrames and RewindFrames stop there.
// INT32_MAX added to frame 2 would overflow an int32_t, and the result must still be 4.
INSTANTIATE_TEST_SUITE_P(
    Frames, SpriteFrameTest,
    ::testing::Values(
        FrameCase{"SetFrameZero", 2, [](CSprite* s) { s->SetFrame(0); }, 0, 0},
        FrameCase{"SetFrameThree", 1, [](CSprite* s) { s->SetFrame(3); }, 3, 3},
        FrameCase{"SetFrameFive", 1, [](CSprite* s) { s->SetFrame(5); }, 5, 0},
        FrameCase{"NextFromTwo", 2, [](CSprite* s) { s->NextFrame(); }, 3, 3},
        FrameCase{"NextWrapsFromFour", 4, [](CSprite* s) { s->NextFrame(); }, 1, 1},
        FrameCase{"PrevFromThree", 3, [](CSprite* s) { s->PrevFrame(); }, 2, 2},
        FrameCase{"PrevWrapsFromOne", 1, [](CSprite* s) { s->PrevFrame(); }, 4, 4},
        FrameCase{"First", 3, [](CSprite* s) { s->FirstFrame(); }, 1, 1},
        FrameCase{"Last", 2, [](CSprite* s) { s->LastFrame(); }, 4, 4},
        FrameCase{"AdvanceTenFromTwo", 2, [](CSprite* s) { s->AdvanceFrames(10); }, 4, 4},
        FrameCase{"AdvanceOne", 2, [](CSprite* s) { s->AdvanceFrames(1); }, 3, 3},
        FrameCase{"RewindTenFromThree", 3, [](CSprite* s) { s->RewindFrames(10); }, 1, 1},
        FrameCase{"RewindOne", 3, [](CSprite* s) { s->RewindFrames(1); }, 2, 2},
        FrameCase{"AdvanceFarPastTheEnd", 2,
                  [](CSprite* s) { s->AdvanceFrames(INT32_MAX); }, 4, 4}),
    ZanNameFromLabel());

TEST_F(KelSpriteTest, FrameOperationsWithoutASetDoNothing) {
  m_pSprite->SetFrame(2);
  m_pSprite->NextFrame();
  m_pSprite->LastFrame();
  // A sprite that never had a set has frame -1, and none of the calls may change that.
  EXPECT_EQ(m_pSprite->m_nFrame, -1);
  EXPECT_EQ(m_pSprite->m_pImage, nullptr);
}

TEST_F(KelSpriteTest, ANullSetChangesNothingAndAnUnknownNameKeepsThePicture) {
  m_pSprite->SetImageSetByName("four", 2);
  CImage* shown = m_pSprite->m_pImage;
  ASSERT_NE(shown, nullptr);
  // A null set is ignored, so set, frame and picture all stay.
  EXPECT_EQ(m_pSprite->SetImageSet(nullptr, 3), nullptr);
  EXPECT_EQ(m_pSprite->m_pImageSet, m_pSet);
  EXPECT_EQ(m_pSprite->m_nFrame, 2);
  // An unknown name does clear the set, yet the old picture and frame remain on the sprite.
  EXPECT_EQ(m_pSprite->SetImageSetByName("NOSUCH", 3), nullptr);
  EXPECT_EQ(m_pSprite->m_pImageSet, nullptr);
  EXPECT_EQ(m_pSprite->m_pImage, shown);
  EXPECT_EQ(m_pSprite->m_nFrame, 2);
  EXPECT_NE(m_pSprite->SetImageSetByNameFirst("FOUR"), nullptr);
  EXPECT_EQ(m_pSprite->m_nFrame, 1);
}

TEST_F(KelSpriteTest, TheFrameLookupGrowsTheArrayInsideTheRangeOnly) {
  ASSERT_NE(Images()->AddEmptyImage(2, 2, "SPARSE", 3, 0), nullptr);
  CImageSet* sparse = Images()->FindImageSet("SPARSE");
  // Raising the limit by hand makes frame 200 legal although the set has no such image. The
  // look-up then lengthens the array to 201 entries, while frame 501 lies past the limit and must
  // not lengthen it.
  sparse->m_nMaxIndex = 500;
  m_pSprite->SetImageSet(sparse, 200);
  EXPECT_EQ(m_pSprite->m_pImage, nullptr);
  EXPECT_EQ(sparse->m_Images.GetCount(), 201);
  m_pSprite->SetFrame(501);
  EXPECT_EQ(sparse->m_Images.GetCount(), 201);
}

TEST_F(KelSpriteTest, AMultiSpriteDrawsItsChildrenInOrderAndNeverItself) {
  auto* multi = new CMultiSprite(m_pKel.get(), 40);
  CLogic* count = KelFindByName("Count", m_pKel->m_pLogicMgr);
  ASSERT_TRUE(multi->Init(0, 0, 3, count));
  Dynamics()->InsertDynamic(multi, true);
  // The multi-sprite gets a picture of its own, so it would add a fourth draw if it drew itself.
  multi->SetImageSet(m_pSet, 4);
  std::vector<CSprite*> children;
  for (int32_t i = 1; i <= 3; ++i) {
    // The children stand at x 10, 20 and 30, so rising left edges in the records prove the drawing
    // order.
    CSprite* child = multi->AddChild(10 * i, 5, 0, count);
    ASSERT_NE(child, nullptr);
    child->SetImageSet(m_pSet, i);
    children.push_back(child);
  }
  EXPECT_EQ(multi->AddChild(0, 0, 0, nullptr), nullptr);
  EXPECT_EQ(multi->RunChildLogics(), 3);
  for (CSprite* child : children) {
    EXPECT_EQ(child->m_nUser1, 1);
  }
  // Children belong to the multi-sprite's own list and can't be found through the manager.
  EXPECT_EQ(Dynamics()->FindSpriteById(CMultiSprite::kChildId), nullptr);
  ASSERT_TRUE(m_pKel->BeginFrame());
  GfxNullRecords().clear();
  multi->Draw(m_pKel->m_pPageMgr->m_pPage1.get());
  KelScreenEndDrawing(m_pKel.get());
  std::vector<float> lefts;
  for (const ZanGfxRecord& r : GfxNullRecords()) {
    if (r.kind == EGfxRecord::Draw && !r.vertices.empty()) {
      lefts.push_back(r.vertices.front().x);
    }
  }
  ASSERT_EQ(lefts.size(), 3u);
  EXPECT_LT(lefts[0], lefts[1]);
  EXPECT_LT(lefts[1], lefts[2]);
  EXPECT_EQ(multi->m_Drawn.marker, -1);
  // Passed on to the children: the rectangle just drawn becomes the previous one, and the current
  // marker goes back to -1.
  multi->RememberDrawRect(0, 0);
  EXPECT_EQ(children[0]->m_PrevDrawn.marker, 0);
  EXPECT_EQ(children[0]->m_Drawn.marker, -1);
  // A second Init starts over with no children.
  ASSERT_TRUE(multi->Init(0, 0, 3, count));
  EXPECT_EQ(multi->m_List.GetCount(), 0);
}

namespace {

// Fills its render sprite's surface when asked to render and notes the state it was called with.
int FillSurface(CDynamic* d) {
  // Valid only because this logic is registered for render sprites.
  auto* sprite = static_cast<CRenderSprite*>(d);
  d->m_nUser2 = d->m_pLogic->m_nState;
  if (d->m_pLogic->m_nState == CLogic::kStateRenderNormal ||
      d->m_pLogic->m_nState == CLogic::kStateRenderSaved) {
    // The surface is made in either case. A test sets m_nUser3 to let the rendering fail after
    // that.
    sprite->m_bRendered = sprite->CreateSurface(6, 4) && d->m_nUser3 == 0;
  }
  return 0;
}

}  // namespace

class KelRenderSpriteTest : public KelTest {
protected:
  void SetUp() override {
    KelTest::SetUp();
    // The pass has to exist before the sprite is created, because the sprite counts itself into
    // it.
    ASSERT_TRUE(m_pKel->SetRenderPassCount(1));
    KelRenderPass* pass = m_pKel->GetRenderPass(0);
    pass->m_bEnabled = true;
    pass->m_bDisableOnFailure = true;
    m_pSprite = Dynamics()->CreateRenderSprite(Register(&FillSurface, "Fill"));
    ASSERT_NE(m_pSprite, nullptr);
    m_pSprite->m_nX = 100;
    m_pSprite->m_nY = 20;
  }

  // Runs one whole frame and returns the number of draws on the screen. The passes run first, so
  // that sprites have rendered before they are drawn, and the records are cleared afterwards so
  // that draws made by a pass don't count.
  size_t DrawsThisFrame() {
    m_pKel->DrawRenderPasses();
    EXPECT_TRUE(m_pKel->BeginFrame());
    GfxNullRecords().clear();
    Dynamics()->Draw(m_pKel->m_pPageMgr->m_pPage1.get());
    KelScreenEndDrawing(m_pKel.get());
    size_t draws = 0;
    for (const ZanGfxRecord& r : GfxNullRecords()) {
      draws += r.kind == EGfxRecord::Draw ? 1 : 0;
    }
    return draws;
  }

  CRenderSprite* m_pSprite = nullptr;
};

TEST_F(KelRenderSpriteTest, RendersInItsPassAndDrawsOnlyWhatItRendered) {
  EXPECT_EQ(m_pKel->GetRenderPass(0)->m_nSpriteCount, 1);
  m_pSprite->m_pLogic->m_nState = 3;
  EXPECT_EQ(DrawsThisFrame(), 1u);
  EXPECT_EQ(m_pSprite->m_nUser2, CLogic::kStateRenderNormal);
  // The render state is only lent to the logic for the call, and the earlier 3 comes back.
  EXPECT_EQ(m_pSprite->m_pLogic->m_nState, 3);
  m_pSprite->m_nUser3 = 1;
  EXPECT_EQ(DrawsThisFrame(), 0u);
  m_pSprite->m_nUser3 = 0;
  m_pSprite->m_dwVisualFlags |= CVisual::kHidden;
  // Reset so that the zero checked below proves the logic of a hidden sprite was not called at
  // all.
  m_pSprite->m_nUser2 = 0;
  EXPECT_EQ(DrawsThisFrame(), 0u);
  EXPECT_EQ(m_pSprite->m_nUser2, 0);
  m_pSprite->m_dwVisualFlags &= ~CVisual::kHidden;
  // Only pass 0 was set up, so nothing renders the sprite now and nothing may be drawn.
  m_pSprite->m_nPass = 1;
  EXPECT_EQ(DrawsThisFrame(), 0u);
}

TEST_F(KelRenderSpriteTest, TheAnchorIsThePositionPlusTwiceTheOffset) {
  ASSERT_TRUE(m_pSprite->CreateSurface(6, 4));
  // Set by hand, since no pass runs in this test.
  m_pSprite->m_bRendered = true;
  // The anchor's x is 20 + 2 * 5 = 30 and its y is 20 - 2 * 2 = 16. Half of 6 by 4 gives left 27
  // and top 14. The right edge is inclusive: 27 + 6 - 1 = 32.
  m_pSprite->m_nX = 20;
  m_pSprite->m_nOffsetX = 5;
  m_pSprite->m_nOffsetY = -2;
  m_pSprite->DrawSurface(m_pKel->m_pPageMgr->m_pPage2.get());
  // Anchor (30, 16); the 6 by 4 surface is centred on it.
  EXPECT_EQ(m_pSprite->m_Drawn.rc.left, 27);
  EXPECT_EQ(m_pSprite->m_Drawn.rc.top, 14);
  EXPECT_EQ(m_pSprite->m_Drawn.rc.right, 32);
  EXPECT_EQ(m_pSprite->m_Drawn.marker, 0);
}

TEST_F(KelRenderSpriteTest, ASpriteCountsItselfIntoItsPassOnce) {
  CLogic* fill = KelFindByName("Fill", m_pKel->m_pLogicMgr);
  // A repeated Init must not raise the count to 2.
  ASSERT_TRUE(m_pSprite->Init(0, 0, 0, fill));
  EXPECT_EQ(m_pKel->GetRenderPass(0)->m_nSpriteCount, 1);
  m_pSprite->Free();
  EXPECT_EQ(m_pKel->GetRenderPass(0)->m_nSpriteCount, 0);
  auto* loose = new CRenderSprite(m_pKel.get(), 1);
  ASSERT_TRUE(loose->Init(0, 0, 0, fill));
  EXPECT_EQ(m_pKel->GetRenderPass(0)->m_nSpriteCount, 1);
  // Free takes the sprite out of its pass, and the destructor that follows must not subtract it a
  // second time.
  loose->Free();
  delete loose;
  EXPECT_EQ(m_pKel->GetRenderPass(0)->m_nSpriteCount, 0);
}

TEST_F(KelRenderSpriteTest, SurfacesAreMadeAgainOnlyForANewSize) {
  ASSERT_TRUE(m_pSprite->CreateSurface(6, 4));
  CZanDisplayRenderSurfD3DWin* first = m_pSprite->m_pSurface;
  EXPECT_TRUE(m_pSprite->CreateSurface(6, 4));
  EXPECT_EQ(m_pSprite->m_pSurface, first);
  EXPECT_TRUE(m_pSprite->CreateSurface(8, 4));
  // The width is checked rather than the pointer, because a new surface may get the old address.
  EXPECT_EQ(m_pSprite->m_pSurface->GetWidth(), 8);
  // A size that can't be made also gives up the surface that was there.
  EXPECT_FALSE(m_pSprite->CreateSurface(0, 4));
  EXPECT_EQ(m_pSprite->m_pSurface, nullptr);
}

// The set is shown by a sprite of the root, by a child inside a multi-sprite and by a sprite of a
// child root. All three must drop their pointers, or the next draw would use a freed image. The
// frame number stays, as the last check shows.
TEST_F(KelSpriteTest, SpritesLetGoOfSetsThatAreRemoved) {
  auto* multi = new CMultiSprite(m_pKel.get(), 40);
  ASSERT_TRUE(multi->Init(0, 0, 0, KelFindByName("Count", m_pKel->m_pLogicMgr)));
  Dynamics()->InsertDynamic(multi, true);
  CSprite* child = multi->AddChild(0, 0, 0, KelFindByName("Count", m_pKel->m_pLogicMgr));
  child->SetImageSet(m_pSet, 2);
  m_pSprite->SetImageSet(m_pSet, 3);
  CZanKel dialog;
  ASSERT_TRUE(dialog.InitChild(m_pKel.get()));
  CSprite* other =
      dialog.m_pDynamicMgr->CreateSprite(2, 0, 0, 0, KelFindByName("Count", m_pKel->m_pLogicMgr));
  other->SetImageSet(m_pSet, 1);
  Images()->RemoveSetByName("FOUR");
  for (CSprite* sprite : {m_pSprite, child, other}) {
    EXPECT_EQ(sprite->m_pImageSet, nullptr);
    EXPECT_EQ(sprite->m_pImage, nullptr);
  }
  m_pSprite->Draw(m_pKel->m_pPageMgr->m_pPage2.get());
  EXPECT_EQ(m_pSprite->m_nFrame, 3);
}

// With the missing-item report on, lookups that fail name what they missed; probes and lookups
// that succeed say nothing.
TEST_F(KelSpriteTest, FailedLookupsAreReportedWhenTheReportIsOn) {
  LogCapture log;
  ZanSetMissingItemReport(true);
  m_pSprite->SetImageSetByName("FOUR", 2);
  // A probe: asking for a set directly reports nothing when it is absent.
  EXPECT_EQ(Images()->FindImageSet("ABSENT"), nullptr);
  m_pSprite->SetImageSetByName("FOUR", 7);
  m_pSprite->SetImageSetByName("ABSENT", 1);
  EXPECT_FALSE(m_pSprite->SetAniByName("NOANI"));
  m_pKel->m_pFixedMgr->AddTileByName(0, 0, "FOUR", 9, 0);
  // The switch is not tied to an object, so it is turned off again here. The same failed look-up
  // then adds no line, and the text must match exactly, in the order of the calls.
  ZanSetMissingItemReport(false);
  m_pSprite->SetImageSetByName("ABSENT", 1);
  EXPECT_EQ(log.Text(),
            "Missing item: frame FOUR 7\nMissing item: set ABSENT\n"
            "Missing item: animation NOANI\nMissing item: frame FOUR 9\n");
}
