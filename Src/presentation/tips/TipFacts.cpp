/*
 * Copies what the tip rules need out of the game's managers, counters and play screen links into
 * one TipFacts value. GatherTipFacts reads the general state itself and has a helper fill each
 * area through a pointer to the same value. Where a ship, layout item, button or tablet is
 * missing, its fields keep their defaults, so a rule must test the matching flag before it trusts
 * the numbers. The play screen, sign and input links are used without a null test and have to be
 * set before the call.
 */
#include "presentation/tips/TipFacts.h"

#include <algorithm>

#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiCtrl.h"
#include "gameplay/action/ActionMgr.h"
#include "gameplay/belt/PieceBeltMgr.h"
#include "gameplay/common/GameplayCommands.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/LayoutItemIds.h"
#include "gameplay/goal/GoalMgr.h"
#include "gameplay/grabber/PieceGrabber.h"
#include "gameplay/level/FeatureMgr.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/links/GameplayLinks.h"
#include "gameplay/manager/ShipMgr.h"
#include "gameplay/player/GameStats.h"
#include "gameplay/player/Player.h"
#include "gameplay/powerup/Powerup.h"
#include "gameplay/powerup/PowerupMgr.h"
#include "gameplay/ship/ShipHints.h"
#include "gameplay/ship/ShipInst.h"
#include "presentation/dynamics/SpriteDynamics.h"
#include "presentation/layout/LayoutItemBase.h"
#include "presentation/layout/LayoutMgr.h"
#include "presentation/panels/LayoutItemTweenTablet.h"

