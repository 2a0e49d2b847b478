/*
 * Posts requests to the global monitor manager and checks what becomes of each: it starts its
 * monitor, merges into the running show, closes that show and is parked, or is refused. The
 * fixture makes the monitors afresh for each test, and the tests move time with MonitorFrame, 16
 * ms a call, so frame counts stand for exact durations. The table sets one post against a prepared
 * situation; the later tests follow parked requests to their start and check the helpers that
 * build requests from bonus kinds and specials.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/kel/Sprite.h"
#include "gameplay/special/Special.h"
#include "presentation/monitor/MonitorBonus.h"
#include "presentation/monitor/MonitorTestWorld.h"

namespace {

using StateRow = std::array<int32_t, 4>;

// One prepared situation and the post that is tried on it. The name becomes the test's suffix, so
// GoogleTest needs it to be unique and free of spaces and punctuation.
struct QueueCase {
  const char* name;
  // Posted in order before the case, then frames run.
  std::vector<int32_t> before;
  // Run after everything in before has been posted; 200 frames are 3200 ms of the show.
  int32_t frames;
  int32_t type;
  // What Post returns. In these rows it is true for a request that starts, merges or is parked,
  // and false for a refusal, so true does not mean that the request is on show.
  bool answer;
  // Bonus, Character, Launch, Powerup after the post.
  StateRow states;
  // The parked request's type; 0 for none.
  int32_t pending;
  // The current type of the first busy monitor; 0 for none.
  int32_t current;
};

class MonitorQueueTest : public MonitorTestWorld,
                         public ::testing::WithParamInterface<QueueCase> {};

TEST_P(MonitorQueueTest, AnswersAndLeavesTheQueueAsExpected) {
  const QueueCase& c = GetParam();
  for (int32_t type : c.before) {
    g_MonitorMgr.Post(Request(type));
  }
  for (int32_t frame = 0; frame < c.frames; ++frame) {
    MonitorFrame();
  }
  // No frame runs after this post, so the states compared below are the ones Post itself sets, and
  // a request it parks is still parked.
  EXPECT_EQ(g_MonitorMgr.Post(Request(c.type, "Second")), c.answer);
  EXPECT_EQ(States(), c.states);
  EXPECT_EQ(g_MonitorMgr.HasPending(), c.pending != 0);
  if (c.pending != 0) {
    EXPECT_EQ(g_MonitorMgr.GetPending().nType, c.pending);
  }
  // 0 stands both for no busy monitor and for a busy one whose current type is 0, so a row ending
  // in 0 does not prove that the monitors are idle.
  const CMonitorType* busy = g_MonitorMgr.FindBusy();
  EXPECT_EQ(busy != nullptr ? busy->GetType() : 0, c.current);
}

// A newcomer is measured against the parked request first: with 1 closing and 8 parked, type 6 is
// refused, although on its own it would have closed the 1. Timing matters too. Type 3 posted at
// frame 0 merges into the bonus and nothing is parked, while type 2 posted after 170 frames, 2720
// ms, finds the bonus fading out and has to be parked.
const QueueCase kQueueCases[] = {
    {"TouchOnIdleStarts", {}, 0, 1, true, {2, 0, 0, 0}, 0, 1},
    {"TouchUnderCargoIsRefused", {3}, 0, 1, false, {2, 0, 0, 0}, 0, 3},
    {"CargoOverTouchMergesKeepingTheType", {1}, 0, 3, true, {14, 0, 0, 0}, 0, 1},
    {"ReminderOverBonusClosesItAndParks", {1}, 0, 6, true, {13, 0, 0, 0}, 6, 0},
    {"BonusUnderAParkedReminderIsRefused", {1, 6}, 0, 4, false, {13, 0, 0, 0}, 6, 0},
    {"ThankYouReplacesTheParkedReminder", {1, 6}, 0, 8, true, {13, 0, 0, 0}, 8, 0},
    {"ParkedTypeOutranksTheShowsType", {1, 8}, 0, 6, false, {13, 0, 0, 0}, 8, 0},
    {"SecondProfitClosesTheFirstAndParks", {10}, 0, 10, true, {0, 0, 0, 13}, 10, 0},
    {"ProfitUnderLaunchIsRefused", {11}, 0, 10, false, {0, 0, 2, 0}, 0, 11},
    {"LaunchOverLaunchMergesAndChangesNothing", {11}, 0, 11, true, {0, 0, 2, 0}, 0, 11},
    {"ThankYouBeforeTheTextWaitsItsTurn", {6}, 10, 8, true, {0, 2, 0, 0}, 0, 6},
    {"ThankYouOverTheTextReplacesIt", {6}, 200, 8, true, {0, 10, 0, 0}, 0, 6},
    {"BonusFadingOutParksTheNext", {1}, 170, 2, true, {13, 0, 0, 0}, 2, 0},
    {"TypeWithoutAMonitorIsRefused", {}, 0, 5, false, {0, 0, 0, 0}, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, MonitorQueueTest, ::testing::ValuesIn(kQueueCases),
                         [](const auto& info) { return std::string(info.param.name); });

class MonitorMgrTest : public MonitorTestWorld {};

TEST_F(MonitorMgrTest, TheMonitorsAreMadeInListOrderWithTheirIds) {
  ASSERT_EQ(g_MonitorMgr.GetCount(), 4u);
  // List order is not id order: Launch, id 5, comes before Powerup, id 4. States() reads by
  // position, so the expected rows in these tests depend on this order.
  const int32_t ids[] = {1, 2, 5, 4};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(g_MonitorMgr.GetMonitor(i)->GetId(), ids[i]) << i;
  }
  EXPECT_EQ(g_MonitorMgr.FindById(0), nullptr);
  EXPECT_EQ(g_MonitorMgr.FindForRequest(8), Monitor(2));
  // No monitor shows type 7, so the lookup gives null, as it does for the unused id 0.
  EXPECT_EQ(g_MonitorMgr.FindForRequest(7), nullptr);
}

TEST_F(MonitorMgrTest, AMergedAmountReplacesTheShownOne) {
  g_MonitorMgr.Post(Request(1));
  g_MonitorMgr.Post(Request(3));
  EXPECT_EQ(Monitor(1)->GetRequest().nType, 3);
  EXPECT_EQ(Monitor(1)->GetRequest().nAmount, 300);
  // The merge swaps the request but not the current type: the show goes on as type 1 while its
  // request says type 3 with 300.
  EXPECT_EQ(Monitor(1)->GetType(), 1);
}

TEST_F(MonitorMgrTest, AParkedReminderStartsOnTheFirstFrameAllAreIdle) {
  g_MonitorMgr.Post(Request(1));
  for (int i = 0; i < 30; ++i) {
    MonitorFrame();
  }
  g_MonitorMgr.Post(Request(6));
  int32_t frames = 0;
  // The limit of 200 turns a bonus that never closes into a failure instead of an endless loop.
  while (Monitor(1)->IsBusy() && frames < 200) {
    MonitorFrame();
    ++frames;
    // Exactly one of the two is busy after each frame, so there is neither an overlap nor an idle
    // frame between the bonus and the reminder.
    EXPECT_EQ(Monitor(2)->IsBusy(), !Monitor(1)->IsBusy()) << frames;
  }
  // The back fades from its current transparency over 800 ms: 50 steps, seen done on the 51st
  // frame, which then starts the reminder.
  EXPECT_EQ(frames, 51);
  EXPECT_EQ(Monitor(2)->GetState(), 2);
  EXPECT_FALSE(g_MonitorMgr.HasPending());
  EXPECT_STREQ(Monitor(2)->GetRequest().sText, "Where is my cargo?");
}

// Just below 255 neighbouring floats are about 0.000015 apart, and that is all the fade has left.
// Spread over the usual 50 steps, each step would be too small to change the value, so a fade that
// only adds such steps would never arrive and the parked request would wait for good.
TEST_F(MonitorMgrTest, AShowClosedAgainAHairsBreadthBeforeItsEndStillEnds) {
  g_MonitorMgr.Post(Request(1));
  for (int i = 0; i < 30; ++i) {
    MonitorFrame();
  }
  g_MonitorMgr.Post(Request(6));
  auto* bonus = dynamic_cast<CMonitorBonus*>(Monitor(1));
  ASSERT_NE(bonus, nullptr);
  // The back's fade-out has come to just below its end when the next message closes it again.
  bonus->m_C.m_fTransparency = std::nextafter(255.0f, 0.0f);
  ASSERT_TRUE(g_MonitorMgr.Post(Request(8, "Thanks")));
  // Ten frames are far fewer than the 51 of a full fade, so the close must notice that it is
  // practically done.
  for (int i = 0; i < 10 && !Monitor(2)->IsBusy(); ++i) {
    MonitorFrame();
  }
  EXPECT_TRUE(bonus->IsIdle());
  EXPECT_EQ(Monitor(2)->GetType(), 8);
}

TEST_F(MonitorMgrTest, CloseAllHidesEverythingAndKeepsTheParkedRequest) {
  g_MonitorMgr.Post(Request(1));
  MonitorFrame();
  g_MonitorMgr.Post(Request(6));
  g_MonitorMgr.CloseAll();
  EXPECT_EQ(States(), (StateRow{0, 0, 0, 0}));
  for (size_t which : {CLayoutItemMonitor::kBack, CLayoutItemMonitor::kScreen1}) {
    EXPECT_TRUE(Follower(which)->IsHidden()) << which;
  }
  ASSERT_TRUE(g_MonitorMgr.HasPending());
  // CloseAll starts nothing itself; the parked reminder has to wait for the next update that finds
  // the monitors idle.
  MonitorFrame();
  EXPECT_EQ(States(), (StateRow{0, 2, 0, 0}));
  EXPECT_FALSE(g_MonitorMgr.HasPending());
}

TEST_F(MonitorMgrTest, TheCountdownHidesAReminderAndStartsInTheSameCall) {
  g_MonitorMgr.Post(Request(6));
  // 60 frames, 960 ms, bring the reminder to state 6. The countdown then puts it straight to state
  // 0, without the closing state 13 that a bonus goes through for a reminder.
  for (int i = 0; i < 60; ++i) {
    MonitorFrame();
  }
  ASSERT_EQ(Monitor(2)->GetState(), 6);
  EXPECT_TRUE(g_MonitorMgr.PostLaunchCountdown());
  EXPECT_EQ(States(), (StateRow{0, 0, 2, 0}));
  EXPECT_TRUE(Follower(CLayoutItemMonitor::kSnow)->IsHidden());
}

struct BonusKindCase {
  const char* name;
  int32_t kind;
  int32_t type;  // 0: refused
};

class MonitorBonusKindTest : public MonitorTestWorld,
                             public ::testing::WithParamInterface<BonusKindCase> {};

// The kind is not the type: kind 4 becomes type 3 and kind 5 type 4, while 0, 3 and 6 start
// nothing. The other two arguments must arrive as colour and amount.
TEST_P(MonitorBonusKindTest, KindsBecomeTypesOrAreRefused) {
  const BonusKindCase& c = GetParam();
  EXPECT_EQ(g_MonitorMgr.PostBonus(c.kind, 4, 250), c.type != 0);
  EXPECT_EQ(Monitor(1)->IsBusy(), c.type != 0);
  if (c.type != 0) {
    EXPECT_EQ(Monitor(1)->GetRequest().nType, c.type);
    EXPECT_EQ(Monitor(1)->GetRequest().nColour, 4);
    EXPECT_EQ(Monitor(1)->GetRequest().nAmount, 250);
  }
}

const BonusKindCase kBonusKinds[] = {
    {"Plain", 0, 0},   {"Touch", 1, 1},   {"Section", 2, 2}, {"Three", 3, 0},
    {"Cargo", 4, 3},   {"Special", 5, 4}, {"Six", 6, 0},
};

INSTANTIATE_TEST_SUITE_P(Kinds, MonitorBonusKindTest, ::testing::ValuesIn(kBonusKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonitorMgrTest, SpecialMessagesNeedATextAndAreCutBetweenCharacters) {
  EXPECT_FALSE(g_MonitorMgr.PostSpecialReminder(nullptr));
  EXPECT_FALSE(g_MonitorMgr.PostSpecialThankYou(nullptr));
  CSpecial special;
  special.m_nDestination = 3;
  EXPECT_FALSE(g_MonitorMgr.PostSpecialReminder(&special)) << "no reminder";
  special.m_Reminders = {""};
  EXPECT_FALSE(g_MonitorMgr.PostSpecialReminder(&special)) << "an empty one";
  EXPECT_FALSE(g_MonitorMgr.PostSpecialThankYou(&special));
  std::string accents;
  // Each character takes two bytes, 300 in all. The cut at 254 keeps 127 whole characters; one
  // byte more would split the 128th.
  for (int i = 0; i < 150; ++i) {
    accents += "\xC3\xA9";
  }
  special.m_Reminders = {accents, "second"};
  ASSERT_TRUE(g_MonitorMgr.PostSpecialReminder(&special));
  const MonitorRequest& shown = Monitor(2)->GetRequest();
  EXPECT_EQ(shown.nType, 6);
  EXPECT_EQ(shown.nDestination, 3);
  EXPECT_EQ(std::string(shown.sText), accents.substr(0, 254));
  special.m_sThankYou = "Thanks";
  // No frame has run since the reminder was posted, so the thank-you takes over its request at
  // once instead of being parked.
  EXPECT_TRUE(g_MonitorMgr.PostSpecialThankYou(&special));
  EXPECT_STREQ(Monitor(2)->GetRequest().sText, "Thanks");
}

TEST_F(MonitorMgrTest, ProfitPostsItsTypeAlone) {
  EXPECT_TRUE(g_MonitorMgr.PostPowerupProfit());
  // The expected request leaves every field but the type at its default, so stray data in another
  // field would show.
  EXPECT_EQ(Monitor(4)->GetRequest(), MonitorRequest{.nType = 10});
}

}  // namespace
