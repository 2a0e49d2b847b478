/*
 * Gives the tablet page tests a fixture that plays on an archive built in memory, and a way to
 * compare pages as short strings. Page and order records become text or XML, go into one archive,
 * and Open has the page manager and then the special order manager read them. Store and LevelList
 * turn what the page manager holds into strings, so a test can check whole lists at once. The
 * managers are process-wide globals, so they are reset both before and after each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/info/ZanInfo.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/special/SpecialMgr.h"
#include "presentation/pages/TabletPageMgr.h"
#include "support/PagesFixture.h"

enum class InfoForm { kText, kXml };

inline std::string InfoFormName(InfoForm form) { return form == InfoForm::kXml ? "Xml" : "Text"; }

// Both forms are written from the same records, so a test can run once per InfoForm and expect the
// same pages.
inline std::string PagesIn(InfoForm form, const std::vector<pagesfix::Record>& records) {
  return form == InfoForm::kXml ? pagesfix::Xml(records) : pagesfix::Text(records);
}

// A page as the tests compare it: its kind, level/number, body and header picture.
inline std::string DescribePage(const CTabletPage& page, bool fillerBody) {
  const std::string place =
      std::to_string(page.m_nLevel) + "/" + std::to_string(page.m_nPageNumber);
  // The award flags are tested before the filler and order flags, and such a page is described by
  // its place alone: an award on level 3, number 2 gives "award 3/2".
  if (page.m_bAward) {
    return "award " + place;
  }
  if (page.m_bDestinationAward) {
    return "destination " + place;
  }
  // With fillerBody false a filler page shrinks to one word, so an expected list does not depend
  // on which filler text was put in.
  if (page.m_bFiller && !fillerBody) {
    return "filler";
  }
  const std::string kind = page.m_bFiller ? "filler " : page.m_bSpecialOrder ? "special " : "page ";
  const std::string& set = page.m_sHeaderSet;
  // A set that is none of the three known ones keeps its name behind a question mark, so a
  // mismatch shows it in the failure message.
  const std::string header = set == CTabletPage::kHostsSet        ? "hosts"
                             : set == CTabletPage::kGraphicsSet   ? "graphics"
                             : set == CTabletPage::kCharactersSet ? "characters"
                                                                  : "?" + set;
  return kind + place + " " + page.m_sBody + " " + header + std::to_string(page.m_nHeaderFrame);
}

// The page store on a test archive of pages and special orders, the level and game globals
// reset, the random numbers seeded, and the profit texts in the string table.
class TabletPagesWorld : public ::testing::Test {
protected:
  void SetUp() override {
    // Resetting here as well keeps out anything that an earlier test, perhaps from another
    // fixture, left in the globals.
    Reset();
    ZanSeedRand(7);
    g_StartLevel = 1;
    const std::string strings =
        "[string]\nID=ZNS_SPECIAL_PROFIT_MEDICAL\nval=Profit {$Profit}\n"
        "[string]\nID=ZNS_SPECIAL_PROFIT_FRAGILE\nval=Careful: {$Profit}\n"
        "[string]\nID=ZNS_SPECIAL_PROFIT_FOOD\nval=Food {$Profit}\n"
        "[string]\nID=ZNS_SPECIAL_PROFIT_TOOLS\nval=Tools {$Profit}\n"
        "[string]\nID=ZNS_SPECIAL_PROFIT_SPORTS\nval=Sports {$Profit}\n";
    ASSERT_TRUE(g_GameInfo.LoadFromMemory(nullptr, static_cast<int32_t>(strings.size()),
                                          strings.c_str()));
  }
  void TearDown() override {
    Reset();
    g_GameInfo.Clear();
    g_GameInfo.InitDefaults();
  }
  static void Reset() {
    g_TabletPageMgr.Clear();
    g_SpecialMgr.Clear();
    g_RezMgr.Term();
    g_FeatureMgr.Clear();
    g_LevelMgr = CLevelMgr{};
    g_GameStats.Clear();
    g_DestinationMgr.m_nDestination = 0;
    g_StartLevel = 0;
    g_bRetry = 0;
  }
  // Opens the archive and starts play on it: the pages and the orders read.
  bool Open(const std::string& pages, const std::string& specials) {
    g_RezMgr.Term();
    // The bytes live in a member, so they last until the fixture is destroyed, which is after
    // TearDown has closed the archive.
    m_Archive = pagesfix::Archive(pages, specials);
    if (!g_RezMgr.OpenFromMemory(m_Archive.data(), m_Archive.size())) {
      return false;
    }
    g_TabletPageMgr.StartPlay();
    g_SpecialMgr.Clear();
    // The orders are created only once their info has loaded. The result of Open speaks for the
    // archive alone: it is true even when LoadInfo fails, and then there are no orders.
    if (g_SpecialMgr.LoadInfo()) {
      g_SpecialMgr.CreateSpecials();
    }
    return true;
  }
  bool OpenStandard(InfoForm form = InfoForm::kText) {
    return Open(PagesIn(form, pagesfix::StandardPages()),
                specialsfix::Text(pagesfix::StandardOrders()));
  }
  static std::vector<std::string> Store() {
    std::vector<std::string> pages;
    for (int32_t i = 0; i < g_TabletPageMgr.GetPageCount(); ++i) {
      pages.push_back(DescribePage(*g_TabletPageMgr.GetPage(i), true));
    }
    return pages;
  }
  static std::vector<std::string> LevelList() {
    std::vector<std::string> pages;
    for (int32_t i = 0; i < g_TabletPageMgr.GetLevelPageCount(); ++i) {
      pages.push_back(DescribePage(*g_TabletPageMgr.GetLevelPage(i), false));
    }
    return pages;
  }
  // Finds the first special order in the level list, or null when the list holds none, so a test
  // has to check the result before using it.
  static const CTabletPage* SpecialPage() {
    for (int32_t i = 0; i < g_TabletPageMgr.GetLevelPageCount(); ++i) {
      if (g_TabletPageMgr.GetLevelPage(i)->m_bSpecialOrder) {
        return g_TabletPageMgr.GetLevelPage(i);
      }
    }
    return nullptr;
  }

  std::vector<uint8_t> m_Archive;
};
