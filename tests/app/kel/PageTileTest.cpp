/*
 * Tests the pages that a root draws on and the queue of tiles painted onto the background page.
 * The page tests cover size checks, error codes and the difference between a page's recorded size
 * and that of its texture. The tile tests queue small solid images, flush the queue and read
 * single pixels back from the background, so paint order shows as colour. Tiles point to images,
 * so the last test removes an image set while tiles of it are still waiting.
 */
#include <string>
#include <vector>

#include "app/kel/FixedMgr.h"
#include "app/kel/KelImageFixture.h"
#include "app/kel/KelScreen.h"
#include "app/kel/PageMgr.h"
#include "app/kel/Tile.h"
#include "graphics/tex/ZanTex.h"
#include "support/TestNames.h"

class KelPageTest : public KelImageTest {};

TEST_F(KelPageTest, WithOnePageTheBackgroundHasNoTextureAndDrawsNothing) {
  StartRoot(kFlags | CZanKel::kFlagOnePage);
  // A missing background texture is normal with one page: the manager counts as valid although the
  // page itself does not.
  EXPECT_TRUE(m_pKel->m_pPageMgr->IsValid());
  EXPECT_EQ(m_pKel->m_pPageMgr->m_pPage2->m_pTex, nullptr);
  EXPECT_FALSE(m_pKel->m_pPageMgr->m_pPage2->IsValid());
  ASSERT_TRUE(m_pKel->BeginFrame());
  // Clearing after BeginFrame leaves only what the background call records.
  GfxNullRecords().clear();
  m_pKel->DrawBackgroundPage();
  KelScreenEndDrawing(m_pKel.get());
  for (const ZanGfxRecord& r : GfxNullRecords()) {
    EXPECT_NE(r.kind, EGfxRecord::Draw);
  }
}

// One call of Create with its expected outcome. An error of 0 means that m_nError is left as the
// test set it.
struct PageCreateCase {
  const char* name;
  int32_t pageId;
  int32_t width;
  int32_t height;
  bool made;
  uint32_t error;
};

class VirtPageCreateTest : public KelPageTest,
                           public ::testing::WithParamInterface<PageCreateCase> {};

