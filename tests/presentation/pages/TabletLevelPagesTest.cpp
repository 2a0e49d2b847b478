/*
 * Builds tablet page lists with BuildLevelPages, picks fillers with PickFiller and checks what
 * comes out. The manager tests first open page and order data, then set the globals the build
 * reads beside its arguments, such as g_StartLevel and g_bRetry. The result is read back as text
 * lines from LevelList or as the page SpecialPage returns. The manager is one global object, so
 * the chosen order and the filler counter carry over from one build or pick to the next within a
 * test, and the retry and filler tests rest on that.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "gameplay/special/Special.h"
#include "presentation/pages/TabletPagesWorld.h"
#include "support/TestNames.h"

namespace {

using Lines = std::vector<std::string>;

constexpr int32_t kCount = 12;
constexpr int32_t kReward = 2500;

// One row holds the inputs from level to destination, then the expected lines, order id and shape.
// An id and shape of 0 mean that no special page was composed.
struct LevelCase {
  const char* name;
  int32_t level;
  int32_t startLevel;
  uint8_t retry;
  int32_t retries;
  int32_t destinationBonus;
  bool special;
  int32_t destination;
  // An authored page reads as kind, level/page, body and header, as in page 5/2 L5P2 graphics6. A
  // filler is the bare word, since the row does not fix which one is picked.
  Lines pages;
  int32_t specialId;
  int32_t shape;
};

class TabletLevelPagesTest
    : public TabletPagesWorld,
      public ::testing::WithParamInterface<std::tuple<LevelCase, InfoForm>> {};

// The tutorial order belongs to level 6 here.
TEST_P(TabletLevelPagesTest, ComposesTheLevelsList) {
  const auto& [c, form] = GetParam();
  ASSERT_TRUE(OpenStandard(form));
  // Reached normally, level 6 gives order 1 with shape 19; the retried row goes through the usual
  // choice instead and gets order 5 with shape 17.
  g_FeatureMgr.SetUnlockLevel(CTabletPageMgr::kSpecialsUnlock, 6);
  g_StartLevel = c.startLevel;
  g_bRetry = c.retry;
  g_GameStats.m_nRetries = c.retries;
  g_LevelMgr.m_nDestinationBonus = c.destinationBonus;
  const int32_t count =
      g_TabletPageMgr.BuildLevelPages(c.level, c.destination, c.special, kCount, kReward);
  EXPECT_EQ(count, static_cast<int32_t>(c.pages.size()));
  EXPECT_EQ(LevelList(), c.pages);
  EXPECT_EQ(g_TabletPageMgr.m_nCurrentSpecialId, c.specialId);
  // The shape is kept by both managers, and the two must agree, also on 0 when there is no special
  // page.
  EXPECT_EQ(g_TabletPageMgr.m_nLastSpecialShape, c.shape);
  EXPECT_EQ(g_LevelMgr.m_nSpecialShape, c.shape);
}

// An award opens a level reached by play and takes the place of authored page 1; a retry brings
// page 1 back. A start level gets a destination page only with a bonus and no retries counted:
// retries 1 with bonus 2 gives a bare filler, while the retry flag alone does not stop the page.
// Level 1 shows its own pages even with a bonus. Authored pages are walked until the first missing
// number, so level 7 stops after page 2 although it has a page 4. A filler comes in when neither
// an authored page nor a special follows.
const LevelCase kLevelCases[] = {
    {"level 1 of a new game", 1, 1, 0, 0, 1, false, 1,
     {"page 1/1 L1P1 hosts1", "page 1/2 L1P2 graphics1", "page 1/3 L1P3 hosts2"}, 0, 0},
    {"level 5 reached with a special", 5, 1, 0, 0, 0, true, 3,
     {"award 5/1", "page 5/2 L5P2 graphics6", "page 5/3 L5P3 graphics7",
      "page 5/4 L5P4 graphics8", "special 5/5 Jupiter medicine 12 characters3"},
     5, 17},
    {"level 5 retried", 5, 1, 1, 1, 0, true, 3,
     {"page 5/1 L5P1 graphics5", "page 5/2 L5P2 graphics6", "page 5/3 L5P3 graphics7",
      "page 5/4 L5P4 graphics8", "special 5/5 Jupiter medicine 12 characters3"},
     5, 17},
    {"nothing authored after an award", 3, 1, 0, 0, 0, false, 1, {"award 3/1", "filler"}, 0, 0},
    {"start level with a destination bonus", 3, 3, 0, 0, 1, false, 1,
     {"destination 3/1", "filler"}, 0, 0},
    {"start level without a bonus", 3, 3, 0, 0, 0, false, 1, {"filler"}, 0, 0},
    {"start level after a retry", 3, 3, 0, 1, 2, false, 1, {"filler"}, 0, 0},
    {"start level retried still pays", 3, 3, 1, 0, 1, false, 1, {"destination 3/1", "filler"},
     0, 0},
    {"start level with a special", 2, 2, 0, 0, 3, true, 3,
     {"destination 2/1", "special 2/2 Jupiter medicine 12 characters3"}, 5, 17},
    {"a gap ends the walk", 7, 1, 1, 0, 0, false, 1,
     {"page 7/1 L7P1 hosts1", "page 7/2 L7P2 hosts1"}, 0, 0},
    {"the award takes page 1's place", 7, 1, 0, 0, 0, false, 1,
     {"award 7/1", "page 7/2 L7P2 hosts1"}, 0, 0},
    {"the tutorial order", 6, 1, 0, 0, 0, true, 3,
     {"award 6/1", "special 6/2 First order: 12 fragile characters1"}, 1, 19},
    {"a retried tutorial level picks", 6, 1, 1, 0, 0, true, 3,
     {"special 6/1 Jupiter medicine 12 characters3"}, 5, 17},
    {"no order for the destination", 9, 1, 1, 0, 0, true, 7, {"filler"}, 0, 0},
    {"level 0", 0, 1, 0, 0, 0, true, 3, {}, 0, 0},
};

// The 15 rows run once per data form, 30 tests in all, so the text and XML readers must lead to
// the same lists.
INSTANTIATE_TEST_SUITE_P(
    Levels, TabletLevelPagesTest,
    ::testing::Combine(::testing::ValuesIn(kLevelCases),
                       ::testing::Values(InfoForm::kText, InfoForm::kXml)),
    [](const auto& info) {
      // The form is part of the name because gtest needs a unique name for each parameter, and
      // each row occurs twice.
      return ZanTestName(std::get<0>(info.param).name) + InfoFormName(std::get<1>(info.param));
    });

TEST_F(TabletPagesWorld, TheSpecialPageCarriesTheProfitAndTheShape) {
  ASSERT_TRUE(OpenStandard());
  // The count of 4 is the three authored pages of level 1 plus the special page. An order size of
  // 4 and a seven-digit reward show that both arguments reach the page and that the profit is
  // grouped by thousands.
  ASSERT_EQ(g_TabletPageMgr.BuildLevelPages(1, 3, true, 4, 1234567), 4);
  const CTabletPage* page = SpecialPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_sBody, "Jupiter medicine 4");
  EXPECT_EQ(page->m_sSpecialText, "Profit $1,234,567");
  EXPECT_EQ(page->m_sShapesSet, CTabletPage::kShapesSet);
  EXPECT_EQ(page->m_nShapesFrame, 17);
  EXPECT_FALSE(page->m_bFiller);
  EXPECT_EQ(page->m_nPageNumber, 4) << "after pages 1-3";
}

// The euro sign takes three bytes in UTF-8, so 100 of them make 300 bytes, more than the profit
// line holds. The cut must leave 255 bytes, which is 85 signs of 3 bytes, and the amount at the
// end is lost.
TEST_F(TabletPagesWorld, TheProfitLineEndsBetweenCharactersWithinItsLimit) {
  std::string longText = "[string]\nID=ZNS_SPECIAL_PROFIT_MEDICAL\nval=";
  for (int32_t i = 0; i < 100; ++i) {
    longText += "\xE2\x82\xAC";
  }
  longText += " {$Profit}\n";
  g_GameInfo.Clear();
  g_GameInfo.InitDefaults();
  ASSERT_TRUE(g_GameInfo.LoadFromMemory(nullptr, static_cast<int32_t>(longText.size()),
                                        longText.c_str()));
  ASSERT_TRUE(OpenStandard());
  g_TabletPageMgr.BuildLevelPages(1, 3, true, 4, 10);
  const CTabletPage* page = SpecialPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->m_sSpecialText.size(), 255u) << "85 whole characters";
  // Bytes 252 to 254 are the last sign; a cut inside a character would leave only part of its
  // three bytes here.
  EXPECT_EQ(page->m_sSpecialText.substr(252), "\xE2\x82\xAC");
}

struct ProfitCase {
  const char* name;
  int32_t shape;
  std::string text;
};

// gtest finds this overload through the type's namespace and prints the label when a case fails.
void PrintTo(const ProfitCase& c, std::ostream* out) { *out << c.name; }

class TabletProfitTextTest : public TabletPagesWorld,
                             public ::testing::WithParamInterface<ProfitCase> {};

// The profit line is looked up by the shape's goods kind; a shape without one looks up the bare
// prefix, so a string table can still give it a line.
TEST_P(TabletProfitTextTest, TheProfitLineIsTheTextOfTheShapesKind) {
  const std::string strings =
      "[string]\nID=ZNS_SPECIAL_PROFIT_\nval=Any goods {$Profit}\n"
      "[string]\nID=ZNS_SPECIAL_PROFIT_ELECTRONICS\nval=Circuits {$Profit}\n"
      "[string]\nID=ZNS_SPECIAL_PROFIT_CLOTHING\nval=Cloth {$Profit}\n";
  // Loaded on top of the table without a Clear, so the lines already there for medical and fragile
  // goods still answer for shapes 17 and 19.
  ASSERT_TRUE(g_GameInfo.LoadFromMemory(nullptr, static_cast<int32_t>(strings.size()),
                                        strings.c_str()));
  // The order and the page are built by hand, which lets shapes such as 12 and 20 reach
  // SetupSpecialPage without an order file that holds them.
  CSpecial special;
  special.m_sIntro = "Order";
  special.m_nShape = GetParam().shape;
  special.m_nDestination = 2;
  CTabletPage page;
  ASSERT_TRUE(page.SetupSpecialPage(3, 8, &special, 4, 1500));
  EXPECT_EQ(page.m_sSpecialText, GetParam().text);
  // The frame is the shape number as it stands, even where the shape has no goods kind.
  EXPECT_EQ(page.m_nShapesFrame, GetParam().shape);
}

// Shapes 12 and 20 lie just outside the two ends of the known range and 0 stands for none; all
// three fall back to the line of the bare prefix.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TabletProfitTextTest,
    ::testing::Values(ProfitCase{"below the first shape", 12, "Any goods $1,500"},
                      ProfitCase{"electronics", 13, "Circuits $1,500"},
                      ProfitCase{"medical", 17, "Profit $1,500"},
                      ProfitCase{"clothing", 18, "Cloth $1,500"},
                      ProfitCase{"fragile", 19, "Careful: $1,500"},
                      ProfitCase{"past the last shape", 20, "Any goods $1,500"},
                      ProfitCase{"no shape", 0, "Any goods $1,500"}),
    ZanNameFromLabel{});

TEST_F(TabletPagesWorld, ARetryShowsTheOrderShownBeforeTheFailure) {
  ASSERT_TRUE(OpenStandard());
  // Level 5 then counts as reached by play, not as the level the game started on.
  g_StartLevel = 1;
  g_TabletPageMgr.BuildLevelPages(5, kDestMars, true, kCount, kReward);
  const int32_t shown = g_TabletPageMgr.m_nCurrentSpecialId;
  const std::string body = SpecialPage()->m_sBody;
  g_bRetry = 1;
  // Several retries in a row show that a rebuild under the retry flag neither picks anew nor moves
  // the choice on.
  for (int32_t retry = 0; retry < 3; ++retry) {
    g_TabletPageMgr.BuildLevelPages(5, kDestMars, true, kCount, kReward);
    EXPECT_EQ(g_TabletPageMgr.m_nCurrentSpecialId, shown);
    EXPECT_EQ(SpecialPage()->m_sBody, body);
  }
  g_bRetry = 0;
  g_TabletPageMgr.BuildLevelPages(7, kDestMars, true, kCount, kReward);
  EXPECT_NE(g_TabletPageMgr.m_nCurrentSpecialId, shown) << "the next level picks another";
  EXPECT_NE(g_TabletPageMgr.m_nLastSpecialShape, 0);
}

class TabletFillerTest : public TabletPagesWorld, public ::testing::WithParamInterface<uint32_t> {};

// Four fillers make a round, and each must come up once before one repeats. PickFiller raises the
// counter and stamps it on the page it returns, so three rounds end at 3 x 4 = 12.
TEST_P(TabletFillerTest, FillersComeInRoundsUntilTheCountersReset) {
  ASSERT_TRUE(OpenStandard());
  // The seed may change the order within a round but not the set of fillers shown, which is why
  // bodies are compared as a set.
  ZanSeedRand(GetParam());
  for (int32_t round = 1; round <= 3; ++round) {
    std::set<std::string> shown;
    for (int32_t pick = 0; pick < 4; ++pick) {
      const CTabletPage* filler = g_TabletPageMgr.PickFiller();
      ASSERT_NE(filler, nullptr);
      EXPECT_TRUE(filler->m_bFiller);
      EXPECT_EQ(filler->m_nShownSerial, g_TabletPageMgr.m_nFillerCounter);
      shown.insert(filler->m_sBody);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"F1", "F2", "F3", "F4"})) << "round " << round;
  }
  EXPECT_EQ(g_TabletPageMgr.m_nFillerCounter, 12);
  // Starts a fourth round and leaves it after one filler. The reset must forget that pick, so that
  // the next four make up a full round.
  g_TabletPageMgr.PickFiller();
  g_TabletPageMgr.ResetPageCounters();
  std::set<std::string> shown;
  for (int32_t pick = 0; pick < 4; ++pick) {
    shown.insert(g_TabletPageMgr.PickFiller()->m_sBody);
  }
  EXPECT_EQ(shown.size(), 4u) << "a fresh round after the reset";
}

INSTANTIATE_TEST_SUITE_P(Seeds, TabletFillerTest, ::testing::Values(1u, 7u, 99u, 4096u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

// A counter restored from a save may stand at its largest value: it stays there, and the fillers
// not yet shown still come first.
TEST_F(TabletPagesWorld, TheFillerCounterStopsAtItsLargestValue) {
  ASSERT_TRUE(OpenStandard());
  // The first pick brings the counter to INT32_MAX and the next three leave it there, since one
  // more step would overflow. All four pages then share a serial, yet no filler repeats because
  // those still at 0 go first.
  g_TabletPageMgr.m_nFillerCounter = INT32_MAX - 1;
  std::set<std::string> shown;
  for (int32_t pick = 0; pick < 4; ++pick) {
    const CTabletPage* filler = g_TabletPageMgr.PickFiller();
    ASSERT_NE(filler, nullptr);
    EXPECT_EQ(filler->m_nShownSerial, INT32_MAX) << pick;
    shown.insert(filler->m_sBody);
  }
  EXPECT_EQ(shown.size(), 4u);
  EXPECT_EQ(g_TabletPageMgr.m_nFillerCounter, INT32_MAX);
}

// The only stored page belongs to level 1 and there are no orders, so level 3 keeps just its award
// although a special was asked for. A pick that finds nothing must not count, hence the counter of
// 0.
TEST_F(TabletPagesWorld, WithoutFillersALevelWithoutPagesShowsNothing) {
  ASSERT_TRUE(Open(pagesfix::Text({pagesfix::Page(1, 1, "BOSS")}), ""));
  EXPECT_EQ(g_TabletPageMgr.PickFiller(), nullptr);
  EXPECT_EQ(g_TabletPageMgr.BuildLevelPages(3, 1, true, kCount, kReward), 1);
  EXPECT_EQ(LevelList(), Lines{"award 3/1"});
  EXPECT_EQ(g_TabletPageMgr.m_nFillerCounter, 0);
}

}  // namespace
