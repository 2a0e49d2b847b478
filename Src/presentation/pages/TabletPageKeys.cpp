/*
 * Rewrites the level's first special-order page in place, with a newly picked order or with the
 * current one after its data is reloaded. Both entry points find the page, then the special, and
 * hand them to SetupAgain. They share m_nCurrentSpecialId: picking stores it and reloading looks
 * it up.
 */
#include "gameplay/common/LayoutItemIds.h"
#include "gameplay/goal/GoalBase.h"
#include "gameplay/level/DestinationMgr.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/special/SpecialMgr.h"
#include "presentation/layout/LayoutMgr.h"
#include "presentation/pages/TabletPageMgr.h"
#include "presentation/panels/LayoutItemTweenTablet.h"

CTabletPage* CTabletPageMgr::FirstSpecialPage() const {
  for (CTabletPage* page : m_LevelPages) {
    if (page->m_bSpecialOrder) {
      return page;
    }
  }
  return nullptr;
}

// The keys try orders for the level as it plays: its order size and the shape-goal bonus the
// progress has reached, then the tablet turns to the list's last page again.
void CTabletPageMgr::SetupAgain(CTabletPage* page, const CSpecial* special) {
  // Saved first, because Clear sets both to 0.
  const int32_t level = page->m_nLevel;
  const int32_t number = page->m_nPageNumber;
  page->Clear();
  page->SetupSpecialPage(number, g_LevelMgr.m_nOrderSize, special, level,
                         g_FeatureMgr.GetGoalBonus(kGoalShape));
  auto* tablet = dynamic_cast<CLayoutItemTweenTablet*>(g_LayoutMgr.FindItem(kItemTweenTablet));
  // The page is rebuilt even if the tablet item is not found or has another type.
  if (tablet != nullptr) {
    const int32_t last = GetLevelPageCount() - 1;
    tablet->ShowPage(GetLevelPage(last), last);
  }
}

bool CTabletPageMgr::NextSpecialPage() {
  CTabletPage* page = FirstSpecialPage();
  if (page == nullptr) {
    return false;
  }
  const CSpecial* special = g_SpecialMgr.PickSpecial(g_DestinationMgr.m_nDestination, 0);
  if (special == nullptr) {
    return false;
  }
  // Kept as an id so that ReloadSpecialPage can find the order again among newly created specials.
  m_nCurrentSpecialId = special->m_nId;
  SetupAgain(page, special);
  return true;
}

bool CTabletPageMgr::ReloadSpecialPage() {
  CTabletPage* page = FirstSpecialPage();
  if (page == nullptr) {
    return false;
  }
  // Reached only when there is a special page to refill; otherwise the loaded specials are left
  // alone.
  g_SpecialMgr.Clear();
  if (g_SpecialMgr.LoadInfo()) {
    g_SpecialMgr.CreateSpecials();
  }
  const CSpecial* special = g_SpecialMgr.FindSpecial(m_nCurrentSpecialId);
  // If the id is no longer found, the page keeps its earlier content, although the specials have
  // already been cleared.
  if (special == nullptr) {
    return false;
  }
  SetupAgain(page, special);
  return true;
}
