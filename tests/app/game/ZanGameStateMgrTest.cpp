/*
 * Checks the order in which the state manager creates, enters, suspends and deletes states. Each
 * script is a list of operations with the result and the exact calls expected from each; the
 * manager creates recording states through MakeState, and these write to one shared call list.
 * After the last step the current, suspended and previous ids are compared, and a live counter
 * shows that destroying the manager leaves no state behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/game/ZanGameState.h"
#include "app/game/ZanGameStateMgr.h"
#include "support/TestNames.h"

namespace {

// The two ids fail at different points: 99 yields a state whose Init refuses, while 404 yields no
// state at all.
constexpr int32_t kFailingId = 99;
constexpr int32_t kUnknownId = 404;

// The list lives outside the states because it has to show their deletion too.
std::vector<std::string>& Calls() {
  static std::vector<std::string> s_Calls;
  return s_Calls;
}

int& LiveStates() {
  static int s_Live = 0;
  return s_Live;
}

// Records every call as "<id>.<Operation>(<argument>)"; the state of kFailingId refuses Init.
class CRecordingState : public CZanGameState {
public:
  explicit CRecordingState(int32_t id) : m_nMadeAs(id) { ++LiveStates(); }
  ~CRecordingState() override {
    Note("Delete", "");
    --LiveStates();
  }
  bool Init(int32_t id, int32_t a, int32_t b, int32_t c) override {
    // Noted before the refusal, so a failed Init still appears in the list.
    Note("Init", std::to_string(id) + "," + std::to_string(a) + "," + std::to_string(b) + "," +
                     std::to_string(c));
    // For the failing id the base Init is skipped, so that state keeps its uninitialised base
    // values.
    return id != kFailingId && CZanGameState::Init(id, a, b, c);
  }
  void Term() override {
    Note("Term", "");
    CZanGameState::Term();
  }
  bool Enter(int32_t prev) override { return Note("Enter", std::to_string(prev)); }
  bool Exit(int32_t next) override { return Note("Exit", std::to_string(next)); }
  bool Pause(int32_t modal) override { return Note("Pause", std::to_string(modal)); }
  bool Resume(int32_t modal) override { return Note("Resume", std::to_string(modal)); }

private:
  // Returns true so that Enter, Exit, Pause and Resume can record and report success in one
  // expression.
  bool Note(const char* op, const std::string& arg) {
    Calls().push_back(std::to_string(m_nMadeAs) + "." + op + "(" + arg + ")");
    return true;
  }
  // Kept apart from the base id, which Term resets to -1; without it the deletion of state 5 after
  // its Term could not be noted as "5.Delete()".
  int32_t m_nMadeAs;
};

CZanGameState* MakeState(int32_t id, int32_t, int32_t, int32_t) {
  return id == kUnknownId ? nullptr : new CRecordingState(id);
}

enum class Op { Change, Push, Pop, Term };

// One operation with what it must return and the calls it alone must cause. The id is unused for
// Pop and Term.
struct Step {
  Op op;
  int32_t id;
  bool result;
  std::vector<std::string> calls;
};

struct Script {
  const char* name;
  std::vector<Step> steps;
  int32_t currentId;    // -2: no current state
  int32_t suspendedId;  // -2: none
  int32_t prevId;
};

// GoogleTest finds this overload by argument lookup and prints the script's name in place of its
// raw bytes.
void PrintTo(const Script& script, std::ostream* os) { *os << script.name; }

class ZanGameStateMgrTest : public ::testing::TestWithParam<Script> {
protected:
  void SetUp() override {
    Calls().clear();
    LiveStates() = 0;
  }
};

// -2 stands for no state, since -1 is already the id of a state that is not initialised.
int32_t IdOf(const CZanGameState* state) { return state != nullptr ? state->GetId() : -2; }

TEST_P(ZanGameStateMgrTest, CallSequences) {
  const Script& script = GetParam();
  {
    // The inner block destroys the manager before the live states are counted, so states it still
    // holds at the end of a script must be deleted by its destructor.
    CZanGameStateMgr mgr;
    ASSERT_TRUE(mgr.Init(&MakeState));
    for (size_t i = 0; i < script.steps.size(); ++i) {
      const Step& step = script.steps[i];
      SCOPED_TRACE(testing::Message() << "step " << i);
      Calls().clear();
      // Term returns nothing, so a Term step keeps this value and its script expects true.
      bool result = true;
      switch (step.op) {
        case Op::Change:
          result = mgr.ChangeState(step.id, 1, 2, 3);
          break;
        case Op::Push:
          result = mgr.PushState(step.id, 1, 2, 3);
          break;
        case Op::Pop:
          result = mgr.PopState();
          break;
        case Op::Term:
          mgr.Term();
          break;
      }
      EXPECT_EQ(result, step.result);
      EXPECT_EQ(Calls(), step.calls);
    }
    EXPECT_EQ(IdOf(mgr.GetCurrentState()), script.currentId);
    EXPECT_EQ(IdOf(mgr.GetSuspendedState()), script.suspendedId);
    EXPECT_EQ(mgr.GetPrevStateId(), script.prevId);
  }
  EXPECT_EQ(LiveStates(), 0) << "every state deleted once the manager is gone";
}

// A change finishes with the old state before trying the new one, so when 99 fails after 5 the
// current state is gone and the previous id is 5. A push only pauses the old state, so a failed
// push can resume it. A successful pop calls both Resume and Enter on the state below, a failed
// push just Resume. One modal state is the limit: pushing 8 over 9 is refused without any call.
// Term deletes the modal state first and calls no Exit.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ZanGameStateMgrTest,
    ::testing::Values(
        Script{
            "first change", {{Op::Change, 5, true, {"5.Init(5,1,2,3)", "5.Enter(-1)"}}}, 5, -2, -1},
        Script{"change 5 to 7",
               {{Op::Change, 5, true, {"5.Init(5,1,2,3)", "5.Enter(-1)"}},
                {Op::Change,
                 7,
                 true,
                 {"5.Exit(7)", "5.Term()", "5.Delete()", "7.Init(7,1,2,3)", "7.Enter(5)"}}},
               7,
               -2,
               5},
        Script{"push and pop",
               {{Op::Change, 5, true, {"5.Init(5,1,2,3)", "5.Enter(-1)"}},
                {Op::Push, 9, true, {"5.Pause(9)", "9.Init(9,1,2,3)", "9.Enter(-1)"}},
                {Op::Push, 8, false, {}},
                {Op::Pop,
                 0,
                 true,
                 {"9.Exit(5)", "9.Term()", "9.Delete()", "5.Resume(9)", "5.Enter(9)"}},
                {Op::Pop, 0, false, {}}},
               5,
               -2,
               -1},
        Script{"change under a modal state replaces only the modal one",
               {{Op::Change, 5, true, {"5.Init(5,1,2,3)", "5.Enter(-1)"}},
                {Op::Push, 9, true, {"5.Pause(9)", "9.Init(9,1,2,3)", "9.Enter(-1)"}},
                {Op::Change,
                 6,
                 true,
                 {"9.Exit(6)", "9.Term()", "9.Delete()", "6.Init(6,1,2,3)", "6.Enter(9)"}}},
               6,
               5,
               9},
        Script{"term with a modal state open",
               {{Op::Change, 5, true, {"5.Init(5,1,2,3)", "5.Enter(-1)"}},
                {Op::Push, 9, true, {"5.Pause(9)", "9.Init(9,1,2,3)", "9.Enter(-1)"}},
                {Op::Term, 0, true, {"9.Term()", "9.Delete()", "5.Term()", "5.Delete()"}}},
               -2,
               -2,
               -1},
        Script{"refusals change nothing",
               {{Op::Change, -1, false, {}},
                {Op::Change, kUnknownId, false, {}},
                {Op::Push, -1, false, {}},
                {Op::Pop, 0, false, {}}},
               -2,
               -2,
               -1},
        Script{"failed change deletes the failed state",
               {{Op::Change, 5, true, {"5.Init(5,1,2,3)", "5.Enter(-1)"}},
                {Op::Change,
                 kFailingId,
                 false,
                 {"5.Exit(99)", "5.Term()", "5.Delete()", "99.Init(99,1,2,3)", "99.Term()",
                  "99.Delete()"}}},
               -2,
               -2,
               5},
        Script{"failed push deletes the failed state and restores the old one",
               {{Op::Change, 5, true, {"5.Init(5,1,2,3)", "5.Enter(-1)"}},
                {Op::Push,
                 kFailingId,
                 false,
                 {"5.Pause(99)", "99.Init(99,1,2,3)", "99.Term()", "99.Delete()", "5.Resume(99)"}},
                {Op::Push, 9, true, {"5.Pause(9)", "9.Init(9,1,2,3)", "9.Enter(-1)"}}},
               9,
               5,
               -1},
        Script{"failed push over nothing",
               {{Op::Push, kFailingId, false, {"99.Init(99,1,2,3)", "99.Term()", "99.Delete()"}}},
               -2,
               -2,
               -1}),
    ZanNameFromLabel());

// A null callback is accepted by Init without a crash; creation then yields null, and both change
// and push report failure.
TEST(ZanGameStateMgrBase, NoCallbackMeansEveryChangeFails) {
  CZanGameStateMgr mgr;
  mgr.Init(nullptr);
  EXPECT_EQ(mgr.CreateState(1), nullptr);
  EXPECT_FALSE(mgr.ChangeState(1, 0, 0, 0));
  EXPECT_FALSE(mgr.PushState(1, 0, 0, 0));
}

TEST(ZanGameStateBase, InitStoresAndResetClears) {
  CZanGameState state;
  EXPECT_EQ(state.GetId(), -1);
  ASSERT_TRUE(state.Init(4, 5, 6, 7));
  EXPECT_EQ(state.GetC(), 7);
  state.Term();
  // After Term the id is back at -1, the same value as before Init, and the arguments are 0.
  EXPECT_EQ(state.GetId(), -1);
  EXPECT_EQ(state.GetA(), 0);
}

}  // namespace