// Page 1 reports 4001 and the other ids, 0 included, report 4002. The flags are stored even when
// the size is refused, so they are checked for every row.
TEST_P(VirtPageCreateTest, SizesBelowOneRecordTheirPagesCode) {
  const PageCreateCase& c = GetParam();
  m_pKel->m_nError = 0;
  CVirtPage page(m_pKel.get(), c.pageId);
  EXPECT_EQ(page.Create(c.width, c.height, 32, 5), c.made);
  EXPECT_EQ(page.m_dwKelFlags, 5u);
  EXPECT_EQ(m_pKel->m_nError, c.error);
  EXPECT_EQ(page.IsValid(), c.made);
  if (c.made) {
    EXPECT_EQ(page.m_pTex->GetFormat(), CZanTex::kFormatX8R8G8B8);
    EXPECT_EQ(page.m_nVisibleWidth, c.width);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, VirtPageCreateTest,
    ::testing::Values(PageCreateCase{"ScreenNoWidth", 1, 0, 768, false, 4001},
                      PageCreateCase{"BackgroundNoWidth", 2, 0, 768, false, 4002},
                      PageCreateCase{"BackgroundNoHeight", 2, 10, -3, false, 4002},
                      PageCreateCase{"ViewIdIsOther", 0, 10, 0, false, 4002},
                      PageCreateCase{"Made", 1, 10, 12, true, 0}),
    ZanNameFromLabel());

// The page's own size code must survive the manager's failure. The failed Init is still enough for
// a later Reinit with a good width, while a manager that never had Init called refuses the same
// size.
TEST_F(KelPageTest, ASizeErrorOfAPageBeatsTheManagersCode) {
  m_pKel->m_nError = 0;
  CPageMgr pages(m_pKel.get());
  EXPECT_FALSE(pages.Init(0, 48, 32, CZanKel::kFlagWindowed));
  EXPECT_EQ(m_pKel->m_nError, CZanKel::kErrorPage1Size);
  EXPECT_TRUE(pages.Reinit(64, 48, 32, CZanKel::kFlagWindowed));
  EXPECT_TRUE(pages.IsValid());
  CPageMgr fresh(m_pKel.get());
  EXPECT_FALSE(fresh.Reinit(64, 48, 32, 0));
}

TEST_F(KelPageTest, SizesAreCheckedWithoutMakingTextures) {
  CVirtPage page(m_pKel.get(), 2);
  // A depth of 15 is refused and 16 is accepted.
  EXPECT_FALSE(page.SetSizeChecked(10, 10, 15));
  EXPECT_TRUE(page.SetSizeChecked(10, 10, 16));
  EXPECT_EQ(page.m_pTex, nullptr);
  // A refused size leaves the recorded one alone, so the width is still 10.
  EXPECT_FALSE(page.SetSize(0, 10, 32));
  EXPECT_EQ(page.m_nWidth, 10);
}

// Loading swaps the texture but not the recorded size: the page stays 64 wide over a texture 8
// wide. A picture that can't be read leaves the page without a valid texture, and the manager is
// still valid.
TEST_F(KelPageTest, LoadingAPictureKeepsThePagesRecordedSize) {
  Open({{"BACK/SCREEN.PNG", SolidPng(8, 6, 0xff112233)}, {"BACK/BAD.PNG", "not a picture"}});
  CVirtPage* page = m_pKel->m_pPageMgr->m_pPage2.get();
  CZanRezItem* item = Dir("BACK")->FindItem(PngCode(), "SCREEN");
  ASSERT_TRUE(page->LoadFromRezItem(item));
  EXPECT_EQ(page->m_nWidth, 64);
  EXPECT_EQ(page->m_pTex->GetXSizeInt(), 8);
  EXPECT_FALSE(page->LoadFromRezItem(Dir("BACK")->FindItem(PngCode(), "BAD")));
  EXPECT_FALSE(page->IsValid());
  EXPECT_TRUE(m_pKel->m_pPageMgr->IsValid());
}

// Tiles of three colours over the background page.
class KelTileTest : public KelImageTest {
protected:
  // Tile number i gets colour i - 1. The background starts black, so a pixel that reads 0 was not
  // painted.
  void SetUp() override {
    KelImageTest::SetUp();
    for (int32_t i = 1; i <= 3; ++i) {
      CImage* image = Images()->AddEmptyImage(4, 4, "TILES", i, 0);
      ASSERT_NE(image, nullptr);
      image->m_pTex->FillRegion(kColours[i - 1], 0xffffffff, nullptr);
    }
    Background()->GetTex()->FillRegion(0xff000000, 0xffffffff, nullptr);
  }

  CFixedMgr* Fixed() { return m_pKel->m_pFixedMgr; }
  CPage* Background() { return m_pKel->m_pPageMgr->m_pPage2.get(); }
  // The top byte is masked off, so the result compares directly with kColours.
  uint32_t BackPixel(int x, int y) { return Background()->GetTex()->GetPixel(x, y) & 0xffffff; }
  // Paints the queued tiles onto the background and empties the queue.
  void Flush() { Fixed()->DrawAndFlush(m_pKel->m_pPageMgr->m_pPage1.get(), Background()); }

  static constexpr uint32_t kColours[3] = {0xff0000, 0x00ff00, 0x0000ff};
};

TEST_F(KelTileTest, HeadTilesPaintFirstAndLieUnderTheOthers) {
  // Centred at x 2, 4 and 3: each covers four columns and overlaps the others.
  ASSERT_NE(Fixed()->AddTileByName(2, 2, "TILES", 1, 0), nullptr);
  ASSERT_NE(Fixed()->AddTileByName(4, 2, "TILES", 2, 0), nullptr);
  // The last argument of 1 puts this tile at the head of the queue, where 0 adds at the tail. The
  // lower-case name finds the same set.
  ASSERT_NE(Fixed()->AddTileByName(3, 2, "tiles", 3, 1), nullptr);
  EXPECT_EQ(Fixed()->GetCount(), 3);
  Flush();
  EXPECT_EQ(Fixed()->GetCount(), 0);
  // Painted: third (x 1..4), first (x 0..3), second (x 2..5).
  EXPECT_EQ(BackPixel(0, 2), kColours[0]);
  // Column 1 was painted blue by the head tile and then covered by the first.
  EXPECT_EQ(BackPixel(1, 2), kColours[0]);
  // Column 2 lies under all three tiles, so the one painted last shows.
  EXPECT_EQ(BackPixel(2, 2), kColours[1]);
  EXPECT_EQ(BackPixel(4, 2), kColours[1]);
  EXPECT_EQ(BackPixel(6, 2), 0u);
}

TEST_F(KelTileTest, AddsWithoutAPictureQueueNothing) {
  EXPECT_EQ(Fixed()->AddTileByName(2, 2, "NOSUCH", 1, 0), nullptr);
  EXPECT_EQ(Fixed()->AddTileByName(2, 2, "TILES", 9, 0), nullptr);
  EXPECT_EQ(Fixed()->AddTileWithImage(2, 2, nullptr, 0), nullptr);
  EXPECT_EQ(Fixed()->AddTileFromSet(2, 2, nullptr, 1, 0), nullptr);
  EXPECT_EQ(Fixed()->GetCount(), 0);
  // Adding from a set does not check that the image exists. It queues a tile without a picture,
  // which the flush has to pass over, whereas adding by name refuses the same number 9.
  CTile* empty = Fixed()->AddTileFromSet(2, 2, Images()->FindImageSet("TILES"), 9, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->IsValid());
  Flush();
  EXPECT_EQ(BackPixel(2, 2), 0u);
  // A second flush runs on an empty queue.
  Flush();
}

TEST_F(KelTileTest, RemoveAllDiscardsTilesWithoutPainting) {
  Fixed()->AddTileByName(2, 2, "TILES", 1, 0);
  Fixed()->RemoveAll();
  Flush();
  EXPECT_EQ(BackPixel(2, 2), 0u);
}

// A queued tile would otherwise be left pointing at an image that is gone. Removing through the
// parent's images must therefore also reach the child root's queue, and the tile of the other set
// must still paint.
TEST_F(KelTileTest, RemovingASetDropsTheQueuedTilesShowingItsImagesInEveryRoot) {
  ASSERT_NE(Images()->AddEmptyImage(4, 4, "SCREEN_BACK", 1, 0), nullptr);
  CZanKel child;
  ASSERT_TRUE(child.InitChild(m_pKel.get()));
  Fixed()->AddTileByName(2, 2, "SCREEN_BACK", 1, 0);
  Fixed()->AddTileByName(2, 2, "TILES", 1, 0);
  child.m_pFixedMgr->AddTileByName(2, 2, "SCREEN_BACK", 1, 0);
  EXPECT_EQ(Images()->RemoveByPrefix("SCREEN"), 1);
  EXPECT_EQ(Fixed()->GetCount(), 1);
  EXPECT_EQ(child.m_pFixedMgr->GetCount(), 0);
  Flush();
  EXPECT_EQ(BackPixel(2, 2), kColours[0]);
}
