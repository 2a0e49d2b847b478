/*
 * Exercises the ship manager over small archives built in memory: creating ships by name or at
 * random, caching and taking them, running the ship timer, and purging. A test opens an archive
 * through the fixture and then steers the manager with globals such as the level, the play
 * sub-state and the game statistics. The order matters where ships are cached, since they are
 * built for the level current at that moment and taken at a later one. Seeds are set where the
 * random choice is under test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/kel/DynamicMgr.h"
#include "app/kel/Sprite.h"
#include "foundation/util/ZanRandom.h"
#include "foundation/string/ZanAsciiCase.h"
#include "gameplay/manager/ShipMgrFixture.h"
#include "gameplay/player/GameStats.h"

namespace {

TEST_F(ShipMgrTest, FirstShipsAreNumberedFrom30001) {
  Open(StandardShipTypes(2));
  EXPECT_EQ(g_ShipMgr.GetShipCount(), 4);
  // The case of the name doesn't matter: "shuttle" finds the type as well as "SHUTTLE" does.
  CShipInst* first = g_ShipMgr.CreateShipInst("shuttle", 10, 20);
  CShipInst* second = g_ShipMgr.CreateShipInst("TRANSPORT", 10, 20);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->m_nId, 30001);
  EXPECT_EQ(second->m_nId, 30002);
  EXPECT_EQ(first->m_nLayer, CShipInst::kLayer);
  EXPECT_EQ(first->m_Look.m_nUseStamp, 1) << "the look before the layout";
  EXPECT_EQ(first->m_BlockerLayout.m_nUseStamp, 2);
  EXPECT_EQ(g_ShipMgr.CreateShipInst("FREIGHTER", 0, 0), nullptr);
  EXPECT_NE(g_ZanKel.m_pDynamicMgr->FindSpriteById(CShipInst::kSpriteId), nullptr);
  // One entry although two ships were made: the timer display is created once.
  EXPECT_EQ(m_Links.timerDisplays, (std::vector<std::pair<int32_t, int32_t>>{{920, 632}}));
}

TEST_F(ShipMgrTest, NoShipsFolderLeavesTheManagerUninitialised) {
  // Opened by hand, because the fixture's Open asserts that the manager did initialise.
  m_Archive = rezfix::Archive({{"OTHER/A.PNG", "x"}});
  ASSERT_TRUE(g_RezMgr.OpenFromMemory(m_Archive.data(), m_Archive.size()));
  g_ShipMgr.Init();
  EXPECT_FALSE(g_ShipMgr.IsInitialised());
  EXPECT_EQ(g_ShipMgr.TakeShipInst(0, 0), nullptr);
  EXPECT_EQ(g_ShipMgr.FindShip("SHUTTLE"), nullptr);
}

TEST_F(ShipMgrTest, AnEmptyCacheBuildsOnTheSpot) {
  Open(StandardShipTypes(2));
  CShipInst* ship = g_ShipMgr.TakeShipInst(-712, 300);
  ASSERT_NE(ship, nullptr);
  EXPECT_FLOAT_EQ(ship->m_fY, 300.0f);
  // The one instance is the ship just handed out, so nothing was built beyond it.
  EXPECT_EQ(g_ShipMgr.GetInstCount(), 1);
}

TEST_F(ShipMgrTest, FillCacheByCountUpToItsCapacity) {
  Open(StandardShipTypes(2));
  EXPECT_EQ(g_ShipMgr.FillCache(false, 0, 3), 3);
  EXPECT_EQ(g_ShipMgr.GetCache().GetCount(), 3);
  EXPECT_TRUE(g_ShipMgr.GetCache().GetInsts().front()->m_bHidden);
  // The result is the number built, not the total: 3 are there and the cache holds 10, so asking
  // for 20 builds 7, and asking again builds none.
  EXPECT_EQ(g_ShipMgr.FillCache(false, 0, 20), 7);
  EXPECT_EQ(g_ShipMgr.FillCache(false, 0, 20), 0);
  const int32_t oldest = g_ShipMgr.GetCache().GetInsts().front()->m_nId;
  CShipInst* taken = g_ShipMgr.TakeShipInst(5, 6);
  // Ships leave in the order they came, and taking one doesn't refill the cache: 10 become 9.
  EXPECT_EQ(taken->m_nId, oldest);
  EXPECT_FALSE(taken->m_bHidden);
  EXPECT_EQ(g_ShipMgr.GetCache().GetCount(), 9);
}

// A clock that moves on 10 ms at every reading, so building ships takes time.
class BusyClock : public CFakeClock {
public:
  uint64_t MonotonicMs() override {
    Advance(10);
    return CFakeClock::MonotonicMs();
  }
};

TEST_F(ShipMgrTest, FillCacheStopsOnTheRealClock) {
  Open(StandardShipTypes(2));
  BusyClock clock;
  SetActiveClock(&clock);
  // Every reading adds 10 ms, so the 25 ms limit is passed within a few readings, well before five
  // ships are done.
  const int32_t built = g_ShipMgr.GetCache().Fill(25, 5);
  EXPECT_GE(built, 1);
  EXPECT_LT(built, 5) << "stopped once 25 ms had passed";
  EXPECT_EQ(g_ShipMgr.FillCache(false, 0, 2), 2) << "0: no limit";
  // The busy clock is a local and must not stay active once the test returns. The checks above are
  // EXPECTs, which don't leave early, so this line is reached.
  SetActiveClock(&m_Clock);
}

// Builds one random ship for each of 12 seeds and collects the types in upper case, as the
// archive's names come in both cases. Fixed seeds make the set the same on every run. The level
// stays changed until TearDown resets it.
std::set<std::string> TypesBuilt(int32_t level) {
  g_CurrentLevel = level;
  std::set<std::string> types;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    ZanSeedRand(seed);
    CShipInst* ship = g_ShipMgr.CreateRandomShipInst(0, 0);
    types.insert(ZanAsciiUpperCopy(ship->m_szTypeName));
  }
  return types;
}

TEST_F(ShipMgrTest, EasySubstitutesOnTheFirstLevels) {
  std::vector<rezfix::Item> items;
  for (const char* name : {"cruiser", "starship", "SHUTTLE", "TRANSPORT"}) {
    ShipTypeSpec spec;
    spec.sName = name;
    const auto type = ShipTypeItems(spec);
    items.insert(items.end(), type.begin(), type.end());
  }
  Open(items);
  // On level 1 the cruiser and the starship give way to the other two types, while level 3 draws
  // all four.
  EXPECT_EQ(TypesBuilt(1), (std::set<std::string>{"SHUTTLE", "TRANSPORT"}));
  EXPECT_EQ(TypesBuilt(3), (std::set<std::string>{"CRUISER", "SHUTTLE", "STARSHIP", "TRANSPORT"}));
  // Four ships docked make the next one the fifth, and the substitution stops even on level 1.
  g_GameStats.m_nShipsDocked = 4;
  EXPECT_EQ(TypesBuilt(1).size(), 4u) << "the fifth ship of a game";
}

TEST_F(ShipMgrTest, ACachedShipOutsideTheLevelsRangeGetsANewLayout) {
  Open(StandardShipTypes(13));
  g_CurrentLevel = 2;
  ASSERT_EQ(g_ShipMgr.FillCache(false, 0, 1), 1);
  EXPECT_GE(g_ShipMgr.GetCache().GetInsts().front()->m_BlockerLayout.m_nNumber, 2);
  // The cached ship was laid out for level 2, where numbers from 2 up are allowed. Level 5 wants 4
  // to 12, so a layout of 2 or 3 has to be replaced on taking.
  g_CurrentLevel = 5;
  CShipInst* ship = g_ShipMgr.TakeShipInst(0, 0);
  EXPECT_GE(ship->m_BlockerLayout.m_nNumber, 4);
  EXPECT_LE(ship->m_BlockerLayout.m_nNumber, 12);
  // The count of 1 shows that blocked cells of the former layout don't remain beside the new
  // one's.
  EXPECT_EQ(ship->m_LiveHold.CountCells(kCargoBlocked), 1);
}

TEST_F(ShipMgrTest, ShipTimerCountsEveryHoldCellAndStops) {
  ShipTypeSpec spec;
  spec.hold = {"0000000000", "0000000000", "0000000000", "0000000000", "0000000000",
               "0000000000", "3333333333"};
  Open(ShipTypeItems(spec));
  CShipInst* ship = g_ShipMgr.CreateShipInst("SHUTTLE", 0, 0);
  g_ShipMgr.SetActiveShipInst(ship);
  EXPECT_EQ(g_ShipMgr.GetShipTimer(), 45000) << "the blocked cell counts too";
  Frame();
  EXPECT_EQ(g_ShipMgr.GetShipTimer(), 45000) << "flying in: not ready";
  // 130 frames are 2080 ms, enough for the ship to fly in and the timer to start.
  for (int32_t i = 0; i < 130; ++i) {
    Frame();
  }
  const int32_t running = g_ShipMgr.GetShipTimer();
  EXPECT_LT(running, 45000);
  Frame();
  EXPECT_EQ(g_ShipMgr.GetShipTimer(), running - 16);
  g_PlaySubState = 3;
  Frame();
  EXPECT_EQ(g_ShipMgr.GetShipTimer(), running - 16);
  // Set back first, or the sub-state and not the full hold would be what stops the timer below.
  g_PlaySubState = kPlaySubStatePlay;
  for (int32_t y = 0; y < ship->m_LiveHold.Height(); ++y) {
    for (int32_t x = 0; x < ship->m_LiveHold.Width(); ++x) {
      // Only empty cells are filled, so blocked cells and those outside the hold keep their
      // values.
      if (ship->m_LiveHold.GetCell(x, y) == kCargoEmpty) {
        ship->m_LiveHold.SetCell(x, y, kCargoFilled);
      }
    }
  }
  EXPECT_TRUE(g_ShipMgr.IsActiveShipFull());
  Frame();
  EXPECT_EQ(g_ShipMgr.GetShipTimer(), running - 16) << "a full hold stops it";
}

TEST_F(ShipMgrTest, PurgeRemovesShipsNobodyHolds) {
  Open(StandardShipTypes(2));
  CShipInst* ship = g_ShipMgr.CreateShipInst("SHUTTLE", 0, 0);
  // Copied because the purge destroys the instance the id is read from.
  const int32_t id = ship->m_nId;
  g_ShipMgr.SetActiveShipInst(ship);
  Frame();
  EXPECT_EQ(g_ShipMgr.FindShipInst(id), ship);
  CSprite* sprite = g_ZanKel.m_pDynamicMgr->FindSpriteById(CShipInst::kSpriteId);
  ASSERT_NE(sprite, nullptr);
  g_ShipMgr.ReleaseActiveShipInst();
  EXPECT_EQ(g_ShipMgr.GetActiveShipInst(), nullptr);
  g_ShipMgr.PurgeUnusedInsts();
  EXPECT_EQ(g_ShipMgr.FindShipInst(id), nullptr);
  // The purge only marks the sprite, so the pointer can still be read here. The update below
  // removes it, and from then on it is looked up by id.
  EXPECT_NE(sprite->m_dwKelFlags & CDynamic::kDeleteMe, 0u);
  g_ZanKel.m_pDynamicMgr->Update(false);
  EXPECT_EQ(g_ZanKel.m_pDynamicMgr->FindSpriteById(CShipInst::kSpriteId), nullptr);
}

}  // namespace
