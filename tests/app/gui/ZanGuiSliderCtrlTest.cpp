/*
 * Checks how a slider turns values into knob positions and points into values, and how a drag runs
 * from press to release. Tables of tracks in four directions exercise the arithmetic on sliders
 * that stand alone. The drag tests add a slider to the GUI manager, feed it mouse messages and
 * read back the posted commands. A drag can also confine the cursor, which is state outside the
 * slider, so those tests compare the clip from before the press with the one left when the drag is
 * over.
 */
#include "app/gui/ZanGuiSliderCtrl.h"

#include <vector>

#include "app/gui/GuiTestFixture.h"
#include "platform/win32/WinCursor.h"
#include "support/TestNames.h"

namespace {

struct Track {
  int32_t sx, sy, ex, ey;
  int32_t minimum, maximum;
};

// On kRight and kLeft 266 pixels share 100 values, so rounding shows; kDown and kUp have 100
// pixels for 100 values. On kWide a position times a range reaches 100000 * 1000000, far beyond 32
// bits.
constexpr Track kRight{75, 225, 341, 225, 0, 100};
constexpr Track kLeft{341, 225, 75, 225, 0, 100};
constexpr Track kDown{10, 20, 10, 120, -50, 50};
constexpr Track kUp{10, 120, 10, 20, -50, 50};
constexpr Track kWide{0, 0, 100000, 0, 0, 1000000};

constexpr int32_t kPress = 1001;
constexpr int32_t kDrag = 1002;
constexpr int32_t kRelease = 1003;

bool Make(CZanGuiSliderCtrl* slider, const Track& t, int32_t initial = 0, int32_t knobW = 10,
          int32_t knobH = 10, HWND clip = nullptr) {
  // The margin of 5 is half the default knob. Tracks may run backwards, so the smaller and larger
  // ends are sorted out here to keep the rectangle from being inverted.
  const RECT rect{std::min(t.sx, t.ex) - 5, std::min(t.sy, t.ey) - 5, std::max(t.sx, t.ex) + 5,
                  std::max(t.sy, t.ey) + 5};
  return slider->Create(9, rect, kPress, kDrag, kRelease, t.sx, t.sy, t.ex, t.ey, t.minimum,
                        t.maximum, initial, knobW, knobH, clip, 0, 0);
}

// The sprite control tests have a type of the same name with other fields; the anonymous
// namespaces keep the two apart in one program.
struct RefusalCase {
  const char* name;
  Track track;
  int32_t knobW, knobH;
  bool created;
};

const RefusalCase kRefusalCases[] = {
    {"a usable track", kRight, 10, 10, true},
    {"equal track ends", {5, 5, 5, 5, 0, 10}, 10, 10, false},
    {"minimum equal to maximum", {0, 0, 10, 0, 3, 3}, 10, 10, false},
    {"minimum above maximum", {0, 0, 10, 0, 4, 3}, 10, 10, false},
    {"knob width 0", kRight, 0, 10, false},
    {"knob height 0", kRight, 10, 0, false},
    {"one pixel knob", kRight, 1, 1, true},
};

class SliderCreateTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SliderCreateTest, RefusesDegenerateTracksRangesAndKnobs) {
  const RefusalCase& c = GetParam();
  CZanGuiSliderCtrl slider;
  EXPECT_EQ(Make(&slider, c.track, 0, c.knobW, c.knobH), c.created);
  if (c.created) {
    EXPECT_EQ(slider.m_nMessage, WM_COMMAND);
    // The half is an integer division, so the one pixel knob has a half width of 0 and is still
    // accepted.
    EXPECT_EQ(slider.m_nHalfKnobWidth, c.knobW / 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderCreateTest, ::testing::ValuesIn(kRefusalCases),
                         ZanNameFromLabel{});

struct ValueCase {
  const char* name;
  Track track;
  int32_t set;
  int32_t value, knobX, knobY;
};

// The positions fit value * (pixels + 1) / (range + 1), cut down. On kRight 50 gives 50 * 267 /
// 101 = 132, so x = 207, and 100 gives 264, so x = 339 and not 341. With equal counts, as on kUp,
// the maximum does reach the end.
const ValueCase kValueCases[] = {
    {"minimum at the start", kRight, 0, 0, 75, 225},
    {"middle", kRight, 50, 50, 207, 225},
    {"maximum one step short of the end", kRight, 100, 100, 339, 225},
    {"above the range clamps", kRight, 150, 100, 339, 225},
    {"below the range clamps", kRight, -5, 0, 75, 225},
    {"right to left: minimum at the start", kLeft, 0, 0, 341, 225},
    {"right to left: middle", kLeft, 50, 50, 209, 225},
    {"right to left: maximum", kLeft, 100, 100, 77, 225},
    {"downward track", kDown, 0, 0, 10, 70},
    {"upward track: minimum at the bottom", kUp, -50, -50, 10, 120},
    {"upward track: maximum", kUp, 50, 50, 10, 20},
    {"wide range overflowing 32-bit products", kWide, 999999, 999999, 100000, 0},
};

class SliderValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SliderValueTest, SetValuePlacesTheKnob) {
  const ValueCase& c = GetParam();
  CZanGuiSliderCtrl slider;
  ASSERT_TRUE(Make(&slider, c.track));
  slider.SetValue(c.set);
  EXPECT_EQ(slider.m_nValue, c.value);
  EXPECT_EQ(slider.m_nKnobX, c.knobX);
  EXPECT_EQ(slider.m_nKnobY, c.knobY);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderValueTest, ::testing::ValuesIn(kValueCases),
                         ZanNameFromLabel{});

struct PointCase {
  const char* name;
  Track track;
  int32_t px, py;
  int32_t value, knobX, knobY;
};

// The values fit offset * (range + 1) / (pixels + 1), cut down: x = 208 is 133 pixels along
// kRight, and 133 * 101 / 267 = 50. This does not exactly undo SetValue, which puts 50 at 207.
// Points beyond an end are clamped, and the coordinate across the track is ignored.
const PointCase kPointCases[] = {
    {"before the start", kRight, 50, 0, 0, 75, 225},
    {"on the track", kRight, 208, 0, 50, 208, 225},
    {"one past the start", kRight, 76, 0, 0, 76, 225},
    {"on the end", kRight, 341, 0, 100, 341, 225},
    {"past the end", kRight, 400, 0, 100, 341, 225},
    {"right to left: past the start", kLeft, 400, 0, 0, 341, 225},
    {"right to left: on the track", kLeft, 208, 0, 50, 208, 225},
    {"right to left: past the end", kLeft, 10, 0, 100, 75, 225},
    {"vertical track follows y", kDown, 500, 70, 0, 10, 70},
    {"upward track: past the end", kUp, 0, 0, 50, 10, 20},
    {"upward track: on the track", kUp, 0, 95, -25, 10, 95},
    {"wide range overflowing 32-bit products", kWide, 50000, 0, 499995, 50000, 0},
};

class SliderPointTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(SliderPointTest, SetFromPointMovesTheKnobAndTakesTheValue) {
  const PointCase& c = GetParam();
  CZanGuiSliderCtrl slider;
  ASSERT_TRUE(Make(&slider, c.track));
  slider.SetFromPoint(c.px, c.py);
  EXPECT_EQ(slider.m_nValue, c.value);
  EXPECT_EQ(slider.m_nKnobX, c.knobX);
  EXPECT_EQ(slider.m_nKnobY, c.knobY);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderPointTest, ::testing::ValuesIn(kPointCases),
                         ZanNameFromLabel{});

class SliderTest : public GuiTest {
protected:
  CZanGuiSliderCtrl* AddSlider(const Track& t, int32_t initial = 0, HWND clip = nullptr) {
    auto* slider = new CZanGuiSliderCtrl;
    EXPECT_TRUE(Make(slider, t, initial, 10, 10, clip));
    EXPECT_TRUE(m_Gui.AddCtrl(slider));
    return slider;
  }
  static RECT Clip() {
    RECT clip{};
    GetClipCursor(&clip);
    return clip;
  }
  // Windows keeps the cursor clip in screen coordinates, so client rectangles have to be converted
  // before they are compared with it.
  RECT Screen(RECT client) const {
    POINT a{client.left, client.top};
    POINT b{client.right, client.bottom};
    ClientToScreen(m_hWnd, &a);
    ClientToScreen(m_hWnd, &b);
    return RECT{a.x, a.y, b.x, b.y};
  }
  static void ExpectRect(const RECT& actual, const RECT& expected) {
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
  }
};

TEST_F(SliderTest, DragAlongTheTrackPostsPressMovesAndRelease) {
  CZanGuiSliderCtrl* slider = AddSlider(kRight);
  EXPECT_TRUE(m_Gui.OnLButtonDown(0, 208, 225));
  EXPECT_EQ(slider->m_nKnobX, 208) << "a press on the track moves the knob there";
  EXPECT_EQ(slider->m_nValue, 50);
  EXPECT_EQ(slider->m_nGrabX, 0);
  EXPECT_EQ(TakeCommands(), (std::vector<int32_t>{kPress}));
  // The clip keeps the cursor on the control; the move reaches the slider past its end.
  EXPECT_TRUE(slider->OnMouseMove(0, 400 - slider->m_rc.left, 225 - slider->m_rc.top));
  EXPECT_EQ(slider->m_nKnobX, 341);
  EXPECT_EQ(slider->m_nValue, 100);
  EXPECT_EQ(TakeCommands(), (std::vector<int32_t>{kDrag}));
  // x = 345 is clamped to the track's end at 341, where the knob already is, and a drag command is
  // posted only for a change.
  EXPECT_TRUE(m_Gui.OnMouseMove(0, 345, 225));
  EXPECT_TRUE(TakeCommands().empty()) << "the knob did not move";
  EXPECT_TRUE(m_Gui.OnMouseMove(0, 300, 228));
  EXPECT_EQ(slider->m_nKnobX, 300);
  EXPECT_EQ(slider->m_nKnobY, 225);
  EXPECT_EQ(TakeCommands(), (std::vector<int32_t>{kDrag}));
  EXPECT_TRUE(m_Gui.OnLButtonUp(0, 300, 225));
  EXPECT_EQ(TakeCommands(), (std::vector<int32_t>{kRelease}));
  EXPECT_EQ(slider->m_nDragging, 0);
  EXPECT_FALSE(slider->OnMouseMove(0, 10, 5)) << "no drag without a press";
  EXPECT_FALSE(slider->OnLButtonUp(0, 10, 5));
}

TEST_F(SliderTest, APressOnTheKnobKeepsWhereItWasTaken) {
  CZanGuiSliderCtrl* slider = AddSlider(kRight, 50);
  ASSERT_EQ(slider->m_nKnobX, 207);
  // The press is 4 right of and 4 above the knob's centre, inside its half size of 5. That offset
  // is kept and taken off later moves, so the move to 221 puts the knob at 217.
  m_Gui.OnLButtonDown(0, 211, 221);
  EXPECT_EQ(slider->m_nKnobX, 207) << "the knob does not jump";
  EXPECT_EQ(slider->m_nGrabX, 4);
  EXPECT_EQ(slider->m_nGrabY, -4);
  m_Gui.OnMouseMove(0, 221, 222);
  EXPECT_EQ(slider->m_nKnobX, 217);
  EXPECT_EQ(slider->m_nKnobY, 225);
}

TEST_F(SliderTest, CommandsOfMinusOneAreNotPosted) {
  auto* slider = new CZanGuiSliderCtrl;
  ASSERT_TRUE(slider->Create(9, Rect(70, 220, 346, 230), -1, -1, -1, 75, 225, 341, 225, 0, 100,
                             0, 10, 10, nullptr, 0, 0));
  ASSERT_TRUE(m_Gui.AddCtrl(slider));
  m_Gui.OnLButtonDown(0, 208, 225);
  m_Gui.OnMouseMove(0, 300, 225);
  m_Gui.OnLButtonUp(0, 300, 225);
  EXPECT_TRUE(TakeCommands().empty());
  // The drag itself works without commands: 300 is 225 pixels along, and 225 * 101 / 267 = 85.
  EXPECT_EQ(slider->m_nValue, 85);
}

TEST_F(SliderTest, DraggingConfinesTheCursorToTheTrack) {
  CZanGuiSliderCtrl* slider = AddSlider(kRight, 0, m_hWnd);
  const RECT before = Clip();
  m_Gui.OnLButtonDown(0, 208, 225);
  ExpectRect(Clip(), Screen(RECT{slider->m_rc.left, 224, slider->m_rc.right, 226}));
  m_Gui.OnLButtonUp(0, 208, 225);
  ExpectRect(Clip(), before);
}

TEST_F(SliderTest, AVerticalTrackConfinesTheCursorAcross) {
  CZanGuiSliderCtrl* slider = AddSlider(kDown, 0, m_hWnd);
  m_Gui.OnLButtonDown(0, 12, 40);
  // The strip is centred on the press at x = 12 and not on the track at x = 10, so the cursor does
  // not jump sideways when the drag starts.
  ExpectRect(Clip(), Screen(RECT{11, slider->m_rc.top, 13, slider->m_rc.bottom}));
}

// Ways a slider leaves the manager or its drag in the middle of a drag.
struct EndCase {
  const char* name;
  void (*end)(CZanGui* gui, CZanGuiSliderCtrl* slider);
  // Reset clears every flag, the owned one too: the slider is then the caller's to delete.
  bool disowned;
};

const EndCase kEndCases[] = {
    {"removed", [](CZanGui* gui, CZanGuiSliderCtrl* slider) { gui->RemoveCtrl(slider); }, false},
    {"manager cleared", [](CZanGui* gui, CZanGuiSliderCtrl*) { gui->Clear(); }, false},
    {"reset", [](CZanGui*, CZanGuiSliderCtrl* slider) { slider->Reset(); }, true},
    {"terminated", [](CZanGui*, CZanGuiSliderCtrl* slider) { slider->Term(); }, true},
    {"focus lost", [](CZanGui* gui, CZanGuiSliderCtrl*) { gui->SetFocus(nullptr); }, false},
};

class SliderEndTest : public SliderTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SliderEndTest, TheCursorIsLetGo) {
  CZanGuiSliderCtrl* slider = AddSlider(kRight, 0, m_hWnd);
  const RECT before = Clip();
  m_Gui.OnLButtonDown(0, 208, 225);
  // Without this check the test would pass on a slider that had never confined the cursor.
  ASSERT_NE(Clip().top, before.top);
  // The press command is thrown away here, so the empty list checked below speaks for the ending
  // alone.
  TakeCommands();
  GetParam().end(&m_Gui, slider);
  ExpectRect(Clip(), before);
  EXPECT_TRUE(TakeCommands().empty()) << "ending a drag this way sends no release";
  // The removed and cleared cases have already deleted the slider, so the pointer may be used
  // again only where ownership was given up.
  if (GetParam().disowned) {
    EXPECT_TRUE(m_Gui.RemoveCtrl(slider));
    delete slider;
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, SliderEndTest, ::testing::ValuesIn(kEndCases), ZanNameFromLabel{});

TEST_F(SliderTest, MovingTheCentreCarriesTheTrackAndKnob) {
  CZanGuiSliderCtrl* slider = AddSlider(kRight, 50);
  const int32_t x = slider->m_nCentreX;
  // The shift of (100, 10) applies to the rectangle, both track ends and the knob alike: the start
  // goes from 75 to 175 and the knob from 207 to 307.
  slider->SetCentre(x + 100, slider->m_nCentreY + 10, true);
  EXPECT_EQ(slider->m_nStartX, 175);
  EXPECT_EQ(slider->m_nEndY, 235);
  EXPECT_EQ(slider->m_nKnobX, 307);
  EXPECT_EQ(slider->m_nKnobY, 235);
  EXPECT_EQ(slider->m_rc.left, 170);
  slider->SetCentre(0, 0, false);
  EXPECT_EQ(slider->m_nStartX, 175) << "without the move flag the track stays";
}

}  // namespace
