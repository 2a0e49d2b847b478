/*
 * Checks the table that ties logic names to functions, first as plain data and then through the
 * running library. The table tests need no setup, while the fixture's tests call StartKel before
 * RegisterGameLogics, because registration adds nothing until the library is up. After that a
 * logic is found by name through the logic manager in the global g_ZanKel, and a sprite created
 * under such a name is driven by the dynamic manager's updates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "app/kel/DynamicMgr.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/edit/ShipEditLogics.h"
#include "gameplay/powerup/PowerupProjectileLogic.h"
#include "presentation/logics/CycleLogics.h"
#include "presentation/logics/FadeLogics.h"
#include "presentation/logics/SignLogics.h"
#include "shell/KelShellTest.h"
#include "shell/logic/GameLogics.h"
#include "shell/patch/PatchLogics.h"
#include "shell/scoresscreen/BoardLogics.h"

namespace {

TEST(GameLogicTableTest, SixtyThreeDistinctNamesInRegistrationOrder) {
  std::set<std::string> names;
  for (const GameLogicEntry& entry : kGameLogics) {
    ASSERT_NE(entry.name, nullptr);
    names.insert(entry.name);
  }
  // A set drops duplicates, so its size reaches the table's count only if no two entries are
  // spelled the same.
  EXPECT_EQ(names.size(), kGameLogicCount);
  EXPECT_STREQ(kGameLogics[0].name, "AniCycle");
  EXPECT_STREQ(kGameLogics[1].name, "DoNothing");
  // Index 62 is the last of 63 entries, so this pins the end of the order as the first two checks
  // pin its start.
  EXPECT_STREQ(kGameLogics[62].name, "BoardTitleLogic");
}

TEST(GameLogicTableTest, NothingIsRegisteredWhileTheLibraryIsDown) {
  // No fixture and no StartKel here, so the call has to report zero entries added.
  EXPECT_EQ(RegisterGameLogics(), 0);
}

class GameLogicsTest : public KelShellTest {};

TEST_F(GameLogicsTest, BuiltRowsAreFoundInAnyCaseAndTheOthersFindNothing) {
  ASSERT_TRUE(StartKel(true));
  // Entries may have a name but no callback. Those are left out of the expected count, which is
  // taken from the table so that it follows when a callback is filled in.
  const auto built = std::count_if(std::begin(kGameLogics), std::end(kGameLogics),
                                   [](const GameLogicEntry& e) { return e.callback != nullptr; });
  EXPECT_EQ(RegisterGameLogics(), built);
  EXPECT_NE(KelFindByName("shipfullnumlogic", g_ZanKel.m_pLogicMgr), nullptr);
  EXPECT_NE(KelFindByName("LogoStarLogic", g_ZanKel.m_pLogicMgr), nullptr);
  CLogicMgr* logics = g_ZanKel.m_pLogicMgr;
  EXPECT_NE(KelFindByName("dialogbaselogic", logics), nullptr);
  EXPECT_NE(KelFindByName("DialogDarkenLogic", logics), nullptr);
  for (const char* name : {"DoNothing", "doNothing", "DONOTHING"}) {
    const CLogic* logic = KelFindByName(name, logics);
    ASSERT_NE(logic, nullptr) << name;
    EXPECT_EQ(logic->m_pfnLogic, &DoNothing);
  }
  EXPECT_EQ(KelFindByName("shipeditmodeonoff", logics)->m_pfnLogic, &ShipEditModeOnOff);
  EXPECT_EQ(KelFindByName("ShipEditSaved", logics)->m_pfnLogic, &ShipEditSaved);
  EXPECT_EQ(KelFindByName("aniCycle", logics)->m_pfnLogic, &AniCycle);
  EXPECT_EQ(KelFindByName("alphatraillogic", logics)->m_pfnLogic, &AlphaTrailLogic);
  EXPECT_EQ(KelFindByName("GoalSplashFrame", logics)->m_pfnLogic, &GoalSplashFrame);
  EXPECT_EQ(KelFindByName("patchdestlogic", logics)->m_pfnLogic, &PatchDestLogic);
  EXPECT_EQ(KelFindByName("boardtitlelogic", logics)->m_pfnLogic, &BoardTitleLogic);
  EXPECT_EQ(KelFindByName("powerupprojectilelogic", logics)->m_pfnLogic, &PowerupProjectileLogic);
  EXPECT_EQ(KelFindByName("NoSuchLogic", logics), nullptr);
}

TEST_F(GameLogicsTest, DoNothingKeepsTheSpriteAsItWas) {
  ASSERT_TRUE(StartKel(true));
  RegisterGameLogics();
  CSprite* sprite = g_ZanKel.m_pDynamicMgr->CreateSpriteByLogicName("DoNothing", 7, 30, 40, 2);
  ASSERT_NE(sprite, nullptr);
  for (int frame = 0; frame < 3; ++frame) {
    g_ZanKel.m_pDynamicMgr->Update(true);
  }
  // The pointer is compared with what the manager still holds before it is read, since a sprite
  // removed during the three updates could no longer be used.
  ASSERT_EQ(g_ZanKel.m_pDynamicMgr->FindSpriteById(7), sprite) << "it lives on";
  EXPECT_EQ(sprite->m_nX, 30);
  EXPECT_EQ(sprite->m_nY, 40);
}

}  // namespace
