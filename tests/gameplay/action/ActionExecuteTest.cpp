/*
 * Checks what each queued action type does when it runs. Most tests fill a record in the manager's
 * table and call Execute on it directly, which leaves the queue's timing out; the last two go
 * through Add and a Frame. Effects land in recording links, cues, posted messages and the player,
 * and the tests compare those recordings with the expected lines. Running a record must also free
 * it, even when its action has no effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiCtrl.h"
#include "gameplay/action/ActionFixture.h"
#include "support/TestNames.h"

namespace {

using Lines = std::vector<std::string>;

// The effects must be listed in the order in which Effects gathers them; an empty list means the
// action leaves no trace.
struct ExecuteCase {
  const char* name;
  int32_t type;
  int32_t param1;
  int32_t param2;
  Lines effects;
};

// ActionTest already brings in the gtest base class, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class ActionExecuteTest : public ActionTest, public ::testing::WithParamInterface<ExecuteCase> {
protected:
  // Tokens and streak start above zero so that a reset or a loss can be seen. Effects compares
  // against these same two numbers, so they must change together.
  void SetUp() override {
    ActionTest::SetUp();
    g_Player.AddTokens(100);
    g_Player.SetTouchStreak(4);
  }

  // Everything the action did, as lines: the links' calls, the cues, the posts and the player.
  Lines Effects() {
    // Lines are grouped by where they were recorded, not by when they happened, so this does not
    // check the order between, say, a cue and a post.
    Lines lines = m_Links.layoutCalls;
    lines.insert(lines.end(), m_Links.actionCalls.begin(), m_Links.actionCalls.end());
    const Lines cues = m_Cues.Lines();
    lines.insert(lines.end(), cues.begin(), cues.end());
    const Lines posts = Posts();
    lines.insert(lines.end(), posts.begin(), posts.end());
    // Several thank-yous still give one line.
    if (!m_Links.thankYous.empty()) {
      lines.emplace_back("thank you");
    }
    if (g_Player.GetTokens() != 100) {
      lines.push_back("tokens " + std::to_string(g_Player.GetTokens()));
    }
    if (g_Player.GetTouchStreak() != 4) {
      lines.push_back("streak " + std::to_string(g_Player.GetTouchStreak()));
    }
    // The shipping total comes first and the score second; either one being nonzero prints both.
    if (g_Player.GetScore() != 0 || g_Player.GetShippingTotal() != 0) {
      lines.push_back("points " + std::to_string(g_Player.GetShippingTotal()) + " " +
                      std::to_string(g_Player.GetScore()));
    }
    return lines;
  }

  // A record with every field set, run by the table's Execute.
  void Run(int32_t type, int32_t param1, int32_t param2) {
    QueuedAction& record = g_ActionMgr.Slot(7);
    // The last three fields are nonzero so that the checks below prove they were cleared, not that
    // they were zero from the start.
    record = {type, param1, param2, 5, 9, 11};
    g_ActionMgr.Execute(record);
    // Type 0 marks a free record, and freeing wipes the other fields too.
    EXPECT_EQ(record.nType, 0);
    EXPECT_EQ(record.nParam1, 0);
    EXPECT_EQ(record.nParam2, 0);
    EXPECT_EQ(record.nReserved, 0);
    EXPECT_EQ(record.dwFireAt, 0u);
    EXPECT_EQ(record.dwDelay, 0u);
  }
};

TEST_P(ActionExecuteTest, RunsItsEffectAndFreesTheRecord) {
  Run(GetParam().type, GetParam().param1, GetParam().param2);
  EXPECT_EQ(Effects(), GetParam().effects);
}

// Tokens start at 100, so adding 25 gives 125, while -500 stops at 0 instead of going negative.
// Bump counts rows from 1 and passes them on from 0: 3 becomes "bump 2", and row 0 does nothing.
// Type 1 posts its command with 0 and ignores the second parameter, where type 25 passes the 7
// along. Types 23, 26 and -3 have no effect, yet their records must still be freed.
INSTANTIATE_TEST_SUITE_P(
    Types, ActionExecuteTest,
    ::testing::Values(
        ExecuteCase{"0 free", 0, 1, 2, {}},
        ExecuteCase{"1 command", 1, 40100, 7, {"post 40100 0"}},
        ExecuteCase{"2 sound", 2, 9, 0, {"GAME_FANFARE_GAMEOVER"}},
        ExecuteCase{"3 blink without the control", 3, 77, 1000, {}},
        ExecuteCase{"4 toggle", 4, 3, 0, {"toggle 3"}},
        ExecuteCase{"5 show", 5, 12, 0, {"show 12"}},
        ExecuteCase{"6 hide", 6, 2, 0, {"hide 2"}},
        ExecuteCase{"7 open doors", 7, 0, 0, {"open doors"}},
        ExecuteCase{"8 close doors", 8, 0, 0, {"close doors"}},
        ExecuteCase{"9 dock", 9, 0, 0, {"dock"}},
        ExecuteCase{"10 depart without a ship", 10, 0, 0, {"post 40035 8"}},
        ExecuteCase{"11 darken on", 11, 0, 0, {"darken on"}},
        ExecuteCase{"12 darken off", 12, 0, 0, {"darken off"}},
        ExecuteCase{"13 tokens", 13, 25, 0, {"tokens 125"}},
        ExecuteCase{"13 tokens below zero", 13, -500, 0, {"tokens 0"}},
        ExecuteCase{"14 fail without a ship", 14, 0, 0, {"post 40035 13"}},
        ExecuteCase{"15 music", 15, 0, 0, {"music 6000"}},
        ExecuteCase{"16 tween ambient", 16, 0, 0, {"tween ambient"}},
        ExecuteCase{"17 thank you", 17, 0, 0, {"thank you"}},
        ExecuteCase{"18 streak reset", 18, 0, 0, {"streak 0"}},
        ExecuteCase{"19 touch bonus", 19, 6, 0, {"GAME_PIECES_TOUCHBONUS pitch 30"}},
        ExecuteCase{"20 points", 20, 1500, 0, {"points 1500 1500"}},
        ExecuteCase{"21 pause", 21, 0, 0, {"pause"}},
        ExecuteCase{"22 bump", 22, 3, 0, {"bump 2"}},
        ExecuteCase{"22 row 0", 22, 0, 0, {}},
        ExecuteCase{"23 unknown", 23, 1, 1, {}},
        ExecuteCase{"24 sign", 24, 12, 300, {"sign 12 0"}},
        ExecuteCase{"25 command with parameter", 25, 40200, 7, {"post 40200 7"}},
        ExecuteCase{"26 unknown", 26, 1, 1, {}},
        ExecuteCase{"negative unknown", -3, 1, 1, {}}),
    ZanNameFromLabel{});

// A null cue means that the index must stay silent.
struct SoundCase {
  const char* name;
  int32_t index;
  const char* cue;
};

class ActionSoundTest : public ActionTest, public ::testing::WithParamInterface<SoundCase> {};

// Read as unsigned, -1 becomes 4294967295, far above the last index with a cue, so one upper bound
// also rejects negative values.
TEST_P(ActionSoundTest, PlaysItsCueByUnsignedIndex) {
  QueuedAction& record = g_ActionMgr.Slot(0);
  record = {CActionMgr::kSound, GetParam().index, 0, 0, 0, 0};
  g_ActionMgr.Execute(record);
  const Lines expected = GetParam().cue != nullptr ? Lines{GetParam().cue} : Lines{};
  EXPECT_EQ(m_Cues.Names(), expected);
  EXPECT_EQ(record.nType, 0);
}

// Indexes 6 to 11 have cues; 5 and 12 pin the silent neighbours on both sides.
INSTANTIATE_TEST_SUITE_P(
    Indexes, ActionSoundTest,
    ::testing::Values(SoundCase{"0", 0, nullptr}, SoundCase{"1", 1, nullptr},
                      SoundCase{"2", 2, nullptr}, SoundCase{"3", 3, nullptr},
                      SoundCase{"4", 4, nullptr}, SoundCase{"5", 5, nullptr},
                      SoundCase{"6", 6, "GAME_PIECES_COMPARTMENTBONUS"},
                      SoundCase{"7", 7, "GAME_PIECES_CARGOBONUS"},
                      SoundCase{"8", 8, "GAME_PIECES_SPECIALBONUS"},
                      SoundCase{"9", 9, "GAME_FANFARE_GAMEOVER"},
                      SoundCase{"10", 10, "GAME_SHIPS_DEPART"},
                      SoundCase{"11", 11, "GAME_TIPS_LEAVE"}, SoundCase{"12", 12, nullptr},
                      SoundCase{"minus 1", -1, nullptr}),
    [](const auto& info) { return "Index" + ZanTestName(info.param.name); });

// The actions on the play state wait for one to be registered; the pause also for play.
struct GateCase {
  const char* name;
  int32_t type;
  int32_t param1;
};

class ActionGateTest : public ActionTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ActionGateTest, DoesNothingWithoutAPlayState) {
  m_Links.bPlayState = false;
  QueuedAction& record = g_ActionMgr.Slot(0);
  // The second parameter is nonzero so that the blink case carries a duration and is not idle
  // merely for lack of one.
  record = {GetParam().type, GetParam().param1, 1000, 0, 0, 0};
  g_ActionMgr.Execute(record);
  EXPECT_TRUE(m_Links.actionCalls.empty());
  EXPECT_TRUE(Posts().empty());
  // The record is freed all the same: an action that finds no play state is dropped, not kept for
  // a later frame.
  EXPECT_EQ(record.nType, 0);
}

INSTANTIATE_TEST_SUITE_P(Types, ActionGateTest,
                         ::testing::Values(GateCase{"3 blink", 3, 5}, GateCase{"9 dock", 9, 0},
                                           GateCase{"15 music", 15, 0},
                                           GateCase{"16 tween ambient", 16, 0},
                                           GateCase{"21 pause", 21, 0},
                                           GateCase{"24 sign", 24, 9}),
                         ZanNameFromLabel{});

TEST_F(ActionTest, ThePauseScreenGoesUpOnlyInPlay) {
  // A play state is registered here, so it is the sub-state that holds the pause screen back.
  g_PlaySubState = 5;
  // With a delay of 0 the action is due in the very next Frame.
  g_ActionMgr.Add(CActionMgr::kPauseScreen, 0, 0, 0);
  Frame();
  EXPECT_TRUE(m_Links.actionCalls.empty());
}

TEST_F(ActionTest, BlinkStartsOnThePlayScreensControl) {
  CZanGui gui;
  auto* owned = new CZanGuiCtrl;
  ASSERT_TRUE(owned->Create(5, RECT{0, 0, 10, 10}, 0, 0));
  // The container owns what it takes.
  ASSERT_TRUE(gui.AddCtrl(owned));
  // The container now owns the control, so this reference is good only as long as gui lives.
  const CZanGuiCtrl& control = *owned;
  m_Links.pGui = &gui;
  // The first parameter matches the id given to Create, and the second is the blink's length.
  g_ActionMgr.Add(CActionMgr::kBlinkControl, 5, 2000, 0);
  Frame();
  // Nothing has counted down yet: the whole 2000 remains, and the first phase starts with a full
  // period of 333.
  EXPECT_EQ(control.m_nBlinkTimeLeft, 2000u);
  EXPECT_EQ(control.m_nBlinkPeriod, 333u);
  EXPECT_EQ(control.m_nBlinkPhaseLeft, 333u);
}

}  // namespace
