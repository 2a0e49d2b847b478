/*
 * Checks how the special page of a list already built is changed in place: NextSpecialPage moves
 * to another order, ReloadSpecialPage reads the orders again and keeps the one shown. Both refuse
 * when BuildLevelPages has put no special page in the list.
 */
#include <gtest/gtest.h>

#include <string>

#include "gameplay/goal/GoalBase.h"
#include "presentation/pages/TabletPagesWorld.h"

namespace {

// Level 5 of MARS shown with its special order (12 pieces, a 2,500 reward); the level plays
// with orders of 9 and has reached the shape-goal bonus of 250.
class TabletPageKeysTest : public TabletPagesWorld {
protected:
  void SetUp() override {
    TabletPagesWorld::SetUp();
    ASSERT_TRUE(OpenStandard());
    // NextSpecialPage takes destination, order size and bonus from these managers and not from the
    // arguments of the build below, so 9 and $250 must replace 12 and $2,500.
    g_DestinationMgr.m_nDestination = kDestMars;
    g_LevelMgr.m_nOrderSize = 9;
    g_FeatureMgr.SetUnlockLevel(26, 1);
    g_FeatureMgr.SetProgressLevel(1);
    ASSERT_EQ(g_FeatureMgr.GetGoalBonus(kGoalShape), 250);
    ASSERT_EQ(g_TabletPageMgr.BuildLevelPages(5, kDestMars, true, 12, 2500), 5);
    m_nShown = g_TabletPageMgr.m_nCurrentSpecialId;
  }

  int32_t m_nShown = 0;
};

TEST_F(TabletPageKeysTest, NextSpecialPageSetsAnotherOrderUpForThePlayedLevel) {
  ASSERT_TRUE(g_TabletPageMgr.NextSpecialPage());
  const CTabletPage* page = SpecialPage();
  EXPECT_NE(g_TabletPageMgr.m_nCurrentSpecialId, m_nShown);
  const CSpecial* special = g_SpecialMgr.FindSpecial(g_TabletPageMgr.m_nCurrentSpecialId);
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(page->m_nLevel, 5);
  EXPECT_EQ(page->m_nPageNumber, 5);
  EXPECT_EQ(page->m_nShapesFrame, special->m_nShape);
  // The body ends with the order size, so a last 9 proves that the 12 of the build is gone.
  EXPECT_EQ(page->m_sBody.back(), '9') << page->m_sBody;
  EXPECT_EQ(page->m_sSpecialText.substr(page->m_sSpecialText.size() - 5), " $250");
  EXPECT_EQ(g_TabletPageMgr.GetLevelPageCount(), 5) << "the same page, set up again";
}

TEST_F(TabletPageKeysTest, ReloadSpecialPageReadsTheOrdersAndKeepsTheOneShown) {
  const std::string body = SpecialPage()->m_sBody;
  ASSERT_TRUE(g_TabletPageMgr.ReloadSpecialPage());
  EXPECT_EQ(g_TabletPageMgr.m_nCurrentSpecialId, m_nShown);
  EXPECT_EQ(g_SpecialMgr.GetCount(), 5);
  // Cuts the two digits of 12 and puts 9 in their place; the rest of the text must be unchanged.
  EXPECT_EQ(SpecialPage()->m_sBody, body.substr(0, body.size() - 2) + "9");
  // Only the first standard order is left in the new archive, so the id shown can no longer be
  // found and the reload has to fail.
  m_Archive = pagesfix::Archive("", specialsfix::Text({pagesfix::StandardOrders()[0]}));
  g_RezMgr.Term();
  ASSERT_TRUE(g_RezMgr.OpenFromMemory(m_Archive.data(), m_Archive.size()));
  EXPECT_FALSE(g_TabletPageMgr.ReloadSpecialPage()) << "the order shown is gone";
}

TEST_F(TabletPagesWorld, TheKeysNeedASpecialPageAndAnOrder) {
  ASSERT_TRUE(OpenStandard());
  g_TabletPageMgr.BuildLevelPages(1, kDestMars, false, 12, 2500);
  EXPECT_FALSE(g_TabletPageMgr.NextSpecialPage());
  EXPECT_FALSE(g_TabletPageMgr.ReloadSpecialPage());
  g_TabletPageMgr.BuildLevelPages(1, kDestMars, true, 12, 2500);
  // The special page is still in the list, so this refusal comes from the lack of orders alone.
  g_DestinationMgr.m_nDestination = kDestBlackhole;
  EXPECT_FALSE(g_TabletPageMgr.NextSpecialPage()) << "no order for the destination";
}

}  // namespace
