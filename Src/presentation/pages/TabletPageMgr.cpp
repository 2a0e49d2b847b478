/*
 * Keeps the pages parsed from the page information and composes from them the list shown before a
 * level. StartPlay or ReloadPages fills m_Pages; BuildLevelPages then picks from that store, adds
 * pages made by Generate and lets PickFiller supply one when there is little to show. The list
 * holds plain pointers into m_Pages and m_Generated, so it has to be emptied before either owner
 * lets go of its pages. Save and Load carry the serials that rotate the fillers by position, which
 * ties them to the order of the stored pages.
 */
#include "presentation/pages/TabletPageMgr.h"

#include <algorithm>
#include <climits>

#include "foundation/info/ZanInfoRezItem.h"
#include "foundation/log/ZanLogFile.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/SaveCursor.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/special/SpecialMgr.h"

CTabletPageMgr g_TabletPageMgr;

namespace {

// Load reads this many values ahead of the page count, so it has to equal the number of counters
// Save writes there.
constexpr int32_t kSavedCounters = 3;

}  // namespace

CTabletPageMgr::CTabletPageMgr() { m_Info.InitDefaults(); }

bool CTabletPageMgr::LoadInfo() {
  return ZanLoadInfoRezItem(&m_Info, kItemPath, "CTabletPageMgr::LoadInfo");
}

// Adds to whatever m_Pages already holds. Both callers come here with the store empty, which keeps
// a page from being stored twice.
int32_t CTabletPageMgr::CreatePages() {
  const ZanInfoType* type = m_Info.FindType("Page");
  if (type == nullptr) {
    return 0;
  }
  int32_t added = 0;
  for (const ZanInfoRecord* record : type->GetRecords()) {
    auto page = std::make_unique<CTabletPage>();
    if (page->Parse(*record, *this)) {
      m_Pages.push_back(std::move(page));
      ++added;
    }
  }
  return added;
}

void CTabletPageMgr::ResetPageCounters() {
  for (const auto& page : m_Pages) {
    page->m_nShownSerial = 0;
  }
}

// When loading fails or yields no page the store stays empty, so the next call tries again. With
// pages present the serials go back to 0 while m_nFillerCounter keeps its value.
void CTabletPageMgr::StartPlay() {
  if (!m_Pages.empty()) {
    ResetPageCounters();
    return;
  }
  m_nFillerCounter = 0;
  if (LoadInfo()) {
    CreatePages();
  }
}

bool CTabletPageMgr::ReloadPages() {
  // The level list points into m_Pages, so it goes first; the other order would leave it with
  // dangling pointers for a while.
  ClearLevelPages();
  m_Pages.clear();
  if (!LoadInfo()) {
    return false;
  }
  CreatePages();
  return true;
}

void CTabletPageMgr::Clear() {
  ClearLevelPages();
  m_Pages.clear();
  m_Info.Clear();
  m_Info.InitDefaults();
  m_nFillerCounter = 0;
  m_nLastSpecialShape = 0;
  m_nCurrentSpecialId = 0;
}

CTabletPage* CTabletPageMgr::FindPage(int32_t level, int32_t pageNumber) const {
  if (level < 0 || pageNumber < 0) {
    return nullptr;
  }
  for (const auto& page : m_Pages) {
    if (page->m_nLevel == level && page->m_nPageNumber == pageNumber) {
      return page.get();
    }
  }
  return nullptr;
}

const CTabletPage* CTabletPageMgr::GetPage(int32_t index) const {
  return index >= 0 && index < GetPageCount() ? m_Pages[static_cast<size_t>(index)].get()
                                              : nullptr;
}

const CTabletPage* CTabletPageMgr::GetLevelPage(int32_t index) const {
  return index >= 0 && index < GetLevelPageCount() ? m_LevelPages[static_cast<size_t>(index)]
                                                   : nullptr;
}

void CTabletPageMgr::ClearLevelPages() {
  m_LevelPages.clear();
  m_Generated.clear();
}

void CTabletPageMgr::Append(CTabletPage* page) { m_LevelPages.push_back(page); }

// The page is held by unique_ptr, so the returned pointer stays good while m_Generated grows. It
// lives until ClearLevelPages.
CTabletPage* CTabletPageMgr::Generate() {
  m_Generated.push_back(std::make_unique<CTabletPage>());
  return m_Generated.back().get();
}

// A level reached by play opens with its award; the level a game starts on opens with the
// destination's award instead, when it pays one and the game has not been retried.
void CTabletPageMgr::AddAwardPages(int32_t level, int32_t* firstNumber) {
  bool awarded = false;
  // An award page takes number 1 and moves firstNumber to 2. BuildLevelPages starts its search
  // there, so a page 1 of the level's own is left out.
  if (g_bRetry == 0 && level >= 2 && level != g_StartLevel) {
    CTabletPage* page = Generate();
    page->m_bAward = true;
    page->m_nLevel = level;
    page->m_nPageNumber = 1;
    Append(page);
    awarded = true;
    *firstNumber = 2;
  }
  if (level >= 2 && level == g_StartLevel && g_GameStats.m_nRetries == 0 &&
      g_LevelMgr.m_nDestinationBonus >= 1 && !awarded) {
    CTabletPage* page = Generate();
    page->m_bDestinationAward = true;
    page->m_nLevel = level;
    page->m_nPageNumber = 1;
    Append(page);
    *firstNumber = 2;
  }
}

