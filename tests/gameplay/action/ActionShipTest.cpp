/*
 * Checks that the queued departure and failure actions fly the active ship and post command 40035
 * with the next sub-state once the flight ends, or in the same Update when no flight can run. A
 * test calls Execute, then reads the posts through Switches, which empties the message queue, so a
 * post is seen only once.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gameplay/action/ActionMgr.h"
#include "gameplay/manager/ShipMgrFixture.h"
#include "support/TestNames.h"

namespace {

struct FlightCase {
  const char* name;
  int32_t type;
  int32_t flight;
  int32_t subState;
};

// The active ship's departure and fail drift, each ending in the sub-state switch.
class ActionShipTest : public ShipMgrTest, public ::testing::WithParamInterface<FlightCase> {
protected:
  void SetUp() override {
    ShipMgrTest::SetUp();
    g_ActionMgr.Clear();
    Open(StandardShipTypes(1));
    m_pShip = g_ShipMgr.CreateShipInst("SHUTTLE", 522.0f, 364.0f);
    ASSERT_NE(m_pShip, nullptr);
    // The test's own reference keeps m_pShip usable after a test releases the active ship;
    // TearDown gives it back.
    m_pShip->AddRef();
    g_ShipMgr.SetActiveShipInst(m_pShip);
    Switches();
  }

  void TearDown() override {
    g_ActionMgr.Clear();
    g_ShipMgr.ReleaseActiveShipInst();
    m_pShip->Release();
    ShipMgrTest::TearDown();
  }

  void Execute() {
    // A delay of zero is due in the very next Update, so the action runs without a frame passing.
    g_ActionMgr.Add(GetParam().type, 0, 0, 0);
    g_ActionMgr.Update();
  }

  // The 40035 posts since the last call, by parameter.
  static std::vector<LPARAM> Switches() {
    std::vector<LPARAM> params;
    MSG msg{};
    // The filter takes every WM_COMMAND off the queue, also those with another id, which are
    // dropped.
    while (PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      if (msg.wParam == 40035) {
        params.push_back(msg.lParam);
      }
    }
    return params;
  }

  CShipInst* m_pShip = nullptr;
};

TEST_P(ActionShipTest, FliesTheActiveShipAndSwitchesWhenItEnds) {
  Execute();
  EXPECT_EQ(m_pShip->m_Sequencer.m_nType, GetParam().flight);
  EXPECT_TRUE(Switches().empty()) << "not before the flight ends";
  int32_t frames = 0;
  std::vector<LPARAM> posted;
  // The cap ends the wait if the post never comes; the checks below then fail.
  while (posted.empty() && frames < 1000) {
    Frame();
    ++frames;
    posted = Switches();
  }
  EXPECT_EQ(posted, std::vector<LPARAM>{GetParam().subState});
  EXPECT_LT(frames, 1000);
}

TEST_P(ActionShipTest, SwitchesAtOnceWithoutAnActiveShip) {
  g_ShipMgr.ReleaseActiveShipInst();
  Execute();
  EXPECT_EQ(Switches(), std::vector<LPARAM>{GetParam().subState});
}

TEST_P(ActionShipTest, SwitchesAtOnceWhenTheFlightCannotStart) {
  // A sequencer that no longer finds its ship refuses to start.
  m_pShip->m_Sequencer.m_nShipId = -5;
  Execute();
  EXPECT_EQ(Switches(), std::vector<LPARAM>{GetParam().subState});
}

INSTANTIATE_TEST_SUITE_P(Flights, ActionShipTest,
                         ::testing::Values(FlightCase{"depart", CActionMgr::kShipDepart,
                                                      CShipSequencer::kDepart, 8},
                                           FlightCase{"fail", CActionMgr::kShipFail,
                                                      CShipSequencer::kFail, 13}),
                         ZanNameFromLabel{});

}  // namespace
