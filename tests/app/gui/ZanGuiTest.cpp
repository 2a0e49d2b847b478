/*
 * Drives the control manager with scripted mouse input and checks which control gets each event,
 * how focus and hover move, and who deletes a control. Recording controls append a line to a log
 * shared by the test for each handler call and for their own destruction, so one comparison covers
 * both the calls and their order. The mouse cases are tables of controls, steps and expected
 * lines, played by a single parameterized test. The remaining tests call the manager directly to
 * check removal, refusal, the values filled in on adding, and hit testing.
 */
#include "app/gui/ZanGui.h"

#include <memory>
#include <string>
#include <vector>

#include "app/gui/GuiTestFixture.h"
#include "platform/win32/WinSystem.h"
#include "support/TestNames.h"

namespace {

using Log = std::vector<std::string>;

// A control that writes every call the manager makes into a log.
class RecordingCtrl : public CZanGuiCtrl {
public:
  // The default id is 1, so the controls of a route case share one id and are told apart in the
  // log by name alone.
  RecordingCtrl(const char* name, Log* log, const RECT& rect, uint32_t flags = 0, int32_t id = 1)
      : m_sName(name), m_pLog(log) {
    Create(id, rect, 0, flags);
  }
  // Deletion shows up in the log like any other call, which is how the tests tell whether the
  // manager deleted a control. A control on the stack writes this line too, but only when its
  // scope ends, after the test's last comparison.
  ~RecordingCtrl() override { Note("deleted"); }

  // Unlike the button handlers, this one passes the move on to the base class and returns its
  // answer, so the base behaviour still takes part in the hover cases. The line is written first,
  // which puts "A move 1,1" ahead of "A feedback 1".
  bool OnMouseMove(WPARAM wParam, int32_t x, int32_t y) override {
    Note("move", x, y);
    return CZanGuiCtrl::OnMouseMove(wParam, x, y);
  }
  // The button handlers do not call the base class. They answer true through Note, so a press that
  // reaches an enabled control counts as taken.
  bool OnLButtonDown(WPARAM, int32_t x, int32_t y) override { return Note("down", x, y); }
  bool OnRButtonDown(WPARAM, int32_t x, int32_t y) override { return Note("rdown", x, y); }
  bool OnLButtonUp(WPARAM, int32_t x, int32_t y) override { return Note("up", x, y); }
  void OnFocus(bool gained) override { Note(gained ? "focus+" : "focus-"); }
  bool Feedback(int32_t kind) override { return Note("feedback " + std::to_string(kind)); }
  bool Update() override { return m_bUpdateAnswer; }

  // Returns true so that an override can log and report the event as handled in a single
  // statement.
  bool Note(const std::string& what) {
    m_pLog->push_back(m_sName + " " + what);
    return true;
  }
  bool Note(const std::string& what, int32_t x, int32_t y) {
    return Note(what + " " + std::to_string(x) + "," + std::to_string(y));
  }

