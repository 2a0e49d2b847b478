/*
 * Loads the packed pages and special orders through the game's global managers and checks that the
 * pictures they name are shipped by the manifest. The manifest comes from a ContentPack, while the
 * managers read the archive through g_RezMgr, which SetUp opens separately. Because those managers
 * are global, TearDown has to empty them after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "ContentPackFixture.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/special/SpecialMgr.h"
#include "presentation/pages/TabletPageMgr.h"

namespace {

// The packed archive's pages and special orders, read as a game reads them at its first start.
class ContentPagesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_Pack.Open());
    ASSERT_TRUE(g_RezMgr.Open(ContentPack::ArchivePath().c_str()));
    g_TabletPageMgr.StartPlay();
    ASSERT_TRUE(g_SpecialMgr.LoadInfo());
    g_SpecialMgr.CreateSpecials();
  }
  // Also puts back g_StartLevel, which a test may have changed, so that the next test does not
  // inherit it.
  void TearDown() override {
    g_TabletPageMgr.Clear();
    g_SpecialMgr.Clear();
    g_RezMgr.Term();
    g_StartLevel = 0;
  }
  // Whether the manifest ships the frame of the set.
  bool Ships(const std::string& set, int32_t frame) const {
    const ContentItem* item = m_Pack.m_Manifest.Find("set", set);
    return item != nullptr &&
           std::find(item->Frames.begin(), item->Frames.end(), frame) != item->Frames.end();
  }

  ContentPack m_Pack;
};

TEST_F(ContentPagesTest, EveryShippedPageIsKeptAndItsHeaderShips) {
  std::ifstream in(ContentPack::SourcePath("content/main/PAGES/PAGES.znf"));
  std::stringstream text;
  text << in.rdbuf();
  int32_t records = 0;
  // Counts the records in the source text as the expected number, so a page dropped on its way
  // through the archive and the loader shows up as a difference.
  for (size_t at = text.str().find("[Page]"); at != std::string::npos;
       at = text.str().find("[Page]", at + 1)) {
    ++records;
  }
  EXPECT_EQ(g_TabletPageMgr.GetPageCount(), records);
  for (int32_t i = 0; i < g_TabletPageMgr.GetPageCount(); ++i) {
    const CTabletPage* page = g_TabletPageMgr.GetPage(i);
    EXPECT_TRUE(Ships(page->m_sHeaderSet, page->m_nHeaderFrame)) << page->m_sBody;
  }
}

TEST_F(ContentPagesTest, EveryLevelShowsPagesWhosePicturesShip) {
  g_StartLevel = 1;
  for (int32_t level = 1; level <= 200; ++level) {
    // Cycles through destinations 1 to 7 as the level rises: level 1 gives 2, level 6 gives 7 and
    // level 7 gives 1.
    const int32_t destination = level % 7 + 1;
    ASSERT_GE(g_TabletPageMgr.BuildLevelPages(level, destination, true, 10, 1000), 1) << level;
    for (int32_t i = 0; i < g_TabletPageMgr.GetLevelPageCount(); ++i) {
      const CTabletPage* page = g_TabletPageMgr.GetLevelPage(i);
      // Award pages are left out of the picture checks.
      if (page->IsAward()) {
        continue;
      }
      EXPECT_TRUE(Ships(page->m_sHeaderSet, page->m_nHeaderFrame)) << level << " " << i;
      if (page->m_bSpecialOrder) {
        EXPECT_TRUE(Ships(page->m_sShapesSet, page->m_nShapesFrame)) << level;
        // A marker left in the body would mean that a variable of the order was not filled in.
        EXPECT_EQ(page->m_sBody.find("{$"), std::string::npos) << page->m_sBody;
      }
    }
  }
}

}  // namespace
