/*
 * Checks the arithmetic and the mouse behaviour of the basic controls: interpolation, centring,
 * moving, blinking, push buttons and two-state switches. The plain controls are called directly,
 * while most button tests and the switch tests go through the manager, which passes presses and
 * releases to the control. The resulting commands are read from the message queue with
 * TakeCommands, which also empties it, so each check sees what was posted since the last one.
 */
#include "app/gui/ZanGuiCtrl.h"

#include <climits>
#include <vector>

#include "app/gui/GuiTestFixture.h"
#include "app/gui/ZanGuiButtonCtrl.h"
#include "app/gui/ZanGuiRadioCtrl.h"
#include "app/gui/ZanInterpolate.h"
#include "support/TestNames.h"

namespace {

struct InterpolateCase {
  const char* name;
  int32_t now, t0, from, t1, to;
  int32_t expected;
};

// The share of the distance is truncated toward zero and then added to the start: half of 255
// gives 127 going up, and 255 - 127 = 128 going down. The long spans multiply 500000 by 100000,
// which is beyond 32 bits. In the last row the product is (2^31 + 1) * (2^32 - 1), just over the
// largest signed 64-bit value, so a plain signed 64-bit product would overflow.
const InterpolateCase kInterpolateCases[] = {
    {"half way up truncates", 150, 100, 0, 200, 255, 127},
    {"before the start", 50, 100, 0, 200, 255, 0},
    {"after the end", 250, 100, 0, 200, 255, 255},
    {"half way down truncates toward the start", 150, 100, 255, 200, 0, 128},
    {"at the start", 100, 100, 7, 200, 9, 7},
    {"at the end", 200, 100, 7, 200, 9, 9},
    {"long span over large values", 500000, 0, 0, 1000000, 100000, 50000},
    {"long span over large values going down", 250000, 0, 100000, 1000000, 0, 75000},
    {"the whole 32-bit range", 1, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1},
};

class InterpolateTest : public ::testing::TestWithParam<InterpolateCase> {};

TEST_P(InterpolateTest, GivesTheShareOfTheWayGone) {
  const InterpolateCase& c = GetParam();
  EXPECT_EQ(Zan_InterpolateOverTime(c.now, c.t0, c.from, c.t1, c.to), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, InterpolateTest, ::testing::ValuesIn(kInterpolateCases),
                         ZanNameFromLabel{});

struct CentreCase {
  const char* name;
  RECT rect;
  int32_t x, y;
};

// The centre is the left or top edge plus half the span, not half the sum of the edges. For -9 to
// 0 that is -9 + 4 = -5, where the sum would give -4; for 10 to 3 it is 10 - 3 = 7, where the sum
// would give 6.
const CentreCase kCentreCases[] = {
    {"even span", {0, 0, 10, 20}, 5, 10},
    {"odd span truncates", {0, 0, 9, 9}, 4, 4},
    {"negative place", {-9, -9, 0, 0}, -5, -5},
    {"inverted rectangle truncates toward zero", {10, 10, 3, 3}, 7, 7},
};

class CtrlCentreTest : public ::testing::TestWithParam<CentreCase> {};

TEST_P(CtrlCentreTest, CreateCentresByTruncatingDivision) {
  const CentreCase& c = GetParam();
  CZanGuiCtrl ctrl;
  ASSERT_TRUE(ctrl.Create(4, c.rect, 0, 0));
  EXPECT_EQ(ctrl.m_nCentreX, c.x);
  EXPECT_EQ(ctrl.m_nCentreY, c.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, CtrlCentreTest, ::testing::ValuesIn(kCentreCases),
                         ZanNameFromLabel{});

TEST(CtrlTest, MovesResizesAndResets) {
  CZanGuiCtrl ctrl;
  EXPECT_EQ(ctrl.m_nId, -1);
  ASSERT_TRUE(ctrl.Create(4, Rect(0, 0, 10, 10), 77, CZanGuiCtrl::kHoverCapable));
  // The centre goes from 5,5 to 15,25, so the rectangle shifts by 10 and 20: left becomes 10 and
  // bottom 30.
  ctrl.SetCentre(15, 25, true);
  EXPECT_EQ(ctrl.m_rc.left, 10);
  EXPECT_EQ(ctrl.m_rc.bottom, 30);
  ctrl.SetCentre(0, 0, false);
  EXPECT_EQ(ctrl.m_rc.left, 10) << "without the move flag only the centre changes";
  ctrl.AddWidth(5);
  EXPECT_EQ(ctrl.m_rc.right, 25);
  // Without the flag the centre keeps the 0 set earlier; with it, the centre is worked out again
  // as 4 / 2 = 2.
  ctrl.SetRect(Rect(0, 0, 4, 4), false);
  EXPECT_EQ(ctrl.m_nCentreX, 0);
  ctrl.SetRect(Rect(0, 0, 4, 4), true);
  EXPECT_EQ(ctrl.m_nCentreX, 2);
  // The right edge belongs to the control: x = 4 hits a rectangle from 0 to 4, and x = 5 misses.
  EXPECT_TRUE(ctrl.HitTest(4, 0));
  EXPECT_FALSE(ctrl.HitTest(5, 0));
  EXPECT_TRUE(ctrl.OnMouseMove(0, 1, 1));
  EXPECT_TRUE(ctrl.Has(CZanGuiCtrl::kHovered));
  ctrl.Term();
  EXPECT_EQ(ctrl.m_nId, -1);
  EXPECT_EQ(ctrl.m_rc.left, -1);
  EXPECT_EQ(ctrl.m_nCentreX, -1);
  EXPECT_EQ(ctrl.m_dwFlags, 0u);
  EXPECT_EQ(ctrl.m_nUser, 0);
  EXPECT_FALSE(ctrl.OnMouseMove(0, 1, 1)) << "not hover-capable any more";
}

class BlinkTest : public GuiTest {};

TEST_F(BlinkTest, PhasesFlipEveryPeriodUntilTheTimeIsUsedUp) {
  CZanGuiCtrl ctrl;
  ASSERT_TRUE(ctrl.Create(1, Rect(0, 0, 1, 1), 0, 0));
  ctrl.m_nBlinkTimeLeft = 3000;
  ctrl.m_nBlinkPeriod = 333;
  ctrl.m_nBlinkPhaseLeft = 333;
  std::vector<uint32_t> flips;
  bool on = false;
  // 333 is 9 * 37, so each period ends exactly on a step. The ninth flip, at 2997, turns the phase
  // on with 3 ms left; the next step, at 3034, uses them up and turns it off, so a finished blink
  // does not stay lit.
  for (uint32_t t = 37; t <= 3100; t += 37) {
    m_Clock.Advance(37);
    ctrl.Update();
    if (ctrl.Has(CZanGuiCtrl::kBlinkPhaseOn) != on) {
      on = !on;
      flips.push_back(t);
    }
  }
  EXPECT_EQ(flips, (std::vector<uint32_t>{333, 666, 999, 1332, 1665, 1998, 2331, 2664, 2997,
                                          3034}));
  EXPECT_EQ(ctrl.m_nBlinkTimeLeft, 0u);
}

TEST_F(BlinkTest, AStalledFrameCountsAtMostOneHundredMilliseconds) {
  CZanGuiCtrl ctrl;
  ASSERT_TRUE(ctrl.Create(1, Rect(0, 0, 1, 1), 0, 0));
  ctrl.m_nBlinkTimeLeft = 3000;
  ctrl.m_nBlinkPeriod = 333;
  ctrl.m_nBlinkPhaseLeft = 333;
  // Of the 5000 ms just 100 are taken off: 3000 - 100 = 2900 and 333 - 100 = 233, so a stall
  // neither ends the blink nor skips phases.
  m_Clock.Advance(5000);
  EXPECT_TRUE(ctrl.Update());
  EXPECT_EQ(ctrl.m_nBlinkTimeLeft, 2900u);
  EXPECT_EQ(ctrl.m_nBlinkPhaseLeft, 233u);
}

class ButtonTest : public GuiTest {};

TEST_F(ButtonTest, ReleasedOverItselfPostsOneCommand) {
  auto* button = new CZanGuiButtonCtrl;
  ASSERT_TRUE(button->Create(7, Rect(0, 0, 19, 9), 40123, 0, 0));
  ASSERT_TRUE(m_Gui.AddCtrl(button));
  EXPECT_TRUE(m_Gui.OnLButtonDown(0, 5, 5));
  EXPECT_EQ(button->m_nPressed, 1);
  EXPECT_TRUE(TakeCommands().empty()) << "nothing before the release";
  // The release need not be at the point of the press; any point inside the rectangle completes
  // the click.
  EXPECT_TRUE(m_Gui.OnLButtonUp(0, 6, 6));
  EXPECT_EQ(TakeCommands(), (std::vector<int32_t>{40123}));
  EXPECT_EQ(button->m_nPressed, 0);
}

TEST_F(ButtonTest, ReleasedElsewherePostsNothingAndEndsThePress) {
  auto* button = new CZanGuiButtonCtrl;
  ASSERT_TRUE(button->Create(7, Rect(0, 0, 19, 9), 40123, 0, 0));
  ASSERT_TRUE(m_Gui.AddCtrl(button));
  m_Gui.OnLButtonDown(0, 5, 5);
  m_Gui.OnMouseMove(0, 50, 5);
  // False because no control lies under the release point, yet the press must still be ended, or
  // the button would stay down.
  EXPECT_FALSE(m_Gui.OnLButtonUp(0, 50, 5));
  EXPECT_TRUE(TakeCommands().empty());
  EXPECT_EQ(button->m_nPressed, 0);
}

TEST_F(ButtonTest, WithoutATargetWindowNothingIsPosted) {
  // Not added to a manager, so it has no window to post to. The release is still reported as
  // handled.
  CZanGuiButtonCtrl button;
  ASSERT_TRUE(button.Create(7, Rect(0, 0, 19, 9), 40123, 0, 0));
  EXPECT_EQ(button.m_nMessage, WM_COMMAND);
  EXPECT_TRUE(button.OnLButtonUp(0, 1, 1));
  EXPECT_TRUE(TakeCommands().empty());
  button.Reset();
  EXPECT_EQ(button.m_nMessage, 0u);
  EXPECT_EQ(button.m_nId, -1);
}

// Counts the click feedback the switches give.
class CountingRadio : public CZanGuiRadioCtrl {
public:
  // Does not call the base class, so a click is counted and nothing else happens.
  bool Feedback(int32_t kind) override {
    ++m_nClicks;
    return true;
  }
  int m_nClicks = 0;
};

struct RadioCase {
  const char* name;
  uint32_t flags;
  int32_t offId;
  int32_t onId;
  int32_t stateBefore;
  int32_t stateAfter;
  std::vector<int32_t> commands;
};

// Switching on posts the on id and switching off the off id; an id of 0 changes the state without
// a command. With kStaysOn a click on a switch that is already on changes nothing and posts
// nothing.
const RadioCase kRadioCases[] = {
    {"off switches on", 0, 501, 502, 0, 1, {502}},
    {"on switches off", 0, 501, 502, 1, 0, {501}},
    {"stays on under the flag", CZanGuiCtrl::kStaysOn, 501, 502, 1, 1, {}},
    {"off id 0 switches off silently", 0, 0, 502, 1, 0, {}},
    {"on id 0 switches on silently", 0, 501, 0, 0, 1, {}},
};

// The parameter comes in through WithParamInterface because GuiTest already brings the GoogleTest
// base class, which TestWithParam would add a second time.
class RadioTest : public GuiTest, public ::testing::WithParamInterface<RadioCase> {
protected:
  // The case's control in the manager, pressed.
  CountingRadio* Press() {
    const RadioCase& c = GetParam();
    auto* radio = new CountingRadio;
    EXPECT_TRUE(radio->Create(3, Rect(0, 0, 9, 9), c.offId, c.onId, 0, c.flags));
    // Set before the press, because the press shows the switch as on and must remember this state
    // to go back to.
    radio->m_nState = c.stateBefore;
    EXPECT_TRUE(m_Gui.AddCtrl(radio));
    m_Gui.OnLButtonDown(0, 1, 1);
    return radio;
  }
};

TEST_P(RadioTest, AClickSwitches) {
  const RadioCase& c = GetParam();
  CountingRadio* radio = Press();
  EXPECT_EQ(radio->m_nState, 1) << "shown as on while pressed";
  EXPECT_TRUE(m_Gui.OnLButtonUp(0, 1, 1));
  EXPECT_EQ(radio->m_nState, c.stateAfter);
  EXPECT_FALSE(radio->m_bPressed);
  EXPECT_EQ(TakeCommands(), c.commands);
  // Feedback goes with a posted command: the silent cases and the one that stays on give no click.
  EXPECT_EQ(radio->m_nClicks, static_cast<int>(c.commands.size()));
}

TEST_P(RadioTest, APressReleasedElsewhereRestoresTheState) {
  const RadioCase& c = GetParam();
  CountingRadio* radio = Press();
  // 40,40 lies outside the 0 to 9 rectangle, so the press is cancelled and the state from before
  // it returns, even for a switch that was off and shown as on.
  EXPECT_FALSE(m_Gui.OnLButtonUp(0, 40, 40));
  EXPECT_EQ(radio->m_nState, c.stateBefore);
  EXPECT_TRUE(TakeCommands().empty());
  EXPECT_EQ(radio->m_nClicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RadioTest, ::testing::ValuesIn(kRadioCases), ZanNameFromLabel{});

}  // namespace
