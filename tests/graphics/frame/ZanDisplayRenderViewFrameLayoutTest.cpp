/*
 * Checks the arithmetic that places a fixed-size work area in a view shaped like the output. A
 * table of cases runs through one parameterised test: each row is turned into a layout input, and
 * the result is compared field by field, or only the refusal is checked. Separate tests cover the
 * derived areas: the keep and maximum areas in work coordinates, and the part of the back frame
 * that the view shows. Rectangles are inclusive throughout, so a width is right - left + 1.
 */
#include "graphics/frame/ZanDisplayRenderViewFrameLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <tuple>

namespace {

// The wide set-up: a 1424 by 800 back frame, the 1024 by 800 area that must stay visible and
// the work area inside it.
constexpr RECT kFrameRect{200, 0, 1223, 799};
constexpr RECT kWorkRect{200, 12, 1223, 779};

// An expected scale kept as a fraction, so that the table shows the pixel counts behind it. The
// numerator is the output size plus one: 1280 columns showing a 1365-wide view give 1281/1365.
struct Ratio {
  int num = 0;
  int den = 0;  // 0: exactly 1.0
  float Value() const {
    return den == 0 ? 1.0f : static_cast<float>(num) / static_cast<float>(den);
  }
};

// One row of the table: the layout input first, then the expected result from ok on. The defaults
// describe a 1024 by 768 work area with no back frame, no optional areas and a scale of 1, so a
// row sets only what differs.
struct LayoutCase {
  const char* name = "";
  int workW = 1024, workH = 768;
  int outW = 0, outH = 0;
  int backW = 0, backH = 0;
  std::optional<RECT> maxArea;
  std::optional<RECT> placement;
  std::optional<RECT> keep;
  uint32_t flags = 0;
  float tolX = 0;
  bool ok = true;
  RECT view{};
  POINT origin{};
  Ratio scaleX{}, scaleY{};
  bool viewEqualsWork = false;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

// The pointer leads into the optional itself, so it is good only as long as the case lives.
const RECT* Ptr(const std::optional<RECT>& r) { return r.has_value() ? &*r : nullptr; }

// The returned input points into c for its three areas; c must outlive it. Passing a temporary
// case and keeping the result would leave dangling pointers.
ZanFrameLayoutInput Input(const LayoutCase& c) {
  ZanFrameLayoutInput in;
  in.workWidth = c.workW;
  in.workHeight = c.workH;
  in.outputWidth = c.outW;
  in.outputHeight = c.outH;
  in.backFrameWidth = c.backW;
  in.backFrameHeight = c.backH;
  in.maxArea = Ptr(c.maxArea);
  in.workPlacement = Ptr(c.placement);
  in.keepArea = Ptr(c.keep);
  in.initFlags = c.flags;
  in.toleranceX = c.tolX;
  return in;
}

LayoutCase Row(const char* name, int outW, int outH) {
  LayoutCase c;
  c.name = name;
  c.outW = outW;
  c.outH = outH;
  return c;
}

// A refused layout has no result to compare, so these rows leave the expected fields at their
// defaults.
LayoutCase Fails(const char* name, int outW, int outH) {
  LayoutCase c = Row(name, outW, outH);
  c.ok = false;
  return c;
}

LayoutCase Wide(const char* name, int outW, int outH) {
  LayoutCase c = Row(name, outW, outH);
  c.backW = 1424;
  c.backH = 800;
  c.maxArea = kFrameRect;
  c.placement = kWorkRect;
  return c;
}

// The one variable c is rebuilt by Row, Wide or Fails before each use, so no setting leaks from
// one case into the next.
std::vector<LayoutCase> Cases() {
  std::vector<LayoutCase> cases;
  LayoutCase c = Row("Same1024x768", 1024, 768);
  c.view = {0, 0, 1023, 767};
  c.viewEqualsWork = true;
  cases.push_back(c);
  c = Row("Wider1280x720", 1280, 720);
  // The height of 768 is kept and the width follows the output: 768 * 1280 / 720 gives 1365. The
  // 341 extra columns are halved to 170 on the left, so the view runs from -170 to -170 + 1364 =
  // 1194.
  c.view = {-170, 0, 1194, 767};
  c.origin = {170, 0};
  c.scaleX = {1281, 1365};
  c.scaleY = {721, 768};
  cases.push_back(c);
  c = Row("Smaller800x600", 800, 600);
  c.view = {0, 0, 1023, 767};
  c.scaleX = {801, 1024};
  c.scaleY = {601, 768};
  c.viewEqualsWork = true;
  cases.push_back(c);
  c = Row("EqualAspect2048x1536", 2048, 1536);
  c.view = {0, 0, 1023, 767};
  c.scaleX = {2049, 1024};
  c.scaleY = {1537, 768};
  c.viewEqualsWork = true;
  cases.push_back(c);
  c = Row("Taller1280x1024", 1280, 1024);
  // Here the width is kept: 1024 * 1024 / 1280 gives 819 rows, 51 more than the work area, of
  // which 25 go above it.
  c.view = {0, -25, 1023, 793};
  c.origin = {0, 25};
  c.scaleX = {1281, 1024};
  c.scaleY = {1025, 819};
  cases.push_back(c);
  c = Wide("WideFrame1920x1080", 1920, 1080);
  // All 800 rows of the frame rectangle are shown: 800 * 1920 / 1080 gives 1422 columns, and 200 -
  // (1422 - 1024) / 2 = 1 is the left edge. The work area at (200, 12) is then at (199, 12) in the
  // view.
  c.view = {1, 0, 1422, 799};
  c.origin = {199, 12};
  c.scaleX = {1921, 1422};
  c.scaleY = {1081, 800};
  cases.push_back(c);
  c = Wide("WideFrame1280x720", 1280, 720);
  // With 720 output rows the view holds just the 768 work rows, 12 to 779, and not the 800 of the
  // frame rectangle.
  c.view = {30, 12, 1394, 779};
  c.origin = {170, 0};
  c.scaleX = {1281, 1365};
  c.scaleY = {721, 768};
  cases.push_back(c);
  c = Wide("WideFrameStretched2560x1080", 2560, 1080);
  // An undistorted view would need 800 * 2560 / 1080 = 1896 columns, but the back frame has 1424.
  // The shortfall is 472 / 1896, about 0.249: within this tolerance, so the picture is stretched,
  // and beyond the 0.2 of the next case.
  c.tolX = 0.25f;
  c.view = {0, 0, 1423, 799};
  c.origin = {200, 12};
  c.scaleX = {2561, 1424};
  c.scaleY = {1081, 800};
  cases.push_back(c);
  c = Wide("WideFrameUnstretched2560x1080", 2560, 1080);
  c.tolX = 0.2f;
  c.view = {-236, 0, 1659, 799};
  c.origin = {436, 12};
  c.scaleX = {2561, 1896};
  c.scaleY = {1081, 800};
  cases.push_back(c);
  c = Wide("WideFrameKeepArea1280x720", 1280, 720);
  // The same output as WideFrame1280x720, but the keep area demands all 800 rows, which widens the
  // view from 1365 to 1422 columns.
  c.keep = kFrameRect;
  c.view = {1, 0, 1422, 799};
  c.origin = {199, 12};
  c.scaleX = {1281, 1422};
  c.scaleY = {721, 800};
  cases.push_back(c);
  c = Wide("WideFrameSquare1024x1024", 1024, 1024);
  c.view = {200, -112, 1223, 911};
  c.origin = {0, 124};
  cases.push_back(c);
  // Equal aspects take the width branch: the view is the keep area's width, not the source's.
  // The work area, wider than the keep area, is centred by a division that truncates toward 0.
  c = Row("EqualAspectNarrowKeep1000x750", 1000, 750);
  c.keep = RECT{0, 0, 1000, 767};
  c.view = {0, 0, 1000, 767};
  // (1001 - 1024) / 2 is -11 with truncation; rounding down would give -12.
  c.origin = {-11, 0};
  c.scaleX = {1001, 1001};
  c.scaleY = {751, 768};
  cases.push_back(c);
  c = Row("DirectIgnoresMaxArea", 1024, 768);
  c.flags = kZanFrameNoWorkSurface;
  c.maxArea = RECT{0, 0, 1423, 799};
  c.view = {0, 0, 1023, 767};
  c.viewEqualsWork = true;
  cases.push_back(c);
  cases.push_back(Fails("ZeroOutputWidth", 0, 768));
  cases.push_back(Fails("NegativeOutputHeight", 1024, -1));
  // A usable keep area would carry the rest of the layout through.
  c = Fails("ZeroWorkHeight", 1024, 768);
  c.workH = 0;
  c.keep = RECT{0, 0, 1023, 767};
  cases.push_back(c);
  c = Fails("DirectNeedsEqualSizes", 1280, 720);
  c.flags = kZanFrameNoWorkSurface;
  cases.push_back(c);
  c = Fails("MaxAreaBelowWork", 1280, 720);
  c.maxArea = RECT{0, 0, 99, 99};
  cases.push_back(c);
  c = Fails("MaxAreaBeyondBackFrame", 1280, 720);
  c.backW = 1424;
  c.backH = 800;
  c.maxArea = RECT{0, 0, 1499, 799};
  cases.push_back(c);
  c = Wide("PlacementAboveMaxArea", 1920, 1080);
  c.maxArea = kWorkRect;
  c.placement = kFrameRect;
  c.ok = false;
  cases.push_back(c);
  // One output row makes the aspect so extreme that 768 rows would ask for 768,000,000 columns.
  cases.push_back(Fails("CapturedBeyondLargestSurface", 1'000'000, 1));
  c = Fails("KeepAreaBeyondLargestSurface", 1280, 720);
  c.backW = 40000;
  c.backH = 800;
  c.keep = RECT{0, 0, 39999, 799};
  cases.push_back(c);
  c = Fails("InvertedKeepArea", 1280, 720);
  // The right edge lies so far below the left that right - left + 1 does not fit an int; the
  // refusal must not depend on a wrapped width.
  c.keep = RECT{100, 0, INT_MIN + 5, 767};
  cases.push_back(c);
  c = Fails("PlacementAcrossTheIntRange", 1280, 720);
  // The width is 2^32, which would become 0 in 32 bits.
  c.placement = RECT{INT_MIN, 0, INT_MAX, 767};
  cases.push_back(c);
  c = Fails("ViewPastTheCoordinateLimit", 1280, 720);
  // The area itself ends below the limit, but widening it to 1365 columns moves the right edge to
  // limit + 170.
  c.maxArea = RECT{kZanFrameCoordLimit - 1024, 0, kZanFrameCoordLimit - 1, 767};
  cases.push_back(c);
  c = Row("ViewAtTheCoordinateLimit", 1280, 720);
  // The area lies 170 columns further left than in the case before, so the view ends exactly on
  // the limit, which is still allowed.
  c.maxArea = RECT{kZanFrameCoordLimit - 1194, 0, kZanFrameCoordLimit - 171, 767};
  c.view = {kZanFrameCoordLimit - 1364, 0, kZanFrameCoordLimit, 767};
  c.origin = {170, 0};
  c.scaleX = {1281, 1365};
  c.scaleY = {721, 768};
  cases.push_back(c);
  c = Fails("ViewBeyondIntRange", 1280, 720);
  c.maxArea = RECT{INT_MAX - 1023, 0, INT_MAX, 767};
  cases.push_back(c);
  return cases;
}

class FrameLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(FrameLayoutTest, PlacesTheWorkArea) {
  const LayoutCase& c = GetParam();
  ZanFrameLayout out;
  ASSERT_EQ(ZanLayoutRenderViewFrame(Input(c), &out), c.ok);
  if (!c.ok) {
    return;
  }
  EXPECT_EQ(out.view.left, c.view.left);
  EXPECT_EQ(out.view.top, c.view.top);
  EXPECT_EQ(out.view.right, c.view.right);
  EXPECT_EQ(out.view.bottom, c.view.bottom);
  EXPECT_EQ(out.workInView.left, c.origin.x);
  EXPECT_EQ(out.workInView.top, c.origin.y);
  // Each accepted case keeps the default work size, so the inclusive extents are fixed at 1023 and
  // 767.
  EXPECT_EQ(out.workInView.right - out.workInView.left, 1023);
  EXPECT_EQ(out.workInView.bottom - out.workInView.top, 767);
  EXPECT_EQ(out.viewWidth, c.view.right - c.view.left + 1);
  EXPECT_EQ(out.viewHeight, c.view.bottom - c.view.top + 1);
  // The view's corner seen from the work area is the work area's corner seen from the view,
  // negated.
  EXPECT_EQ(out.viewInWork.left, -c.origin.x);
  EXPECT_EQ(out.viewInWork.top, -c.origin.y);
  EXPECT_FLOAT_EQ(out.scaleX, c.scaleX.Value());
  EXPECT_FLOAT_EQ(out.scaleY, c.scaleY.Value());
  EXPECT_EQ(out.viewEqualsWork, c.viewEqualsWork);
  EXPECT_EQ(out.outputCenterX, c.outW / 2);
  EXPECT_EQ(out.outputCenterY, c.outH / 2);
}

INSTANTIATE_TEST_SUITE_P(Outputs, FrameLayoutTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                           // GoogleTest needs these names to be unique and made of letters, digits
                           // and underscores, which binds the name field of each case.
                           return std::string(info.param.name);
                         });

TEST(FrameLayoutAreasTest, AreasInWorkAndVisibleBackFrame) {
  ZanFrameLayoutInput in;
  in.workWidth = 1024;
  in.workHeight = 768;
  in.outputWidth = 1280;
  in.outputHeight = 720;
  in.backFrameWidth = 1424;
  in.backFrameHeight = 800;
  in.maxArea = &kFrameRect;
  in.workPlacement = &kWorkRect;
  in.keepArea = &kFrameRect;
  ZanFrameLayout out;
  ASSERT_TRUE(ZanLayoutRenderViewFrame(in, &out));
  // Keep and maximum area are the frame rectangle, counted from the work area's corner.
  const RECT expectArea{0, -12, 1023, 787};
  for (const RECT& r : {out.keepAreaInWork, out.maxAreaInWork}) {
    EXPECT_EQ(r.left, expectArea.left);
    EXPECT_EQ(r.top, expectArea.top);
    EXPECT_EQ(r.right, expectArea.right);
    EXPECT_EQ(r.bottom, expectArea.bottom);
  }
  // View (1, 0, 1422, 799) lies inside the back frame: all of it is visible.
  EXPECT_EQ(out.visibleBackFrame.left, 0);
  // Counted from the view's corner, so the 1422 visible columns end at 1421; the work area begins
  // at column 199, hence the -199 below.
  EXPECT_EQ(out.visibleBackFrame.right, 1421);
  EXPECT_EQ(out.visibleBackFrame.bottom, 799);
  EXPECT_EQ(out.visibleBackFrameInWork.left, -199);
  EXPECT_EQ(out.visibleBackFrameInWork.top, -12);
}

TEST(FrameLayoutAreasTest, ViewPastTheWorkSizeWithoutBackFrame) {
  ZanFrameLayoutInput in;
  in.workWidth = 1024;
  in.workHeight = 768;
  in.outputWidth = 1280;
  in.outputHeight = 720;
  ZanFrameLayout out;
  ASSERT_TRUE(ZanLayoutRenderViewFrame(in, &out));
  // View (-170, 0, 1194, 767): the imaginary back frame is the work area.
  EXPECT_EQ(out.visibleBackFrame.left, 170);
  // The work area begins at 170 in the view and is 1024 columns wide: 170 + 1023 = 1193.
  EXPECT_EQ(out.visibleBackFrame.right, 1193);
  EXPECT_EQ(out.visibleBackFrame.top, 0);
  EXPECT_EQ(out.visibleBackFrame.bottom, 767);
}

// What the player sees of the back frame, in work coordinates, where the view reaches past it:
// the art's own edges, or without art the full rectangle the layout placed (never the first 1024
// columns of back-frame space, which the work area does not start at).
TEST(FrameLayoutAreasTest, TheVisibleBackFrameEndsWhereTheArtOrTheFullRectangleEnds) {
  struct Case {
    const char* name;
    int outputWidth;
    int outputHeight;
    bool art;
    RECT visibleInWork;
  };
  // In the first row the view runs from -236 to 1659, past the art on both sides, so the art's
  // columns 0..1423 remain; less the work corner at 200 they are -200..1223. In the last row the
  // view is the work area itself, which hides the frame rectangle's extra rows.
  const Case cases[] = {
      {"2560x1080 with art", 2560, 1080, true, {-200, -12, 1223, 787}},
      {"1280x1024 with art", 1280, 1024, true, {0, -12, 1023, 787}},
      {"1920x1080 without art", 1920, 1080, false, {0, -12, 1023, 787}},
      {"1024x768 without art", 1024, 768, false, {0, 0, 1023, 767}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZanFrameLayoutInput in;
    in.workWidth = 1024;
    in.workHeight = 768;
    in.outputWidth = c.outputWidth;
    in.outputHeight = c.outputHeight;
    // A back frame size of zero tells the layout that there is no art.
    in.backFrameWidth = c.art ? 1424 : 0;
    in.backFrameHeight = c.art ? 800 : 0;
    in.maxArea = &kFrameRect;
    in.workPlacement = &kWorkRect;
    ZanFrameLayout out;
    ASSERT_TRUE(ZanLayoutRenderViewFrame(in, &out));
    const RECT& v = out.visibleBackFrameInWork;
    // Comparing tuples reports all four edges in one failure.
    EXPECT_EQ(std::make_tuple(v.left, v.top, v.right, v.bottom),
              std::make_tuple(c.visibleInWork.left, c.visibleInWork.top, c.visibleInWork.right,
                              c.visibleInWork.bottom));
  }
}

}  // namespace