// A retried level shows the order it showed before; the level that unlocks special orders
// shows the tutorial order.
CSpecial* CTabletPageMgr::ChooseSpecial(int32_t level, int32_t destination) const {
  if (g_bRetry != 0) {
    CSpecial* again = g_SpecialMgr.FindSpecial(g_SpecialMgr.GetCurrentSpecialId());
    return again != nullptr ? again : g_SpecialMgr.PickSpecial(destination, m_nLastSpecialShape);
  }
  if (level == g_FeatureMgr.GetUnlockLevel(kSpecialsUnlock)) {
    return g_SpecialMgr.GetTutorialSpecial();
  }
  return g_SpecialMgr.PickSpecial(destination, m_nLastSpecialShape);
}

void CTabletPageMgr::AddSpecialPage(int32_t level, int32_t destination, int32_t pageNumber,
                                    int32_t count, int32_t reward) {
  const CSpecial* special = ChooseSpecial(level, destination);
  if (special == nullptr) {
    return;
  }
  // ChooseSpecial has already used the previous shape, so it can be replaced now. Shape and id are
  // recorded even if SetupSpecialPage then refuses the page.
  m_nLastSpecialShape = special->m_nShape;
  m_nCurrentSpecialId = special->m_nId;
  CTabletPage* page = Generate();
  if (page->SetupSpecialPage(pageNumber, count, special, level, reward)) {
    Append(page);
  }
  g_LevelMgr.m_nSpecialShape = special->m_nShape;
}

int32_t CTabletPageMgr::BuildLevelPages(int32_t level, int32_t destination, bool special,
                                        int32_t count, int32_t reward) {
  if (level < 1) {
    return 0;
  }
  ClearLevelPages();
  int32_t number = 1;
  AddAwardPages(level, &number);
  // Takes consecutive numbers and stops at the first gap: with pages 1, 2 and 4 the list gets 1
  // and 2, and a special order becomes page 3.
  for (; number <= CTabletPage::kMaxPageNumber; ++number) {
    CTabletPage* page = FindPage(level, number);
    if (page == nullptr) {
      break;
    }
    Append(page);
  }
  if (special) {
    AddSpecialPage(level, destination, number, count, reward);
  }
  // A lone award page counts as nothing to read, so it too gets a filler behind it.
  if (m_LevelPages.empty() || (m_LevelPages.size() == 1 && m_LevelPages.front()->IsAward())) {
    if (CTabletPage* filler = PickFiller()) {
      Append(filler);
    }
  }
  return GetLevelPageCount();
}

// Fillers come round in turn: one shown less often than another is always preferred.
CTabletPage* CTabletPageMgr::PickFiller() {
  std::vector<CTabletPage*> least;
  int32_t lowest = INT32_MAX;
  // One pass keeps the fillers with the lowest serial so far and restarts the pool when a lower
  // one turns up. Serials 4, 2, 2 leave the last two in the pool, and the random pick decides
  // between them.
  for (const auto& page : m_Pages) {
    if (!page->m_bFiller || page->m_nShownSerial > lowest) {
      continue;
    }
    if (page->m_nShownSerial < lowest) {
      lowest = page->m_nShownSerial;
      least.clear();
    }
    least.push_back(page.get());
  }
  if (least.empty()) {
    return nullptr;
  }
  CTabletPage* chosen = least[static_cast<size_t>(ZanRand()) % least.size()];
  CountOne(m_nFillerCounter);
  chosen->m_nShownSerial = m_nFillerCounter;
  return chosen;
}

// The layout is three counters, the page count and one serial per page; Load depends on this
// order.
uint8_t* CTabletPageMgr::Save(uint8_t* ptr, uint8_t* end) const {
  SaveWriter out(ptr, end);
  out.Int(m_nFillerCounter);
  out.Int(m_nLastSpecialShape);
  out.Int(m_nCurrentSpecialId);
  out.Int(GetPageCount());
  for (const auto& page : m_Pages) {
    out.Int(page->m_nShownSerial);
  }
  return out.End();
}

const uint8_t* CTabletPageMgr::Load(const uint8_t* ptr, const uint8_t* end) {
  SaveReader in(ptr, end);
  // Held aside until the page count has been checked, so a refused section leaves the members as
  // they were.
  int32_t counters[kSavedCounters] = {};
  for (int32_t& counter : counters) {
    counter = in.Int();
  }
  const int32_t count = in.Int();
  if (!in.Ok()) {
    g_Log.PrintfAndKeep("g_TabletPageMgr: the saved section ends before its page count\n");
    return nullptr;
  }
  if (!in.Holds(count, sizeof(int32_t))) {
    g_Log.PrintfAndKeep("g_TabletPageMgr: the saved section claims %d pages\n", count);
    return nullptr;
  }
  m_nFillerCounter = counters[0];
  m_nLastSpecialShape = counters[1];
  m_nCurrentSpecialId = counters[2];
  // Stored pages beyond the saved count keep the serial they had.
  for (int32_t i = 0; i < count; ++i) {
    const int32_t serial = in.Int();
    if (i < GetPageCount()) {
      m_Pages[static_cast<size_t>(i)]->m_nShownSerial = serial;
    }
  }
  return in.End();
}
