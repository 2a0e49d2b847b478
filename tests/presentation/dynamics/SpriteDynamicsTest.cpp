/*
 * Checks the helpers that kill, delete, close or run dynamics picked by id or handle, using the
 * fixture's real dynamic manager. Make puts sprites into the manager, a helper is called, and its
 * return value is compared with what the manager still lists. Deletion has two stages: a helper
 * only marks a sprite, and Update(true) removes it, so several tests look both before and after
 * that call. Logic runs are counted in one global.
 */
#include <gtest/gtest.h>

#include "gameplay/GameplayKelFixture.h"

#include "app/kel/DynamicMgr.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "presentation/dynamics/SpriteDynamics.h"

namespace {

// Global because logics are registered as plain function pointers, which cannot carry a counter of
// their own. SetUp zeroes it.
int g_nCalls = 0;

int CountCalls(CDynamic*) {
  ++g_nCalls;
  // An arbitrary value other than 0 and 1, so a test can tell that the logic's own result was
  // handed back.
  return 7;
}

// A logic that deletes the other sprite of id 5 when it runs.
int DeleteTheOther(CDynamic* self) {
  ++g_nCalls;
  CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
  // The walk's position is kept by the manager, not the caller, so this inner walk can disturb one
  // already in progress; RunLogicsById has to stand that.
  for (CDynamic* d = dynamics->GetFirstSprite(); d != nullptr; d = dynamics->GetNextSprite()) {
    if (d != self && d->m_nId == 5) {
      dynamics->DeleteDynamic(d);
      break;
    }
  }
  return 1;
}

class SpriteDynamicsTest : public GameplayKelTest {
protected:
  void SetUp() override {
    GameplayKelTest::SetUp();
    g_nCalls = 0;
    m_pCount = g_ZanKel.m_pLogicMgr->Register(&CountCalls, "CountCalls", 0);
  }
  CSprite* Make(int32_t id, CLogic* logic = nullptr) {
    return g_ZanKel.m_pDynamicMgr->CreateSprite(id, 0, 0, 0, logic != nullptr ? logic : m_pCount);
  }
  // Counts what the manager lists, so sprites that are marked but not yet removed are included.
  static int Count(int32_t id) {
    int n = 0;
    CDynamicMgr* dynamics = g_ZanKel.m_pDynamicMgr;
    for (CDynamic* d = dynamics->GetFirstSprite(); d != nullptr; d = dynamics->GetNextSprite()) {
      n += d->m_nId == id ? 1 : 0;
    }
    return n;
  }
  CLogic* m_pCount = nullptr;
};

TEST_F(SpriteDynamicsTest, KillHidesAndRenamesAtOnceAndTheFrameDeletes) {
  CSprite* a = Make(40);
  Make(40);
  Make(41);
  EXPECT_EQ(KillDynamicsById(40), 2);
  EXPECT_TRUE(a->IsHidden());
  // Killing gives up the old id for 1, which is why id 40 is free at once although both sprites
  // still exist.
  EXPECT_EQ(a->m_nId, 1);
  EXPECT_FALSE(DynamicIdExists(40));
  EXPECT_EQ(Count(1), 2) << "still listed until the frame's pass";
  g_ZanKel.m_pDynamicMgr->Update(true);
  EXPECT_EQ(Count(1), 0);
  EXPECT_TRUE(DynamicIdExists(41));
}

TEST_F(SpriteDynamicsTest, DeletesByIdAndByHandleWaitForTheFrame) {
  Make(40);
  CSprite* b = Make(42);
  EXPECT_EQ(DeleteDynamicsById(40), 1);
  EXPECT_TRUE(DynamicIdExists(40)) << "marked, not gone";
  EXPECT_TRUE(DeleteSpriteByHandle(b->GetSerial()));
  EXPECT_FALSE(DeleteDynamicByHandle(0xFFFFFFu));
  g_ZanKel.m_pDynamicMgr->Update(true);
  EXPECT_FALSE(DynamicIdExists(40));
  EXPECT_FALSE(DynamicIdExists(42));
  EXPECT_EQ(DeleteDynamicsById(40), 0);
}

TEST_F(SpriteDynamicsTest, TipArrowsThatAreNotClosingAreToldToClose) {
  CSprite* open = Make(1306);
  CSprite* closing = Make(1306);
  // Both arrows are made from the same registered logic, yet each keeps its own state, so this
  // marks only one of them as closing.
  closing->m_pLogic->m_nState = 12050;
  Make(1307);
  EXPECT_EQ(CloseTipArrows(), 1);
  EXPECT_EQ(open->m_pLogic->m_nState, 12049);
  EXPECT_EQ(closing->m_pLogic->m_nState, 12050);
}

TEST_F(SpriteDynamicsTest, LogicsRunOnceAndADeletedSpriteIsNotRun) {
  CSprite* sprite = Make(3);
  EXPECT_EQ(RunDynamicLogic(sprite), 7);
  EXPECT_EQ(RunDynamicLogic(nullptr), 0);
  EXPECT_EQ(RunLogicsById(3), 1);
  // One call came from RunDynamicLogic and one from RunLogicsById; the null sprite added none.
  EXPECT_EQ(g_nCalls, 2);
  CLogic* deleter = g_ZanKel.m_pLogicMgr->Register(&DeleteTheOther, "DeleteTheOther", 0);
  Make(5, deleter);
  Make(5, deleter);
  g_nCalls = 0;
  EXPECT_EQ(RunLogicsById(5), 1) << "the first run deleted the second sprite";
  EXPECT_EQ(g_nCalls, 1);
}

TEST_F(SpriteDynamicsTest, EverythingAnswersNothingWhileTheLibraryIsDown) {
  Make(40);
  // The sprite made above would match id 40, so the zeros below come from the library being down
  // and not from a missing id.
  g_ZanKel.Free();
  EXPECT_EQ(KillDynamicsById(40), 0);
  EXPECT_EQ(DeleteDynamicsById(40), 0);
  EXPECT_FALSE(DeleteDynamicByHandle(1));
  EXPECT_FALSE(DeleteSpriteByHandle(1));
  EXPECT_FALSE(DynamicIdExists(40));
  EXPECT_EQ(CloseTipArrows(), 0);
  EXPECT_EQ(RunLogicsById(40), 0);
}

}  // namespace
