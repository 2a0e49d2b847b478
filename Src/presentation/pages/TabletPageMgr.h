#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/info/ZanInfo.h"
#include "presentation/pages/TabletPage.h"

class CSpecial;

// The tablet's pages: every page of "PAGES_PAGES", read once a run, and the list composed for
// the coming level from generated award pages, the level's own pages, its special order and a
// filler. Composing the list is also where the level's special order is chosen.
class CTabletPageMgr {
public:
  static constexpr const char* kItemPath = "PAGES_PAGES";
  // The unlock entry of special orders: their first level takes the tutorial order.
  static constexpr int32_t kSpecialsUnlock = 20;

  CTabletPageMgr();
  CTabletPageMgr(const CTabletPageMgr&) = delete;
  CTabletPageMgr& operator=(const CTabletPageMgr&) = delete;

  // The archive item (ZNF, text or XML) into the page information, emptied first; false when
  // the archive is not open, the item is missing or it does not parse.
  bool LoadInfo();
  // A page per "Page" record in file order, those breaking a rule dropped; how many were added.
  int32_t CreatePages();
  void ResetPageCounters();
  // The play screen's start: the pages are read the first time, later only shown afresh.
  void StartPlay();
  // Every page, the level's list and the information released, then read again; false when the
  // information does not load (the store is then empty).
  bool ReloadPages();
  // Everything released and the counters zeroed.
  void Clear();

  // The first page of that level and number; null when either is negative or none matches.
  CTabletPage* FindPage(int32_t level, int32_t pageNumber) const;
  // The coming level's list; its count (0 for a level below 1, which changes nothing).
  int32_t BuildLevelPages(int32_t level, int32_t destination, bool special, int32_t count,
                          int32_t reward);
  // One of the fillers shown least since the counters were reset; null without fillers.
  CTabletPage* PickFiller();

  // Developer keys on the list's special-order page: another order of the destination, or the
  // orders read again and the same one set up afresh. False without such a page or order.
  bool NextSpecialPage();
  bool ReloadSpecialPage();

  // The counters and every page's shown serial; null when it does not fit.
  uint8_t* Save(uint8_t* ptr, uint8_t* end) const;
  // Refuses a page count the bytes cannot hold; serials of pages the store lacks are passed
  // over, so a save made with more pages still reads in step.
  const uint8_t* Load(const uint8_t* ptr, const uint8_t* end);

  int32_t GetPageCount() const { return static_cast<int32_t>(m_Pages.size()); }
  const CTabletPage* GetPage(int32_t index) const;
  int32_t GetLevelPageCount() const { return static_cast<int32_t>(m_LevelPages.size()); }
  const CTabletPage* GetLevelPage(int32_t index) const;

  int32_t m_nFillerCounter = 0;
  int32_t m_nLastSpecialShape = 0;
  int32_t m_nCurrentSpecialId = 0;

private:
  void ClearLevelPages();
  void Append(CTabletPage* page);
  CTabletPage* Generate();
  void AddAwardPages(int32_t level, int32_t* firstNumber);
  CSpecial* ChooseSpecial(int32_t level, int32_t destination) const;
  void AddSpecialPage(int32_t level, int32_t destination, int32_t pageNumber, int32_t count,
                      int32_t reward);
  CTabletPage* FirstSpecialPage() const;
  void SetupAgain(CTabletPage* page, const CSpecial* special);

  std::vector<std::unique_ptr<CTabletPage>> m_Pages;
  // The level's list: pages of the store and the generated ones, which m_Generated owns.
  std::vector<CTabletPage*> m_LevelPages;
  std::vector<std::unique_ptr<CTabletPage>> m_Generated;
  CZanInfo m_Info;
};

extern CTabletPageMgr g_TabletPageMgr;
