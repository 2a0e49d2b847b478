/*
 * Checks when queued actions fire and in what order, using sound cues as the visible trace. A test
 * fills the table through Add, or writes a record directly through Slot, then steps frames and
 * compares the cue names. Two rules decide the order: a new action takes the first free record,
 * and a pass walks the table upwards from record 0. The names accumulate in m_Cues, so later
 * expectations repeat the earlier cues.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/action/ActionFixture.h"
#include "support/TestNames.h"

namespace {

constexpr int32_t kSound = CActionMgr::kSound;
// The cues that kSound plays for a first parameter of 6, 7 and 8, in that order.
constexpr const char* kCompartment = "GAME_PIECES_COMPARTMENTBONUS";
constexpr const char* kCargo = "GAME_PIECES_CARGOBONUS";
constexpr const char* kSpecial = "GAME_PIECES_SPECIALBONUS";

using Cues = std::vector<std::string>;

TEST_F(ActionTest, AddTakesTheFirstFreeRecordSoEqualDelaysFireInTableOrder) {
  ASSERT_TRUE(g_ActionMgr.Add(kSound, 6, 0, 100));
  ASSERT_TRUE(g_ActionMgr.Add(kSound, 7, 0, 50));
  ASSERT_TRUE(g_ActionMgr.Add(kSound, 8, 0, 100));
  // Four frames make 64 ms: the delay of 50 has run out, and records 0 and 2 have 36 ms left.
  for (int32_t frame = 0; frame < 4; ++frame) {
    Frame();
  }
  EXPECT_EQ(m_Cues.Names(), Cues{kCargo});
  EXPECT_EQ(g_ActionMgr.At(1).nType, 0) << "the fired record is free again";
  // Queued last but into the freed record 1, so it fires before record 2's older action.
  ASSERT_TRUE(g_ActionMgr.Add(kSound, 11, 0, 36));
  EXPECT_EQ(g_ActionMgr.At(1).nParam1, 11);
  // Three more frames add 48 ms, so the three remaining delays of 36 run out in the same pass and
  // only the table position decides the order: 6, 11, 8.
  for (int32_t frame = 0; frame < 3; ++frame) {
    Frame();
  }
  EXPECT_EQ(m_Cues.Names(), (Cues{kCargo, kCompartment, "GAME_TIPS_LEAVE", kSpecial}));
}

struct DelayCase {
  const char* name;
  uint32_t delay;
  int32_t frame;
};

class ActionDelayTest : public ActionTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(ActionDelayTest, FiresOnTheFirstFrameItsDelayIsReached) {
  ASSERT_TRUE(g_ActionMgr.Add(kSound, 7, 0, GetParam().delay));
  EXPECT_TRUE(m_Cues.Names().empty()) << "nothing runs at Add";
  // Zero stands for not fired, so an action that stays silent up to the loop's cap fails the
  // comparison below.
  int32_t firedAt = 0;
  for (int32_t frame = 1; frame <= 100 && firedAt == 0; ++frame) {
    Frame();
    firedAt = m_Cues.Names().empty() ? 0 : frame;
  }
  EXPECT_EQ(firedAt, GetParam().frame);
  EXPECT_EQ(m_Cues.Names(), Cues{kCargo});
}

// The expected frame is the delay divided by 16 and rounded up, but at least 1: 17 ms needs 2
// frames, and 1000 ms needs 63, since 62 frames give only 992.
INSTANTIATE_TEST_SUITE_P(Frames, ActionDelayTest,
                         ::testing::Values(DelayCase{"zero next update", 0, 1},
                                           DelayCase{"one ms", 1, 1},
                                           DelayCase{"one frame", 16, 1},
                                           DelayCase{"just over a frame", 17, 2},
                                           DelayCase{"two frames", 32, 2},
                                           DelayCase{"one second", 1000, 63}),
                         ZanNameFromLabel{});

struct FireAtCase {
  const char* name;
  uint32_t fireIn;
  uint32_t delay;
  int32_t frame;
};

class ActionFireAtTest : public ActionTest, public ::testing::WithParamInterface<FireAtCase> {};

// A saved queue may hold records with a game time: the time or the delay, whichever comes
// first, fires them.
TEST_P(ActionFireAtTest, FiresWhenTheGameTimeOrTheDelayIsReached) {
  QueuedAction& record = g_ActionMgr.Slot(5);
  // Written straight into the record because Add takes only a delay. The fifth value is the game
  // time to fire at and the sixth the delay.
  record = {kSound, 8, 0, 0, g_dwGameTime + GetParam().fireIn, GetParam().delay};
  int32_t firedAt = 0;
  for (int32_t frame = 1; frame <= 20 && firedAt == 0; ++frame) {
    Frame();
    firedAt = m_Cues.Names().empty() ? 0 : frame;
  }
  EXPECT_EQ(firedAt, GetParam().frame);
  EXPECT_EQ(m_Cues.Names(), Cues{kSpecial});
  EXPECT_EQ(record.nType, 0);
}

// A zero delay does not fire at once when a time is set: the time 40 ms ahead is reached on frame
// 3, at 48 ms. A delay of 20 wins over a time 1000 ms ahead and fires on frame 2, at 32 ms.
INSTANTIATE_TEST_SUITE_P(Times, ActionFireAtTest,
                         ::testing::Values(FireAtCase{"time without delay", 40, 0, 3},
                                           FireAtCase{"time before delay", 40, 1000, 3},
                                           FireAtCase{"delay before time", 1000, 20, 2},
                                           FireAtCase{"time already passed", 0, 0, 1}),
                         ZanNameFromLabel{});

// Docking queues a sound from inside Execute, as a producer would.
class QueueingLinks : public RecordingLinks {
public:
  void DockNextShip() override {
    RecordingLinks::DockNextShip();
    g_ActionMgr.Add(kSound, 6, 0, 0);
  }
};

// Record 0 still counts as taken while its own action executes, so the sound goes into record 1,
// which the running pass has yet to reach.
TEST_F(ActionTest, AnActionQueuedDuringExecuteLaterInTheTableFiresInTheSamePass) {
  QueueingLinks links;
  ASSERT_TRUE(g_ActionMgr.Add(CActionMgr::kDockNextShip, 0, 0, 0));
  Frame();
  EXPECT_EQ(links.actionCalls, (std::vector<std::string>{"dock"}));
  EXPECT_EQ(m_Cues.Names(), Cues{kCompartment}) << "record 1 is reached after record 0";
}

TEST_F(ActionTest, AnActionQueuedDuringExecuteEarlierInTheTableWaitsForTheNextPass) {
  QueueingLinks links;
  ASSERT_TRUE(g_ActionMgr.Add(kSound, 7, 0, 5000));
  ASSERT_TRUE(g_ActionMgr.Add(CActionMgr::kDockNextShip, 0, 0, 0));
  // Frees record 0 ahead of the docking action in record 1. The sound queued by the docking lands
  // there, behind the pass, and fires one frame later.
  g_ActionMgr.RemoveType(kSound);
  Frame();
  EXPECT_TRUE(m_Cues.Names().empty()) << "record 0 was passed already";
  Frame();
  EXPECT_EQ(m_Cues.Names(), Cues{kCompartment});
}

TEST_F(ActionTest, RemoveTypeFreesThatTypeOnly) {
  for (int32_t i = 0; i < 3; ++i) {
    g_ActionMgr.Add(CActionMgr::kShowItem, i, 0, 100);
    g_ActionMgr.Add(kSound, 6, 0, 100);
  }
  EXPECT_EQ(g_ActionMgr.RemoveType(CActionMgr::kShowItem), 3);
  EXPECT_EQ(g_ActionMgr.RemoveType(CActionMgr::kShowItem), 0);
  // Free records have type 0 too, yet asking to remove that type counts nothing.
  EXPECT_EQ(g_ActionMgr.RemoveType(0), 0);
  EXPECT_FALSE(g_ActionMgr.IsTypeQueued(CActionMgr::kShowItem));
  EXPECT_TRUE(g_ActionMgr.IsTypeQueued(kSound));
  EXPECT_EQ(g_ActionMgr.At(0).nType, 0);
  EXPECT_EQ(g_ActionMgr.At(1).nType, kSound);
  EXPECT_EQ(g_ActionMgr.At(1).dwDelay, 100u) << "a kept record keeps its delay";
}

// The passes stop past the last record in use: a loaded table's records far down it still fire,
// and once the table has emptied, what is queued or planted next fires too.
TEST_F(ActionTest, RecordsFarDownALoadedTableFireAndSoDoesWhatComesAfterThem) {
  g_ActionMgr.Slot(2000) = {kSound, 7, 0, 0, 0, 0};
  // Its delay of 20 needs a second frame, while record 2000 has neither time nor delay and fires
  // on the first.
  g_ActionMgr.Slot(CActionMgr::kCapacity - 1) = {kSound, 6, 0, 0, 0, 20};
  std::vector<uint8_t> bytes(CActionMgr::kSavedSize);
  ASSERT_NE(g_ActionMgr.Save(bytes.data(), bytes.data() + bytes.size()), nullptr);
  g_ActionMgr.Clear();
  ASSERT_NE(g_ActionMgr.Load(bytes.data(), bytes.data() + bytes.size()), nullptr);
  EXPECT_TRUE(g_ActionMgr.IsTypeQueued(kSound));
  EXPECT_TRUE(g_ActionMgr.IsTypeQueued(CActionMgr::kFree));
  Frame();
  EXPECT_EQ(m_Cues.Names(), Cues{kCargo});
  Frame();
  EXPECT_EQ(m_Cues.Names(), (Cues{kCargo, kCompartment}));
  ASSERT_TRUE(g_ActionMgr.Add(kSound, 8, 0, 0));
  Frame();
  EXPECT_EQ(m_Cues.Names(), (Cues{kCargo, kCompartment, kSpecial}));
  g_ActionMgr.Slot(3000) = {kSound, 7, 0, 0, 0, 0};
  Frame();
  EXPECT_EQ(m_Cues.Names(), (Cues{kCargo, kCompartment, kSpecial, kCargo}));
}

TEST_F(ActionTest, TheTableHolds4096AndRefusesTheNext) {
  for (size_t i = 0; i < CActionMgr::kCapacity; ++i) {
    // The index goes in as the parameter, so 4095 in the last record shows that the last Add
    // landed there.
    ASSERT_TRUE(g_ActionMgr.Add(CActionMgr::kShowItem, static_cast<int32_t>(i), 0, 10)) << i;
  }
  EXPECT_FALSE(g_ActionMgr.Add(CActionMgr::kHideItem, 1, 0, 0));
  EXPECT_FALSE(g_ActionMgr.IsTypeQueued(CActionMgr::kHideItem));
  EXPECT_FALSE(g_ActionMgr.IsTypeQueued(CActionMgr::kFree)) << "no record is free";
  EXPECT_EQ(g_ActionMgr.At(CActionMgr::kCapacity - 1).nParam1, 4095);
  g_ActionMgr.Clear();
  EXPECT_FALSE(g_ActionMgr.IsTypeQueued(CActionMgr::kShowItem));
  EXPECT_TRUE(g_ActionMgr.Add(CActionMgr::kHideItem, 1, 0, 0));
}

}  // namespace