namespace {

constexpr int32_t kSingleUnlockEntry = 56;
constexpr int32_t kSpecialUnlockEntry = 20;
constexpr size_t kSpecialColour = 8;

// Only place and direction carry over; condition, life and control stay 0. Push turns away what
// exceeds its 32 entries, so a longer hint list is cut and not written past the end.
TipArrowList ArrowsOf(const HintArrowList& hints) {
  TipArrowList list;
  for (int32_t i = 0; i < hints.nCount; ++i) {
    const HintArrow& hint = hints.arrows[static_cast<size_t>(i)];
    list.Push(hint.nX, hint.nY, hint.nDirection);
  }
  return list;
}

TipPlace ControlPlace(int32_t id) {
  CZanGui* gui = g_GameplayLinks.playScreen->GetGuiContainer();
  const CZanGuiCtrl* control = gui != nullptr ? gui->FindCtrl(id) : nullptr;
  // A missing GUI and a missing control give the same answer, a place whose bExists is false.
  return control != nullptr ? TipPlace{true, control->m_nCentreX, control->m_nCentreY}
                            : TipPlace{};
}

int32_t Owned(int32_t kind) {
  PowerupRecord record;
  // The record is read only when GetPowerup returns true; otherwise the kind counts as none owned.
  return g_PowerupMgr.GetPowerup(kind, &record) ? record.nCount : 0;
}

// The first six values come from g_GameStats and the last four from g_LevelStats. Both have
// members such as m_nPlaced, so taking one from the wrong set would still compile.
void GatherStats(TipFacts* f) {
  f->nPickedUp = g_GameStats.m_nPickedUp;
  f->nRotations = g_GameStats.m_nRotations;
  f->nPlaced = g_GameStats.m_nPlaced;
  f->nDropped = g_GameStats.m_nDropped;
  f->nEarlyLaunches = g_GameStats.m_nEarlyLaunches;
  f->nDumps = g_GameStats.m_nDumps;
  f->nLevelPlaced = g_LevelStats.m_nPlaced;
  f->nLevelDropped = g_LevelStats.m_nDropped;
  f->nLevelDumps = g_LevelStats.m_nDumps;
  f->nLevelSpecialPlaced = g_LevelStats.m_ColourPlaced[kSpecialColour];
}

void GatherHand(TipFacts* f) {
  f->nBeltPieces = static_cast<int32_t>(g_PieceBeltMgr.GetEntries().size());
  // The time is signed at its source. Raising it to 0 before the cast matters: -1 cast directly
  // would become 4294967295 ms and look like an endless stall.
  f->nBeltStalledMs = static_cast<uint32_t>(std::max(g_PieceBeltMgr.GetStalledMs(), 0));
  f->bHolding = g_PieceGrabber.IsHolding();
  f->nHeldMs = static_cast<uint32_t>(std::max(g_PieceGrabber.GetHeldMs(), 0));
  f->nIdleMs = static_cast<uint32_t>(std::max(g_PieceGrabber.GetIdleMs(), 0));
  f->bPowerupsSetUp = g_PowerupMgr.IsEnabled();
  f->nSingleOwned = Owned(CPowerup::kSingle);
  f->nTimeOwned = Owned(CPowerup::kTime);
  f->nSingleUnlockLevel = g_FeatureMgr.GetUnlockLevel(kSingleUnlockEntry);
  f->nSpecialUnlockLevel = g_FeatureMgr.GetUnlockLevel(kSpecialUnlockEntry);
}

void GatherShip(TipFacts* f) {
  const CShipInst* ship = g_ShipMgr.GetActiveShipInst();
  // With no active ship, bShip stays false, the cargo edges and fill stay 0 and both arrow lists
  // stay empty.
  if (ship == nullptr) {
    return;
  }
  f->bShip = true;
  f->bShipReady = ship->IsReady();
  const RECT cargo = ship->GetCargoRect();
  f->nCargoLeft = cargo.left;
  f->nCargoTop = cargo.top;
  f->nCargoRight = cargo.right;
  f->nCargoBottom = cargo.bottom;
  f->nShipFill = ship->GetFillPercent();
  HintArrowList holes;
  f->nHoleCount = ListIsolatedHoles(ship->m_LiveHold, &holes);
  f->holes = ArrowsOf(holes);
  HintArrowList specials;
  ListSpecialPieceMarkers(*ship, &specials);
  f->specialPieces = ArrowsOf(specials);
}

void GatherScreen(TipFacts* f) {
  // The index is the layout id itself, so only ids 0 to 19 are seen; a rule about a higher id
  // needs a larger kItemCount.
  for (size_t id = 0; id < TipFacts::kItemCount; ++id) {
    if (const CLayoutItemBase* item = g_LayoutMgr.FindItem(static_cast<int32_t>(id))) {
      f->items[id] = TipItem{true, item->GetState(), item->GetX(), item->GetY()};
    }
  }
  f->bItemTravelling = g_LayoutMgr.AnyItemTravelling();
  f->bItemDue = g_ActionMgr.IsTypeQueued(CActionMgr::kShowItem);
  // These two tests go by sprite id alone, so a new kind of sprite given either id would count as
  // well.
  f->bSignOrTrail = DynamicIdExists(1701);
  f->bFallingPiece = DynamicIdExists(8107);
  const CZanGui* gui = g_GameplayLinks.playScreen->GetGuiContainer();
  f->nRenderOffsetX = gui != nullptr ? gui->m_nOffsetX : 0;
  f->dumpButton = ControlPlace(kCmdBeltDump);
  f->shopButton = ControlPlace(kCmdBuyFillSingle);
  // The cast is also the null test: a missing item gives null, and so does an item of another
  // class under this id.
  if (const auto* tablet =
          dynamic_cast<const CLayoutItemTweenTablet*>(g_LayoutMgr.FindItem(kItemTweenTablet))) {
    f->bTablet = true;
    f->nTabletPage = tablet->GetPageIndex();
    f->nTabletPageTime = tablet->GetPageTime();
    f->bTabletAwardShowing = tablet->IsAwardShowing();
  }
}

}  // namespace

// The result is returned by value and holds copies, so it does not follow the game afterwards and
// must be gathered again for each frame.
TipFacts GatherTipFacts() {
  TipFacts f;
  f.nSubState = g_PlaySubState;
  f.bPlayState = g_GameplayLinks.playScreen->HasPlayState();
  f.bPauseScreen = g_bPauseScreen;
  f.nSubStateTime = g_GameplayLinks.playSigns->GetSubStateTime();
  f.nLevel = g_CurrentLevel;
  f.nMode = g_PlayMode;
  GatherStats(&f);
  GatherHand(&f);
  GatherShip(&f);
  f.bGoalMetShown = g_GameplayLinks.playSigns->IsGoalMetShown();
  f.bHurrySignShown = g_GameplayLinks.playSigns->IsHurrySignShown();
  f.nShippingTotal = g_Player.GetShippingTotal();
  f.nShippingGoal = g_LevelMgr.GetShippingGoal();
  f.nTimeLeftPercent = CGoalMgr::GetLevelTimeLeftPercent();
  GatherScreen(&f);
  f.bPrimaryClickKept = g_GameplayLinks.playInput->HasPrimaryClickKept();
  f.bPrimaryClick = g_GameplayLinks.playInput->HasPrimaryClick();
  // Touch counts from either source: the input link, or a piece the grabber reports as held by
  // touch.
  f.bTouch = g_GameplayLinks.playInput->HasTouchInput() || g_PieceGrabber.IsTouchHeld();
  return f;
}
