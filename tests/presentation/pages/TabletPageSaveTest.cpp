/*
 * Checks the saved section of the tablet pages byte for byte and what a load accepts. The section
 * is a run of little-endian 32-bit integers: filler counter, last special shape, current special
 * id, page count, then one shown serial per page. Save and Load take a begin and an end pointer
 * and return the position after the section, or null when it does not fit or does not hold
 * together. Expected bytes are built by Section, apart from the code under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/util/ZanByteOrder.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/save/SaveSections.h"
#include "presentation/binding/ShipViewBinding.h"
#include "presentation/pages/TabletPagesWorld.h"
#include "support/LogCapture.h"
#include "support/TestNames.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Section(const std::vector<int32_t>& ints) {
  Bytes bytes(ints.size() * 4);
  for (size_t i = 0; i < ints.size(); ++i) {
    ZanStoreLe32(bytes.data() + 4 * i, static_cast<uint32_t>(ints[i]));
  }
  return bytes;
}

// The buffer is exactly four integers plus one per page, 16 + 4 x 14 = 72 bytes for the standard
// store, and Save has to fill it to the end.
Bytes Saved() {
  Bytes bytes(16 + 4 * static_cast<size_t>(g_TabletPageMgr.GetPageCount()));
  EXPECT_EQ(g_TabletPageMgr.Save(bytes.data(), bytes.data() + bytes.size()),
            bytes.data() + bytes.size());
  return bytes;
}

std::vector<int32_t> Serials() {
  std::vector<int32_t> serials;
  for (int32_t i = 0; i < g_TabletPageMgr.GetPageCount(); ++i) {
    serials.push_back(g_TabletPageMgr.GetPage(i)->m_nShownSerial);
  }
  return serials;
}

class TabletPageSaveTest : public TabletPagesWorld {
protected:
  // The standard store with the fillers (pages 10-13) shown in the order 1, 3, 2.
  void SetUp() override {
    TabletPagesWorld::SetUp();
    ASSERT_TRUE(OpenStandard());
    ASSERT_EQ(g_TabletPageMgr.GetPageCount(), 14);
    // Three fillers have been shown, so the counter equals the highest serial the tests give out;
    // the next pick gets 4.
    g_TabletPageMgr.m_nFillerCounter = 3;
    g_TabletPageMgr.m_nLastSpecialShape = 15;
    g_TabletPageMgr.m_nCurrentSpecialId = 2;
  }
  static void SetSerials(const std::vector<int32_t>& serials) {
    for (size_t i = 0; i < serials.size(); ++i) {
      // GetPage hands out const pages, so the cast is needed to put a serial in place without a
      // pick.
      const_cast<CTabletPage*>(g_TabletPageMgr.GetPage(static_cast<int32_t>(i)))->m_nShownSerial =
          serials[i];
    }
  }
};

TEST_F(TabletPageSaveTest, TheSectionHoldsTheCountersAndEverySerial) {
  SetSerials({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 2, 0});
  EXPECT_EQ(Saved(), Section({3, 15, 2, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 2, 0}));
  // One byte less than needed must make Save return null, not write a shorter section.
  Bytes small(Saved().size() - 1);
  EXPECT_EQ(g_TabletPageMgr.Save(small.data(), small.data() + small.size()), nullptr);
  EXPECT_EQ(g_TabletPageMgr.Save(nullptr, nullptr), nullptr);
}

TEST_F(TabletPageSaveTest, ALoadContinuesTheFillerRound) {
  SetSerials({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 2, 0});
  const Bytes bytes = Saved();
  // Pages and counters are made afresh, so what is found after the load can only come from the
  // bytes.
  g_TabletPageMgr.Clear();
  ASSERT_TRUE(OpenStandard());
  ASSERT_EQ(g_TabletPageMgr.Load(bytes.data(), bytes.data() + bytes.size()),
            bytes.data() + bytes.size());
  EXPECT_EQ(g_TabletPageMgr.m_nCurrentSpecialId, 2);
  EXPECT_EQ(g_TabletPageMgr.m_nLastSpecialShape, 15);
  // F4 is the one filler with serial 0, while the others stand at 1, 3 and 2, so the choice does
  // not depend on chance.
  EXPECT_EQ(g_TabletPageMgr.PickFiller()->m_sBody, "F4") << "the one not shown this round";
  EXPECT_EQ(g_TabletPageMgr.m_nFillerCounter, 4);
}

struct LoadCase {
  const char* name;
  std::vector<int32_t> section;
  bool loads;
  std::vector<int32_t> serials;
};

class TabletPageLoadTest : public TabletPageSaveTest,
                           public ::testing::WithParamInterface<LoadCase> {};

TEST_P(TabletPageLoadTest, ReadsAsManySerialsAsTheSectionHolds) {
  // The nines mark each page, so a serial that the load left alone can be told from one it wrote.
  SetSerials(std::vector<int32_t>(14, 9));
  const Bytes bytes = Section(GetParam().section);
  LogCapture log;
  const uint8_t* end = g_TabletPageMgr.Load(bytes.data(), bytes.data() + bytes.size());
  EXPECT_EQ(log.Text().find("g_TabletPageMgr: the saved section") == std::string::npos,
            GetParam().loads)
      << "a refusal says why";
  // On success the whole section is consumed, even with 20 serials for 14 pages: the surplus is
  // skipped so that the reader stands at what follows.
  EXPECT_EQ(end, GetParam().loads ? bytes.data() + bytes.size() : nullptr);
  EXPECT_EQ(Serials(), GetParam().serials);
  // 40 is the counter in the section and 3 the one from SetUp, so a refused load must leave the
  // counter as it was.
  EXPECT_EQ(g_TabletPageMgr.m_nFillerCounter, GetParam().loads ? 40 : 3);
}

const std::vector<int32_t> kNines(14, 9);

// A section with a correct count: Counted(2, 100) gives 40, 0, 0, 2, 100, 101.
std::vector<int32_t> Counted(int32_t count, int32_t first) {
  std::vector<int32_t> ints = {40, 0, 0, count};
  for (int32_t i = 0; i < count; ++i) {
    ints.push_back(first + i);
  }
  return ints;
}

std::vector<int32_t> Range(int32_t count, int32_t first) {
  std::vector<int32_t> ints;
  for (int32_t i = 0; i < count; ++i) {
    ints.push_back(first + i);
  }
  return ints;
}

// Two saved serials go to the first two pages and the other twelve keep their 9.
std::vector<int32_t> FewerThenNines() {
  std::vector<int32_t> serials = {100, 101};
  serials.resize(14, 9);
  return serials;
}

INSTANTIATE_TEST_SUITE_P(
    Sections, TabletPageLoadTest,
    ::testing::Values(LoadCase{"as many pages", Counted(14, 100), true, Range(14, 100)},
                      LoadCase{"more pages", Counted(20, 100), true, Range(14, 100)},
                      LoadCase{"fewer pages", Counted(2, 100), true, FewerThenNines()},
                      LoadCase{"no pages", Counted(0, 100), true, kNines},
                      LoadCase{"a count past the bytes",
                               [] {
                                 std::vector<int32_t> ints = Counted(14, 100);
                                 // Claims 15 serials while 14 follow, one integer past the end of
                                 // the bytes.
                                 ints[3] = 15;
                                 return ints;
                               }(),
                               false, kNines},
                      LoadCase{"a huge count", {40, 0, 0, 0x7FFFFFFF, 1, 2}, false, kNines},
                      LoadCase{"a negative count", {40, 0, 0, -1, 1, 2}, false, kNines},
                      LoadCase{"no count", {40, 0, 0}, false, kNines}),
    ZanNameFromLabel{});

// Covers each length from 0 to 71 bytes, including cuts inside an integer; the missing part must
// be noticed wherever it falls.
TEST_F(TabletPageSaveTest, EveryShorterPrefixIsRefused) {
  const Bytes bytes = Saved();
  for (size_t size = 0; size < bytes.size(); ++size) {
    ASSERT_EQ(g_TabletPageMgr.Load(bytes.data(), bytes.data() + size), nullptr) << size;
  }
  EXPECT_EQ(g_TabletPageMgr.Load(nullptr, nullptr), nullptr);
}

TEST_F(TabletPageSaveTest, ThePresentationBindsTheTabletSectionOfThePlaySave) {
  BindPresentationLinks();
  UnbindPresentationSlots();
  CSaveSectionLink* section = g_SaveSectionLinks[static_cast<size_t>(SaveSection::TabletPageMgr)];
  ASSERT_NE(section, nullptr);
  // The 8 spare bytes show that the link returns the end of its own section and not the end of the
  // buffer.
  Bytes bytes(Saved().size() + 8);
  EXPECT_EQ(section->Save(bytes.data(), bytes.data() + bytes.size()),
            bytes.data() + Saved().size());
  // Changed after the save, so the 2 read below proves that the load went through the link to the
  // same manager.
  g_TabletPageMgr.m_nCurrentSpecialId = 0;
  EXPECT_EQ(section->Load(bytes.data(), bytes.data() + bytes.size()),
            bytes.data() + Saved().size());
  EXPECT_EQ(g_TabletPageMgr.m_nCurrentSpecialId, 2);
}

}  // namespace