  std::string m_sName;
  // Not owned. The destructor still writes through it, so the log has to outlive the control.
  Log* m_pLog;
  bool m_bUpdateAnswer = true;
};

// The controls' log lives as long as the manager that may still delete them.
class GuiMgrTest : public GuiTest {
protected:
  Log log;
};

// Plain data instead of a control, because the manager deletes the controls it is given and each
// run therefore has to build its own. The order in the list is the order of adding, which decides
// who is hit where rectangles overlap.
struct CtrlSpec {
  const char* name;
  RECT rect;
  uint32_t flags;
};

// Hovered and Focused are probes: they write the manager's current state into the log between the
// mouse events. Along with Update, they add no letter to the results.
enum class Op { Move, Down, RDown, Up, Update, Hovered, Focused };

struct Step {
  Op op;
  int32_t x = 0;
  int32_t y = 0;
};

struct RouteCase {
  const char* name;
  std::vector<CtrlSpec> ctrls;
  std::vector<Step> steps;
  // One letter per mouse step: T for a taken event, F for one left to the caller.
  std::string results;
  // The expected lines, from controls and probes together, in exact order. Coordinates are
  // relative to the control: a press at 12,13 on a control whose corner is at 10,10 reads "down
  // 2,3".
  Log log;
  int32_t offsetX = 0;
  int32_t offsetY = 0;
};

constexpr uint32_t kHover = CZanGuiCtrl::kHoverCapable;

// In the last case the offset is 100,50 and the control's corner is at 10,10. The press at 115,65
// becomes 15,15 once the offset is off, which hits, and then 5,5 relative to the control. The
// release at 15,15 becomes -85,-35, misses the control and so drops the focus.
const RouteCase kRouteCases[] = {
    {"overlapping controls: the first added takes the click",
     {{"A", {0, 0, 20, 20}, 0}, {"B", {10, 10, 30, 30}, 0}},
     {{Op::Down, 15, 15}, {Op::Up, 15, 15}},
     "TT",
     {"A focus+", "A down 15,15", "A up 15,15"}},
    {"press, move off and release elsewhere: no release, the focus ends",
     {{"A", {10, 10, 20, 20}, 0}},
     {{Op::Down, 12, 13}, {Op::Move, 50, 50}, {Op::Up, 50, 50}, {Op::Focused}},
     "TFF",
     {"A focus+", "A down 2,3", "A focus-", "focused none"}},
    {"release over another control drops the focus",
     {{"A", {0, 0, 9, 9}, 0}, {"B", {10, 0, 19, 9}, 0}},
     {{Op::Down, 5, 5}, {Op::Up, 15, 5}},
     "TF",
     {"A focus+", "A down 5,5", "A focus-"}},
    {"a press anywhere drops the old focus first",
     {{"A", {0, 0, 9, 9}, 0}},
     {{Op::Down, 5, 5}, {Op::Up, 5, 5}, {Op::Down, 50, 50}, {Op::Focused}},
     "TTF",
     {"A focus+", "A down 5,5", "A up 5,5", "A focus-", "focused none"}},
    {"the right button presses through its own operation",
     {{"A", {0, 0, 9, 9}, 0}},
     {{Op::RDown, 4, 4}},
     "T",
     {"A focus+", "A rdown 4,4"}},
    {"a disabled control swallows clicks and moves without seeing them",
     {{"A", {0, 0, 20, 20}, CZanGuiCtrl::kDisabled | kHover}},
     {{Op::Down, 5, 5}, {Op::Up, 5, 5}, {Op::Move, 5, 5}, {Op::Focused}},
     "TFT",
     {"focused none"}},
    {"the input shield swallows input and leaves the hover alone",
     {{"S", {0, 0, 9, 9}, CZanGuiCtrl::kInputShield}, {"A", {0, 0, 30, 30}, kHover}},
     {{Op::Move, 20, 20}, {Op::Move, 5, 5}, {Op::Hovered}, {Op::Down, 5, 5}, {Op::Focused}},
     "TTT",
     {"A move 20,20", "A feedback 1", "hovered A", "focused none"}},
    {"hover feedback only when the hover begins",
     {{"A", {0, 0, 9, 9}, kHover}},
     {{Op::Move, 1, 1}, {Op::Move, 2, 2}, {Op::Move, 40, 40}, {Op::Hovered}, {Op::Move, 3, 3}},
     "TTFT",
     {"A move 1,1", "A feedback 1", "A move 2,2", "hovered none", "A move 3,3", "A feedback 1"}},
    {"a control that is not hover-capable never becomes hovered",
     {{"A", {0, 0, 9, 9}, 0}},
     {{Op::Move, 1, 1}, {Op::Hovered}},
     "T",
     {"A move 1,1", "hovered none"}},
    {"a click ends the hover unless the highlight flag keeps it",
     {{"A", {0, 0, 9, 9}, kHover}, {"H", {10, 0, 19, 9}, kHover | CZanGuiCtrl::kHoverHighlight}},
     {{Op::Move, 1, 1},
      {Op::Down, 1, 1},
      {Op::Up, 1, 1},
      {Op::Hovered},
      {Op::Move, 11, 1},
      {Op::Down, 11, 1},
      {Op::Up, 11, 1},
      {Op::Hovered}},
     "TTTTTT",
     {"A move 1,1", "A feedback 1", "A focus+", "A down 1,1", "A up 1,1", "hovered none",
      "H move 1,1", "H feedback 1", "A focus-", "H focus+", "H down 1,1", "H up 1,1",
      "hovered H"}},
    {"offsets come off before hit testing and rectangles after",
     {{"A", {10, 10, 30, 30}, 0}},
     {{Op::Down, 115, 65}, {Op::Up, 15, 15}},
     "TF",
     {"A focus+", "A down 5,5", "A focus-"},
     100,
     50},
};

class GuiRouteTest : public GuiMgrTest, public ::testing::WithParamInterface<RouteCase> {};

// The cast holds only because every control these tests hand to the manager is a RecordingCtrl.
std::string Name(const CZanGuiCtrl* ctrl) {
  return ctrl != nullptr ? static_cast<const RecordingCtrl*>(ctrl)->m_sName : "none";
}

TEST_P(GuiRouteTest, RoutesTheScriptedMouse) {
  const RouteCase& c = GetParam();
  for (const CtrlSpec& spec : c.ctrls) {
    ASSERT_TRUE(m_Gui.AddCtrl(new RecordingCtrl(spec.name, &log, spec.rect, spec.flags)));
  }
  m_Gui.m_nOffsetX = c.offsetX;
  m_Gui.m_nOffsetY = c.offsetY;
  std::string results;
  // Mouse steps fall out of the switch and add a letter below. The other operations use continue
  // to skip that line, so the results string holds one letter per mouse event.
  for (const Step& step : c.steps) {
    bool taken = false;
    switch (step.op) {
      case Op::Move:
        taken = m_Gui.OnMouseMove(0, step.x, step.y);
        break;
      case Op::Down:
        taken = m_Gui.OnLButtonDown(0, step.x, step.y);
        break;
      case Op::RDown:
        taken = m_Gui.OnRButtonDown(0, step.x, step.y);
        break;
      case Op::Up:
        taken = m_Gui.OnLButtonUp(0, step.x, step.y);
        break;
      case Op::Update:
        m_Gui.Update();
        continue;
      case Op::Hovered:
        log.push_back("hovered " + Name(m_Gui.m_pHovered));
        continue;
      case Op::Focused:
        log.push_back("focused " + Name(m_Gui.m_pFocused));
        continue;
    }
    results += taken ? 'T' : 'F';
  }
  EXPECT_EQ(results, c.results);
  EXPECT_EQ(log, c.log);
  // The focus is kept in two places, the manager's pointer and a flag on each control. After any
  // script, the flag must be set on the focused control and on no other.
  for (int32_t i = 0; i < m_Gui.GetCount(); ++i) {
    const CZanGuiCtrl* ctrl = m_Gui.GetAt(i);
    EXPECT_EQ(ctrl->Has(CZanGuiCtrl::kFocused), ctrl == m_Gui.m_pFocused) << Name(ctrl);
  }
  // Clearing comes after the comparison because it deletes the controls, and each deletion would
  // add a line that the expected log does not contain.
  m_Gui.Clear();
}

INSTANTIATE_TEST_SUITE_P(Cases, GuiRouteTest, ::testing::ValuesIn(kRouteCases),
                         ZanNameFromLabel{});

struct SwapCase {
  const char* name;
  bool swapped;
  // A virtual key code, or 0 for no button held. The code names the physical button, so with
  // swapped buttons it is VK_RBUTTON that keeps the focus alive.
  int heldButton;
  bool focusSurvives;
};

const SwapCase kSwapCases[] = {
    {"left primary, nothing held", false, 0, false},
    {"left primary, left held", false, VK_LBUTTON, true},
    {"swapped, left held", true, VK_LBUTTON, false},
    {"swapped, right held", true, VK_RBUTTON, true},
};

class GuiButtonUpTest : public GuiMgrTest, public ::testing::WithParamInterface<SwapCase> {};

// A click leaves the focus in place, and updates then count how long the primary button has been
// up. The fourth such update ends the focus. A held primary button keeps the count at 0, while
// holding the other button makes no difference.
TEST_P(GuiButtonUpTest, TheFocusEndsOnTheFourthUpdateWithThePrimaryButtonUp) {
  const SwapCase& c = GetParam();
  SetSystemMetricOverride(SM_SWAPBUTTON, c.swapped ? 1 : 0);
  ASSERT_TRUE(m_Gui.Init());
  EXPECT_EQ(CZanGui::GetPrimaryButton(), c.swapped ? VK_RBUTTON : VK_LBUTTON);
  ASSERT_TRUE(m_Gui.AddCtrl(new RecordingCtrl("A", &log, Rect(0, 0, 9, 9))));
  ASSERT_TRUE(m_Gui.OnLButtonDown(0, 3, 3));
  ASSERT_TRUE(m_Gui.OnLButtonUp(0, 3, 3));
  ASSERT_NE(m_Gui.m_pFocused, nullptr) << "the focus survives the click itself";
  if (c.heldButton != 0) {
    m_Buttons.m_Down.insert(c.heldButton);
  }
  for (int i = 0; i < 3; ++i) {
    m_Gui.Update();
  }
  EXPECT_NE(m_Gui.m_pFocused, nullptr) << "three updates are not enough";
  m_Gui.Update();
  EXPECT_EQ(m_Gui.m_pFocused == nullptr, !c.focusSurvives);
  // If the focus survives, no call has reached the control since the click, so the release is
  // still the last line.
  EXPECT_EQ(log.back(), c.focusSurvives ? "A up 3,3" : "A focus-");
  EXPECT_EQ(CZanGui::GetButtonUpCount(), c.focusSurvives ? 0 : 4);
  m_Gui.Clear();
}

INSTANTIATE_TEST_SUITE_P(Buttons, GuiButtonUpTest, ::testing::ValuesIn(kSwapCases),
                         ZanNameFromLabel{});

// Update returns how many controls answered true, counting those it then removes, and deletes at
// most 31 flagged controls in one call. With 40 flagged and one plain control, the first call
// returns 41 and leaves 10, and the second returns 10 and leaves only the plain one.
TEST_F(GuiMgrTest, FlaggedControlsLeaveThirtyOneAtATime) {
  for (int i = 0; i < 40; ++i) {
    m_Gui.AddCtrl(new RecordingCtrl("R", &log, Rect(0, 0, 1, 1), CZanGuiCtrl::kRemove, i));
  }
  ASSERT_TRUE(m_Gui.AddCtrl(new RecordingCtrl("K", &log, Rect(0, 0, 1, 1), 0, 99)));
  EXPECT_EQ(m_Gui.Update(), 41);
  EXPECT_EQ(m_Gui.GetCount(), 10);
  // These controls get no mouse or focus calls here, so each line stands for one deletion.
  EXPECT_EQ(log.size(), 31u);
  EXPECT_EQ(m_Gui.GetAt(0)->m_nId, 31) << "the first ones found go first";
  EXPECT_EQ(m_Gui.Update(), 10);
  EXPECT_EQ(m_Gui.GetCount(), 1);
  EXPECT_EQ(m_Gui.GetAt(0)->m_nId, 99);
  EXPECT_EQ(m_Gui.GetAt(1), nullptr);
  EXPECT_EQ(log.size(), 40u);
}

TEST_F(GuiMgrTest, UpdateCountsTheControlsThatAnswerTrue) {
  auto* quiet = new RecordingCtrl("Q", &log, Rect(0, 0, 1, 1));
  quiet->m_bUpdateAnswer = false;
  m_Gui.AddCtrl(quiet);
  m_Gui.AddCtrl(new RecordingCtrl("A", &log, Rect(0, 0, 1, 1)));
  EXPECT_EQ(m_Gui.Update(), 1);
}

// Null, an id of -1 and a full table are each refused. A refused control must not be marked as
// owned: these two live on the stack, and a manager that took them as its own would delete them.
TEST_F(GuiMgrTest, RefusedControlsStayTheCallers) {
  EXPECT_FALSE(m_Gui.AddCtrl(nullptr));
  RecordingCtrl unset("U", &log, Rect(0, 0, 1, 1), 0, -1);
  EXPECT_FALSE(m_Gui.AddCtrl(&unset));
  EXPECT_FALSE(unset.Has(CZanGuiCtrl::kOwned));
  for (int i = 0; i < CZanGui::kMaxCtrls; ++i) {
    ASSERT_TRUE(m_Gui.AddCtrl(new RecordingCtrl("C", &log, Rect(0, 0, 1, 1), 0, i)));
  }
  RecordingCtrl extra("X", &log, Rect(0, 0, 1, 1), 0, 500);
  EXPECT_FALSE(m_Gui.AddCtrl(&extra));
  EXPECT_FALSE(extra.Has(CZanGuiCtrl::kOwned));
  EXPECT_EQ(m_Gui.GetCount(), CZanGui::kMaxCtrls);
  m_Gui.Clear();
  // One deletion line for each accepted control. The two refused ones are still in scope and have
  // written nothing.
  EXPECT_EQ(log.size(), static_cast<size_t>(CZanGui::kMaxCtrls));
  EXPECT_EQ(m_Gui.GetCount(), 0);
}

// Adding fills in the window and the manager only where the control has none yet. The second
// control brings its own of both and keeps them, and it can still be found by id in the manager
// that holds it.
TEST_F(GuiMgrTest, AddedControlsGetTheWindowTheManagerAndOwnership) {
  auto* plain = new RecordingCtrl("A", &log, Rect(0, 0, 1, 1));
  CZanGui other;
  auto* aimed = new RecordingCtrl("B", &log, Rect(0, 0, 1, 1), 0, 2);
  const HWND elsewhere = CreateWindowExA(0, "KelTest", "Other", WS_POPUP, 0, 0, 8, 8, nullptr,
                                         nullptr, nullptr, nullptr);
  aimed->SetTargetWindow(elsewhere);
  aimed->m_pOwner = &other;
  ASSERT_TRUE(m_Gui.AddCtrl(plain));
  ASSERT_TRUE(m_Gui.AddCtrl(aimed));
  EXPECT_EQ(plain->m_hTarget, m_hWnd);
  EXPECT_EQ(plain->m_pOwner, &m_Gui);
  EXPECT_TRUE(plain->Has(CZanGuiCtrl::kOwned));
  EXPECT_EQ(aimed->m_hTarget, elsewhere);
  EXPECT_EQ(aimed->m_pOwner, &other);
  EXPECT_EQ(m_Gui.FindCtrl(2), aimed);
  EXPECT_EQ(m_Gui.FindCtrl(3), nullptr);
}

TEST_F(GuiMgrTest, RemovalForgetsFocusAndHoverSilentlyAndDeletesOnlyOwnedControls) {
  auto* owned = new RecordingCtrl("A", &log, Rect(0, 0, 9, 9), kHover);
  RecordingCtrl kept("K", &log, Rect(20, 0, 29, 9), 0, 2);
  m_Gui.AddCtrl(owned);
  m_Gui.AddCtrl(&kept);
  // Adding has set the flag, so it must come off again before any removal. Otherwise the manager
  // would delete an object that lives on the stack.
  kept.m_dwFlags &= ~CZanGuiCtrl::kOwned;
  m_Gui.OnMouseMove(0, 1, 1);
  m_Gui.OnLButtonDown(0, 1, 1);
  ASSERT_EQ(m_Gui.m_pFocused, owned);
  ASSERT_EQ(m_Gui.m_pHovered, owned);
  // Drops the lines of the move and the press, so that what follows shows only what the removal
  // itself causes.
  log.clear();
  EXPECT_TRUE(m_Gui.RemoveCtrl(owned));
  EXPECT_EQ(log, (Log{"A deleted"})) << "no OnFocus on the way out";
  EXPECT_EQ(m_Gui.m_pFocused, nullptr);
  EXPECT_EQ(m_Gui.m_pHovered, nullptr);
  EXPECT_EQ(m_Gui.GetAt(0), &kept);
  RecordingCtrl stranger("S", &log, Rect(0, 0, 1, 1), 0, 3);
  EXPECT_FALSE(m_Gui.RemoveCtrl(&stranger));
  EXPECT_FALSE(m_Gui.RemoveCtrl(nullptr));
  EXPECT_TRUE(m_Gui.RemoveCtrl(&kept));
  EXPECT_FALSE(m_Gui.RemoveCtrl(&kept)) << "no longer held";
  EXPECT_EQ(log, (Log{"A deleted"}));
}

// The mouse handlers subtract the offset before they look for a control, but HitTest does not.
// With an offset of 100, the point 15,15 still hits the rectangle starting at 10,10, and 115,15
// misses it.
TEST_F(GuiMgrTest, HitTestUsesThePointAsGivenAndClearZeroesTheOffsets) {
  auto* ctrl = new RecordingCtrl("A", &log, Rect(10, 10, 30, 30));
  m_Gui.AddCtrl(ctrl);
  m_Gui.m_nOffsetX = 100;
  EXPECT_EQ(m_Gui.HitTest(15, 15), ctrl);
  EXPECT_EQ(m_Gui.HitTest(115, 15), nullptr);
  m_Gui.Clear();
  EXPECT_EQ(m_Gui.m_nOffsetX, 0);
  EXPECT_EQ(m_Gui.m_hTarget, nullptr);
  EXPECT_EQ(log, (Log{"A deleted"}));
}

}  // namespace
