/*
 * Follows powerups from purchase to landing: what Buy takes, how levels rise with progress, when
 * Use refuses, and which part of an effect comes at use and which on arrival. A successful use
 * lowers the owned count and, if it has a start and a target, launches a projectile sprite. Frame
 * moves it, FlyOut runs frames until it is gone, and the landing adds TIME's seconds, marks
 * SINGLE's ship for redrawing or posts PROFIT. The state lives in global managers that the fixture
 * sets up around each test. Uses need a docked ship, and Dock also empties the cue and action
 * lists compared later.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/util/ZanRandom.h"
#include "gameplay/piece/PieceCatalogue.h"
#include "gameplay/powerup/PowerupFixture.h"
#include "support/TestNames.h"
#include "support/WaitingActions.h"

namespace {

using Action = WaitingAction;

// Free cells lie next to each other in both rows, so there is no isolated hole and SINGLE refuses,
// while TIME and PROFIT can be used.
std::vector<const char*> OpenHold() { return {"3000", "0000"}; }

// Four blue singles around cell 3 of a one-row hold: the filler closes a blue compartment.
CShipInst* FillAroundOneHole(CShipInst* ship) {
  // Column 0 is blocked and column 3 is left out, so the one free cell of a six-cell row has a
  // neighbour on both sides. The ship must have been docked with a hold of that width.
  for (const int32_t column : {1, 2, 4, 5}) {
    int32_t bonus = 0;
    EXPECT_TRUE(ship->PlacePiece(g_PieceMgr.CreatePieceInst(kColourBlue, kShapeSingle, 0, 0),
                                 column, 0, &bonus));
  }
  return ship;
}

struct BuyCase {
  const char* name;
  int32_t nTokens;
  int32_t nOwned;
  bool bBought;
  int32_t nTokensAfter;
};

class PowerupBuying : public PowerupTest, public testing::WithParamInterface<BuyCase> {};

// A refusal must leave no trace: tokens, stock, statistic, row redraw and queued action all hinge
// on bBought, so a Buy that charged before checking the stock would fail here.
TEST_P(PowerupBuying, TakesThePriceOnlyWhenItAddsOne) {
  const BuyCase& c = GetParam();
  g_Player.AddTokens(c.nTokens);
  Record(CPowerup::kTime).m_nCount = c.nOwned;
  EXPECT_EQ(g_PowerupMgr.Buy(CPowerup::kTime), c.bBought);
  EXPECT_EQ(g_Player.GetTokens(), c.nTokensAfter);
  EXPECT_EQ(Record(CPowerup::kTime).m_nCount, c.nOwned + (c.bBought ? 1 : 0));
  EXPECT_EQ(LevelState::Stat(kStatPowerupsBought), c.bBought ? 1 : 0);
  EXPECT_EQ(m_Links.nRowRedraws, c.bBought ? 1 : 0);
  const std::vector<Action> pulse = {{22, CPowerup::kTime, 0, 150}};
  EXPECT_EQ(WaitingActions(), c.bBought ? pulse : std::vector<Action>{});
}

// Both limits are tried from both sides: 149 and 150 tokens around the price, 98 and 99 owned
// around the full stack. 400 - 150 leaves 250, while at 99 owned the 400 stay.
INSTANTIATE_TEST_SUITE_P(Shop, PowerupBuying,
                         testing::Values(BuyCase{"one token short", 149, 0, false, 149},
                                         BuyCase{"the exact price", 150, 0, true, 0},
                                         BuyCase{"ninety-eight owned", 400, 98, true, 250},
                                         BuyCase{"ninety-nine owned", 400, 99, false, 400}),
                         ZanNameFromLabel());

TEST_F(PowerupTest, NothingIsBoughtOrShownWhileOff) {
  g_Player.AddTokens(1000);
  g_PowerupMgr.Term();
  EXPECT_FALSE(g_PowerupMgr.Buy(CPowerup::kTime));
  EXPECT_EQ(g_PowerupMgr.GetPowerup(CPowerup::kTime), nullptr);
  EXPECT_EQ(g_PowerupMgr.GetProfitMultiplier(), 1);
  g_PowerupMgr.Init();
  EXPECT_EQ(g_PowerupMgr.GetPowerup(0), nullptr);
  EXPECT_EQ(g_PowerupMgr.GetPowerup(4), nullptr);
  for (int32_t kind = 1; kind <= 3; ++kind) {
    EXPECT_EQ(Record(kind).m_nCount, 0);
    EXPECT_EQ(Record(kind).m_nPrice, 50 + 50 * kind);
  }
}

struct LevelCase {
  const char* name;
  std::vector<std::pair<int32_t, int32_t>> unlocks;
  int32_t nProgress;
  int32_t nTimeLevel;
  int32_t nProfitLevel;
};

class PowerupLevels : public PowerupTest, public testing::WithParamInterface<LevelCase> {};

// A level is 1 plus the entries reached, and the amount follows from it: TIME at level 4 gives 15
// * 4 + 15 = 75 seconds, PROFIT at level 2 multiplies by 3. SINGLE stays at level 1 in all the
// cases.
TEST_P(PowerupLevels, RiseWithTheUnlockEntriesReached) {
  const LevelCase& c = GetParam();
  for (const auto& [entry, level] : c.unlocks) {
    g_FeatureMgr.SetUnlockLevel(entry, level);
  }
  g_FeatureMgr.SetProgressLevel(c.nProgress);
  g_PowerupMgr.Init();
  const CPowerup& time = Record(CPowerup::kTime);
  const CPowerup& profit = Record(CPowerup::kProfit);
  EXPECT_EQ(time.m_nLevel, c.nTimeLevel);
  EXPECT_EQ(time.m_nAmount, 15 * c.nTimeLevel + 15);
  EXPECT_EQ(time.m_nDuration, 0);
  EXPECT_EQ(profit.m_nLevel, c.nProfitLevel);
  EXPECT_EQ(profit.m_nAmount, c.nProfitLevel + 1);
  EXPECT_EQ(profit.m_nDuration, 30);
  EXPECT_EQ(Record(CPowerup::kSingle).m_nLevel, 1);
  EXPECT_EQ(Record(CPowerup::kSingle).m_nAmount, 1);
}

// Entries 47 to 50 raise TIME and 52 to 55 raise PROFIT. At progress 69 three of the first group
// (27, 53, 69) and one of the second (65) are reached, hence levels 4 and 2.
const std::vector<std::pair<int32_t, int32_t>> kDeliveryUnlocks = {
    {47, 27}, {48, 53}, {49, 69}, {50, 93}, {52, 65}, {53, 101}, {54, 140}, {55, 180}};

// 26 against 27 shows that an entry counts from its own level on. An entry at 0 means never
// reached, not reached from the start, so TIME and PROFIT stay at 1 even at 999.
INSTANTIATE_TEST_SUITE_P(
    Progress, PowerupLevels,
    testing::Values(LevelCase{"first level", kDeliveryUnlocks, 1, 1, 1},
                    LevelCase{"level 26", kDeliveryUnlocks, 26, 1, 1},
                    LevelCase{"level 27", kDeliveryUnlocks, 27, 2, 1},
                    LevelCase{"level 69", kDeliveryUnlocks, 69, 4, 2},
                    LevelCase{"level 140", kDeliveryUnlocks, 140, 5, 4},
                    LevelCase{"level 999", kDeliveryUnlocks, 999, 5, 5},
                    LevelCase{"zero entries never reached", {{47, 0}, {52, 0}}, 999, 1, 1}),
    ZanNameFromLabel());

TEST_F(PowerupTest, RefusedUsesKeepTheirCounts) {
  Record(CPowerup::kTime).m_nCount = 1;
  EXPECT_FALSE(g_PowerupMgr.Use(&Record(CPowerup::kTime))) << "no ship docked";
  CShipInst* ship = Dock(OpenHold());
  EXPECT_FALSE(g_PowerupMgr.Use(&Record(CPowerup::kProfit))) << "none owned";
  // Any readiness the ship gained in Dock is overruled by the play sub state. It is put back
  // afterwards so that the SINGLE refusal below is down to the missing hole.
  g_PlaySubState = 3;
  EXPECT_FALSE(g_PowerupMgr.Use(&Record(CPowerup::kTime))) << "the ship is not ready";
  g_PlaySubState = kPlaySubStatePlay;
  Record(CPowerup::kSingle).m_nCount = 1;
  EXPECT_FALSE(g_PowerupMgr.Use(&Record(CPowerup::kSingle))) << "no isolated hole";
  EXPECT_FALSE(g_PowerupMgr.Use(nullptr));
  EXPECT_EQ(Record(CPowerup::kTime).m_nCount, 1);
  EXPECT_EQ(Record(CPowerup::kSingle).m_nCount, 1);
  EXPECT_TRUE(ship->m_Pieces.empty());
  EXPECT_EQ(g_ZanKel.m_pDynamicMgr->FindSpriteById(CPowerupMgr::kProjectileId), nullptr);
}

struct TimeCase {
  const char* name;
  uint32_t nLeft;
  bool bDecided;
  uint32_t nLanded;
};

class PowerupTime : public PowerupTest, public testing::WithParamInterface<TimeCase> {};

// TIME at level 3 (60 s) against a 120 s limit.
TEST_P(PowerupTime, AddsItsSecondsOnArrivalUpToTheLimit) {
  const TimeCase& c = GetParam();
  // Entries reached at 2 and 3 with progress 5 give level 1 + 2 = 3, so 15 * 3 + 15 = 60 seconds.
  // No further Init follows here, yet the record must show 60 once Use has returned.
  g_FeatureMgr.SetUnlockLevel(47, 2);
  g_FeatureMgr.SetUnlockLevel(48, 3);
  g_FeatureMgr.SetProgressLevel(5);
  Dock(OpenHold());
  Record(CPowerup::kTime).m_nCount = 2;
  g_LevelTimeLeft = c.nLeft;
  g_bLevelDecided = c.bDecided ? 1 : 0;
  // Use succeeds in all four cases, even where no time will be added: the powerup is spent and the
  // projectile flies all the same.
  ASSERT_TRUE(g_PowerupMgr.Use(&Record(CPowerup::kTime)));
  EXPECT_EQ(Record(CPowerup::kTime).m_nCount, 1);
  EXPECT_EQ(Record(CPowerup::kTime).m_nAmount, 60);
  EXPECT_EQ(m_Cues.Names(), std::vector<std::string>{"GAME_POWERUPS_USE"});
  Frame();
  EXPECT_EQ(g_LevelTimeLeft, c.nLeft) << "the seconds come on arrival";
  FlyOut();
  EXPECT_EQ(g_LevelTimeLeft, c.nLanded);
  ASSERT_EQ(m_Links.tweens.size(), 1u);
  const RecordingLinks::Tween& flight = m_Links.tweens[0];
  EXPECT_EQ(flight.nDuration, 900u);
  EXPECT_EQ(std::make_pair(flight.nX0, flight.nY0), std::make_pair(300, 700));
  EXPECT_EQ(std::make_pair(flight.nX1, flight.nY1), std::make_pair(600 - 15, 50 - 23));
  EXPECT_EQ(WaitingActions(), (std::vector<Action>{{24, 2, 0, 100}}));
}

// 10000 + 60000 fits, and 100000 + 60000 is cut to 120000. A time already above the limit is not
// pulled down to it, and a decided level gains nothing.
INSTANTIATE_TEST_SUITE_P(
    Timer, PowerupTime,
    testing::Values(TimeCase{"room for all", 10000, false, 70000},
                    TimeCase{"capped", 100000, false, 120000},
                    TimeCase{"above the limit stays", 130000, false, 130000},
                    TimeCase{"level decided", 10000, true, 10000}),
    ZanNameFromLabel());

// The time starts at the use, not at the landing, and a second use sets it back to 30000 instead
// of adding to what is left.
TEST_F(PowerupTest, ProfitRunsThirtySecondsFromEachUse) {
  Dock(OpenHold());
  Record(CPowerup::kProfit).m_nCount = 2;
  ASSERT_TRUE(g_PowerupMgr.Use(&Record(CPowerup::kProfit)));
  EXPECT_EQ(g_PowerupMgr.GetProfitMultiplier(), 2);
  EXPECT_EQ(g_PowerupMgr.GetProfitMultiplier(), 2) << "scoring reads it";
  FlyOut();
  EXPECT_EQ(m_Links.nProfitPosts, 1);
  EXPECT_EQ(WaitingActions(), (std::vector<Action>{{24, 3, 0, 100}})) << "sign x2 is frame 3";
  EXPECT_EQ(m_Links.tweens[0].nX1, 900 - 125);
  EXPECT_EQ(m_Links.tweens[0].nY1, 600 + 69);
  for (int32_t i = 0; i < 600; ++i) {
    Frame();
  }
  ASSERT_TRUE(g_PowerupMgr.Use(&Record(CPowerup::kProfit)));
  EXPECT_EQ(Record(CPowerup::kProfit).m_nRemaining, 30000) << "restarted";
  EXPECT_EQ(g_PowerupMgr.GetProfitMultiplier(), 2);
  // 1874 * 16 = 29984, which leaves 16 of the 30000: the multiplier must hold up to that last
  // frame and drop to 1 in the next.
  for (int32_t i = 0; i < 1874; ++i) {
    Frame();
  }
  EXPECT_EQ(Record(CPowerup::kProfit).m_nRemaining, 16);
  EXPECT_EQ(g_PowerupMgr.GetProfitMultiplier(), 2);
  Frame();
  EXPECT_EQ(Record(CPowerup::kProfit).m_nRemaining, 0);
  EXPECT_EQ(g_PowerupMgr.GetProfitMultiplier(), 1);
  Frame();
  EXPECT_EQ(Record(CPowerup::kProfit).m_nRemaining, 0) << "never below 0";
}

TEST_F(PowerupTest, SingleFillsAtOnceFliesItsDistanceAndRerendersOnArrival) {
  CShipInst* ship = FillAroundOneHole(Dock({"300000"}));
  // The placements came after Dock had cleared the actions, so this frame and the Clear keep their
  // leftovers out of the checks below.
  Frame();
  g_ActionMgr.Clear();
  Record(CPowerup::kSingle).m_nCount = 1;
  int32_t x = 0;
  int32_t y = 0;
  // The row comes first here, while PlacePiece above takes the column first.
  ship->CellToScreen(0, 3, &x, &y);
  m_Gui.FindCtrl(40272)->SetCentre(x - 300, 700, true);
  ASSERT_TRUE(g_PowerupMgr.Use(&Record(CPowerup::kSingle)));
  EXPECT_EQ(ship->m_LiveHold.CountCells(kCargoEmpty), 0) << "in the grid at once";
  EXPECT_EQ(Record(CPowerup::kSingle).m_nCount, 0);
  Frame();
  EXPECT_FALSE(ship->m_bPiecesDirty) << "drawn anew only when it lands";
  const int32_t frames = FlyOut();
  // Ships update before sprites within a frame, and FlyOut stops once the projectile is gone, so
  // the ship has not yet had a turn to redraw and lower the flag. An extra Frame before this check
  // would break it.
  EXPECT_TRUE(ship->m_bPiecesDirty);
  ASSERT_EQ(m_Links.tweens.size(), 1u);
  EXPECT_EQ(m_Links.tweens[0].nDuration, 300u);
  EXPECT_EQ(std::make_pair(m_Links.tweens[0].nX1, m_Links.tweens[0].nY1), std::make_pair(x, y));
  EXPECT_LT(frames, 25);
  EXPECT_EQ(WaitingActions(CActionMgr::kZoomSign), (std::vector<Action>{{24, 1, 0, 100}}));
}

// At progress level 11 Delivery's compartment bonus is 500.
TEST_F(PowerupTest, AGapFillerClosingACompartmentPaysItsBonus) {
  g_FeatureMgr.SetDeliveryDefaults();
  g_FeatureMgr.SetProgressLevel(11);
  CShipInst* ship = FillAroundOneHole(Dock({"300000"}));
  Record(CPowerup::kProfit).m_nCount = 1;
  ASSERT_TRUE(g_PowerupMgr.Use(&Record(CPowerup::kProfit)));
  // Drops whatever the placements and the PROFIT use queued, so that entries 0 and 1 below belong
  // to the SINGLE use. No frame runs in between: PROFIT already doubles while its own projectile
  // is still on its way.
  g_ActionMgr.Clear();
  Record(CPowerup::kSingle).m_nCount = 1;
  ASSERT_TRUE(g_PowerupMgr.Use(&Record(CPowerup::kSingle)));
  EXPECT_EQ(ship->m_LiveHold.CountCells(kCargoEmpty), 0);
  // The ship sounds the compartment; its 500, doubled by the running PROFIT, is paid into the
  // score and the shipping total.
  const auto waiting = WaitingActions();
  ASSERT_GE(waiting.size(), 2u);
  EXPECT_EQ(waiting[0], (Action{2, 6, 0, 700}));
  EXPECT_EQ(waiting[1], (Action{20, 1000, 0, 0}));
}

TEST_F(PowerupTest, TrailsFollowTheFlightEveryThirtyFiveMs) {
  Dock(OpenHold());
  Record(CPowerup::kTime).m_nCount = 1;
  ASSERT_TRUE(g_PowerupMgr.Use(&Record(CPowerup::kTime)));
  // The trail countdown does not begin with these two frames. Three more are needed before it runs
  // out, at 35 - 3 * 16 = -13.
  Frame();
  Frame();
  CSprite* projectile = g_ZanKel.m_pDynamicMgr->FindSpriteById(CPowerupMgr::kProjectileId);
  ASSERT_NE(projectile, nullptr);
  EXPECT_FALSE(projectile->IsHidden());
  EXPECT_EQ(projectile->m_nLayer, 900);
  EXPECT_TRUE(Trails().empty());
  // 35 counts down 16 a frame: a trail on the third flight frame, then every third.
  Frame();
  Frame();
  EXPECT_TRUE(Trails().empty());
  Frame();
  std::vector<CSprite*> trails = Trails();
  ASSERT_EQ(trails.size(), 1u);
  const CSprite* trail = trails[0];
  EXPECT_EQ(trail->m_nLayer, 899);
  EXPECT_EQ(trail->m_pLogic->m_aData[kLogicStartTime], static_cast<int32_t>(g_dwGameTime));
  EXPECT_EQ(trail->m_pLogic->m_aData[kLogicEndTime], static_cast<int32_t>(g_dwGameTime + 400));
  EXPECT_FLOAT_EQ(trail->m_fScaleX, 0.6f);
  EXPECT_FLOAT_EQ(trail->m_fRotation, projectile->m_fRotation);
  EXPECT_GT(projectile->m_fRotation, 0.0f);
  for (int32_t i = 0; i < 3; ++i) {
    Frame();
  }
  EXPECT_EQ(Trails().size(), 2u);
  FlyOut();
  EXPECT_FALSE(Trails().empty()) << "trails fade out after the landing";
}

class PowerupWithoutTrails : public PowerupTest {
protected:
  // Set in the constructor because GoogleTest calls SetUp after construction, and the fixture's
  // SetUp reads the flag when it registers the logics.
  PowerupWithoutTrails() { m_bTrailLogic = false; }
};

TEST_F(PowerupWithoutTrails, TheProjectileFliesAlone) {
  Dock(OpenHold());
  Record(CPowerup::kTime).m_nCount = 1;
  g_LevelTimeLeft = 1000;
  ASSERT_TRUE(g_PowerupMgr.Use(&Record(CPowerup::kTime)));
  for (int32_t i = 0; i < 20; ++i) {
    Frame();
  }
  EXPECT_TRUE(Trails().empty());
  FlyOut();
  EXPECT_EQ(g_LevelTimeLeft, 31000u);
}

// A use without a flight is not lost: its effect is applied inside Use, with no projectile, cue or
// sign. No frame runs after the uses, so the checks see what Use did by itself.
TEST_F(PowerupTest, AUseThatCannotFlyLandsAtOnce) {
  Dock(OpenHold());
  Record(CPowerup::kTime).m_nCount = 1;
  Record(CPowerup::kProfit).m_nCount = 1;
  g_LevelTimeLeft = 1000;
  m_Links.itemPositions.clear();
  ASSERT_TRUE(g_PowerupMgr.Use(&Record(CPowerup::kTime))) << "no timer bar to fly to";
  EXPECT_EQ(g_LevelTimeLeft, 31000u);
  m_Links.pGui = nullptr;
  ASSERT_TRUE(g_PowerupMgr.Use(&Record(CPowerup::kProfit))) << "no button to start from";
  EXPECT_EQ(m_Links.nProfitPosts, 1);
  EXPECT_EQ(g_ZanKel.m_pDynamicMgr->FindSpriteById(CPowerupMgr::kProjectileId), nullptr);
  EXPECT_TRUE(m_Cues.Names().empty());
  EXPECT_TRUE(WaitingActions().empty()) << "no landing sign";
}

TEST_F(PowerupTest, AnArrivalAfterTheShipLeftStillLands) {
  Dock(OpenHold());
  Record(CPowerup::kTime).m_nCount = 1;
  g_LevelTimeLeft = 1000;
  ASSERT_TRUE(g_PowerupMgr.Use(&Record(CPowerup::kTime)));
  g_ShipMgr.ReleaseActiveShipInst();
  FlyOut();
  EXPECT_EQ(g_LevelTimeLeft, 31000u);
}

}  // namespace
