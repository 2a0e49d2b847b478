/*
 * Checks how page records become the page store and when that store is read, kept or emptied. Open
 * and OpenStandard put an archive in place and load it; LoadInfo reads the item and CreatePages
 * turns its records into pages. StartPlay reads the data once and afterwards only clears the shown
 * marks, while ReloadPages drops everything and reads again. The store is seen as text lines from
 * Store or through FindPage and GetPage.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "presentation/pages/TabletPagesWorld.h"
#include "support/LogCapture.h"
#include "support/RezFixtures.h"
#include "support/TestNames.h"

namespace {

using pagesfix::Filler;
using pagesfix::Page;
using pagesfix::Record;
using Lines = std::vector<std::string>;

// Sets one parameter of a record, replacing it where it exists and appending it otherwise, so the
// name does not occur twice. The record is taken by value, which lets calls be nested: the level
// 0, page 0 filler goes through With two times.
Record With(Record record, const std::string& name, const std::string& value) {
  for (auto& [key, old] : record) {
    if (key == name) {
      old = value;
      return record;
    }
  }
  record.emplace_back(name, value);
  return record;
}

Record Without(Record record, const std::string& name) {
  std::erase_if(record, [&name](const auto& param) { return param.first == name; });
  return record;
}

// The stored lines read as kind, level/page, body and header; an empty list means that the records
// were all dropped.
struct ParseCase {
  const char* name;
  std::vector<Record> records;
  Lines stored;
};

class TabletPageParseTest : public TabletPagesWorld,
                            public ::testing::WithParamInterface<std::tuple<ParseCase, InfoForm>> {
};

TEST_P(TabletPageParseTest, KeepsThePagesThatFollowTheRules) {
  const auto& [c, form] = GetParam();
  ASSERT_TRUE(Open(PagesIn(form, c.records), ""));
  EXPECT_EQ(Store(), c.stored);
}

// Pages need a body, a level from 1 to 200, a page from 1 to 5, and a header that is BOSS, GIRL or
// a number from 1 to 999. Numbers past 32 bits must be refused, not wrapped: 4294967299 is 2^32 +
// 3 and would otherwise pass as level 3. A filler may carry level and page only as 0. Of two
// records for one level and page the first valid one stays, so a record dropped for its header
// does not block a later one.
const ParseCase kParseCases[] = {
    {"authored page", {Page(3, 2, "BOSS")}, {"page 3/2 L3P2 hosts1"}},
    {"girl in any case", {Page(3, 2, "gIrL")}, {"page 3/2 L3P2 hosts2"}},
    {"header number with a tail", {Page(3, 2, "12 px")}, {"page 3/2 L3P2 graphics12"}},
    {"header 999", {Page(200, 5, "999")}, {"page 200/5 L200P5 graphics999"}},
    {"header 0", {Page(3, 2, "0")}, {}},
    {"header 1000", {Page(3, 2, "1000")}, {}},
    {"header word", {Page(3, 2, "CAPTAIN")}, {}},
    {"header missing", {Without(Page(3, 2, "1"), "Header")}, {}},
    {"body empty", {With(Page(3, 2, "1"), "Body", "")}, {}},
    {"body missing", {Without(Page(3, 2, "1"), "Body")}, {}},
    {"level 201", {Page(201, 1, "1")}, {}},
    {"level 0", {Page(0, 1, "1")}, {}},
    {"level missing", {Without(Page(3, 2, "1"), "Level")}, {}},
    {"level without digits", {With(Page(3, 2, "1"), "Level", "three")}, {}},
    {"page 6", {Page(3, 6, "1")}, {}},
    {"page 0", {Page(3, 0, "1")}, {}},
    {"level past 32 bits", {With(Page(3, 2, "1"), "Level", "4294967299")}, {}},
    {"level of many digits", {With(Page(3, 2, "1"), "Level", "-99999999999999999999")}, {}},
    {"page past 32 bits", {With(Page(3, 2, "1"), "Page", "4294967298")}, {}},
    {"header past 32 bits", {Page(3, 2, "4294967297")}, {}},
    {"header of many digits", {Page(3, 2, "99999999999999999999")}, {}},
    {"filler", {Filler(1, "BOSS")}, {"filler 0/0 F1 hosts1"}},
    {"filler flag trimmed in any case",
     {With(Filler(2, "4"), "Filler", " TRUE ")},
     {"filler 0/0 F2 graphics4"}},
    {"filler of level 0 page 0",
     {With(With(Filler(3, "GIRL"), "Level", "0"), "Page", "0")},
     {"filler 0/0 F3 hosts2"}},
    {"filler with a level", {With(Filler(1, "BOSS"), "Level", "3")}, {}},
    {"filler with a page", {With(Filler(1, "BOSS"), "Page", "1")}, {}},
    {"filler without a header", {Without(Filler(1, "BOSS"), "Header")}, {}},
    {"other filler value is a page", {With(Page(2, 1, "3"), "Filler", "yes")},
     {"page 2/1 L2P1 graphics3"}},
    {"second of a level and page", {Page(2, 1, "BOSS"), Page(2, 1, "GIRL")},
     {"page 2/1 L2P1 hosts1"}},
    {"a dropped page takes no place",
     {Page(2, 1, "0"), Page(2, 1, "GIRL"), Page(2, 2, "3")},
     {"page 2/1 L2P1 hosts2", "page 2/2 L2P2 graphics3"}},
};

// Both forms get the same records, so a rule must hold whichever reader supplied them.
INSTANTIATE_TEST_SUITE_P(
    Records, TabletPageParseTest,
    ::testing::Combine(::testing::ValuesIn(kParseCases),
                       ::testing::Values(InfoForm::kText, InfoForm::kXml)),
    [](const auto& info) {
      return ZanTestName(std::get<0>(info.param).name) + InfoFormName(std::get<1>(info.param));
    });

TEST_F(TabletPagesWorld, CreatePagesCountsThePagesItAdds) {
  ASSERT_TRUE(OpenStandard());
  EXPECT_EQ(g_TabletPageMgr.GetPageCount(), 14);
  // The records are read again because CreatePages works from what LoadInfo has loaded.
  EXPECT_TRUE(g_TabletPageMgr.LoadInfo());
  // The 14 stored pages are 10 with a level and page and 4 fillers. On a second run the 10 meet
  // their own places taken, while fillers all sit at 0/0 and are not checked for duplicates.
  EXPECT_EQ(g_TabletPageMgr.CreatePages(), 4) << "only the fillers, which have no place";
  EXPECT_EQ(g_TabletPageMgr.FindPage(7, 4)->m_sBody, "L7P4");
  EXPECT_EQ(g_TabletPageMgr.FindPage(7, 3), nullptr);
  EXPECT_EQ(g_TabletPageMgr.FindPage(0, 0)->m_sBody, "F1") << "the first filler";
  EXPECT_EQ(g_TabletPageMgr.FindPage(-1, 0), nullptr);
}

// Goes through three failures in turn: no archive open, an archive without the item, and an item
// with broken XML.
TEST_F(TabletPagesWorld, AMissingOrUnreadableItemLeavesTheStoreEmpty) {
  LogCapture log;
  g_TabletPageMgr.StartPlay();
  EXPECT_EQ(g_TabletPageMgr.GetPageCount(), 0);
  EXPECT_TRUE(log.Text().find("CTabletPageMgr::LoadInfo: no readable PAGES_PAGES") !=
              std::string::npos);
  // The file name matches but the directory does not, and the directory is part of what
  // PAGES_PAGES is looked up by.
  m_Archive = rezfix::Archive({{"OTHER/PAGES.ZNF", pagesfix::Text({Page(1, 1, "BOSS")})}});
  ASSERT_TRUE(g_RezMgr.OpenFromMemory(m_Archive.data(), m_Archive.size()));
  EXPECT_FALSE(g_TabletPageMgr.LoadInfo());
  ASSERT_TRUE(Open("<?xml version=\"1.0\"?>\n<zaninfo><page Body=", ""));
  EXPECT_EQ(g_TabletPageMgr.GetPageCount(), 0);
  EXPECT_TRUE(log.Text().find("CTabletPageMgr::LoadInfo: PAGES_PAGES does not parse") !=
              std::string::npos);
  // The award page does not come from the store, so a level reached by play still has one page.
  EXPECT_EQ(g_TabletPageMgr.BuildLevelPages(3, 1, false, 0, 0), 1) << "the award page only";
}

TEST_F(TabletPagesWorld, ALaterStartOnlyShowsThePagesAfresh) {
  ASSERT_TRUE(OpenStandard());
  g_TabletPageMgr.PickFiller();
  g_TabletPageMgr.PickFiller();
  // With the archive closed a second read could not succeed, so the 14 pages found below must be
  // the ones kept from the first.
  g_RezMgr.Term();
  g_TabletPageMgr.StartPlay();
  EXPECT_EQ(g_TabletPageMgr.GetPageCount(), 14) << "read once a run";
  for (int32_t i = 0; i < g_TabletPageMgr.GetPageCount(); ++i) {
    EXPECT_EQ(g_TabletPageMgr.GetPage(i)->m_nShownSerial, 0) << i;
  }
  // Only the marks on the pages go back to 0; the counter keeps the two picks made above.
  EXPECT_EQ(g_TabletPageMgr.m_nFillerCounter, 2);
}

TEST_F(TabletPagesWorld, AReloadReleasesThePagesAndTheListAndReadsAgain) {
  ASSERT_TRUE(OpenStandard());
  ASSERT_EQ(g_TabletPageMgr.BuildLevelPages(1, 1, false, 0, 0), 3);
  m_Archive = pagesfix::Archive(pagesfix::Xml({Page(1, 1, "GIRL")}), "");
  g_RezMgr.Term();
  ASSERT_TRUE(g_RezMgr.OpenFromMemory(m_Archive.data(), m_Archive.size()));
  EXPECT_TRUE(g_TabletPageMgr.ReloadPages());
  // The level list is emptied together with the store and stays empty until the next build.
  EXPECT_EQ(g_TabletPageMgr.GetLevelPageCount(), 0);
  EXPECT_EQ(Store(), Lines{"page 1/1 L1P1 hosts2"});
  g_RezMgr.Term();
  // A reload that finds no archive still drops the old pages; it does not fall back to them.
  EXPECT_FALSE(g_TabletPageMgr.ReloadPages());
  EXPECT_EQ(g_TabletPageMgr.GetPageCount(), 0);
}

}  // namespace
