/*
 * Checks how the placement of a layout item is read from type data and how its points become
 * screen coordinates. The reading tests run once on specs written as text and once as XML, so both
 * forms have to give the same placement. The anchor tests hand a reference code and a visible
 * rectangle straight to AnchorLayoutPoint, while the frame tests first compute that rectangle with
 * ZanLayoutRenderViewFrame and LayoutVisibleRect. The last tests pin the width at which the wide
 * layout starts and the holding of sums to the int32 range.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/info/ZanInfo.h"
#include "graphics/frame/ZanDisplayRenderViewFrameLayout.h"
#include "presentation/layout/LayoutPlacement.h"
#include "presentation/layout/LayoutScreen.h"
#include "support/LayoutFiles.h"
#include "support/TestNames.h"

namespace {

struct FormCase {
  const char* name;
  bool xml;
};

class LayoutPlacementReadTest : public ::testing::TestWithParam<FormCase> {
protected:
  // Writes the specs in the form the parameter picks, parses them into a fresh CZanInfo and reads
  // the one item out of it. The parse is only an EXPECT, so after a failed parse the placement is
  // still read and the caller's checks report as well.
  LayoutPlacement Read(const std::vector<LayoutTypeSpec>& types, const char* item) {
    CZanInfo info;
    info.InitDefaults();
    const std::string text = GetParam().xml ? LayoutXml(types) : LayoutText(types);
    EXPECT_TRUE(GetParam().xml
                    ? info.ParseXml(text.c_str(), static_cast<int32_t>(text.size()), nullptr)
                    : info.ParseText(text.c_str(), static_cast<int32_t>(text.size()), nullptr));
    LayoutPlacement placement;
    ReadLayoutPlacement(info, item, &placement);
    return placement;
  }
};

TEST_P(LayoutPlacementReadTest, KeysReferencesAndSounds) {
  const std::string longSound(80, 'q');
  const LayoutPlacement p = Read({{"Shipping",
                                   {{"NormOnX", "10"},
                                    {"NormOnY", "-20"},
                                    {"NormOffX", "30"},
                                    {"NormOffY", "40"},
                                    {"WideOnX", "50"},
                                    {"WideOnY", "60"},
                                    {"WideOffX", "70"},
                                    {"WideOffY", "80"},
                                    {"NormReference", "bottomright"},
                                    {"WideReference", "TOPRIGHT"},
                                    {"OnDuration", "300"},
                                    {"OffDuration", "250"},
                                    {"AdjustZ", "7"},
                                    {"TravelOnSound", "whoosh"},
                                    {"TravelOffSound", longSound}}}},
                                 "shipping");
  // The type is written "Shipping" but asked for as "shipping": its keys are found all the same,
  // and the name keeps the spelling of the request.
  EXPECT_STREQ(p.szName, "shipping");
  EXPECT_EQ(p.nNormOnX, 10);
  EXPECT_EQ(p.nNormOnY, -20);
  EXPECT_EQ(p.nWideOffY, 80);
  EXPECT_EQ(p.nNormReference, kLayoutBottomRight) << "references in any case";
  EXPECT_EQ(p.nWideReference, kLayoutTopRight);
  EXPECT_EQ(p.nOnDuration, 300);
  EXPECT_EQ(p.nOffDuration, 250);
  EXPECT_EQ(p.nAdjustZ, 7);
  EXPECT_STREQ(p.szTravelOnSound, "WHOOSH");
  EXPECT_EQ(std::string(p.szTravelOffSound), std::string(63, 'Q')) << "cut to 63, upper-cased";
}

TEST_P(LayoutPlacementReadTest, MissingKeysAndTypesGiveTheDefaults) {
  const LayoutPlacement p =
      Read({{"Menu", {{"NormOnX", "5"}, {"NormReference", "Middle"}}}}, "Menu");
  EXPECT_EQ(p.nNormOnX, 5);
  EXPECT_EQ(p.nNormReference, kLayoutAbsolute) << "an unknown text is Absolute";
  EXPECT_EQ(p.nOnDuration, 0);
  EXPECT_STREQ(p.szTravelOnSound, "DEFAULT");
  // Here the whole type is absent, not just a key: the placement still carries the requested name,
  // with zeros and the DEFAULT sound.
  const LayoutPlacement none = Read({{"Menu", {}}}, "Launch_Relax");
  EXPECT_STREQ(none.szName, "Launch_Relax");
  EXPECT_EQ(none.nWideOnY, 0);
  EXPECT_STREQ(none.szTravelOffSound, "DEFAULT");
}

INSTANTIATE_TEST_SUITE_P(Forms, LayoutPlacementReadTest,
                         ::testing::Values(FormCase{"text", false}, FormCase{"xml", true}),
                         ZanNameFromLabel());

struct AnchorCase {
  const char* name;
  int32_t reference;
  RECT visible;
  LayoutPoint expected;
};

class LayoutAnchorTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(LayoutAnchorTest, PointsFollowTheVisibleCorners) {
  const AnchorCase& c = GetParam();
  // Offsets run inwards from the chosen corner. In kWide, TopLeft gives -199 + 10 and -12 + 20, so
  // (-189, 8), and BottomRight gives 1223 - 10 and 788 - 20, so (1213, 768). Absolute and an
  // unknown code such as 9 leave the point as it is.
  EXPECT_EQ(AnchorLayoutPoint(c.reference, 10, 20, &c.visible), c.expected);
}

constexpr RECT kFourByThree{0, 0, 1024, 768};
constexpr RECT kWide{-199, -12, 1223, 788};

// gtest takes only letters, digits and underscores in a parameter's name, so labels with spaces
// have to go through the name generator.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutAnchorTest,
    ::testing::Values(AnchorCase{"absolute", kLayoutAbsolute, kWide, {10, 20}},
                      AnchorCase{"top left 4 by 3", kLayoutTopLeft, kFourByThree, {10, 20}},
                      AnchorCase{"top left wide", kLayoutTopLeft, kWide, {-189, 8}},
                      AnchorCase{"top right wide", kLayoutTopRight, kWide, {1213, 8}},
                      AnchorCase{"bottom left 4 by 3", kLayoutBottomLeft, kFourByThree, {10, 748}},
                      AnchorCase{
                          "bottom right 4 by 3", kLayoutBottomRight, kFourByThree, {1014, 748}},
                      AnchorCase{"bottom right wide", kLayoutBottomRight, kWide, {1213, 768}},
                      AnchorCase{"out of range code", 9, kWide, {10, 20}}),
    ZanNameFromLabel());

struct FrameRow {
  const char* name;
  int width;
  int height;
  bool backFrame;
  bool wide;
  LayoutPoint bottomRight;
};

class LayoutFrameRowTest : public ::testing::TestWithParam<FrameRow> {};

// The frame's own layout of the work area for each output, with the wide back frame where the
// game shows one: the item anchored BottomRight at (10, 20) and the layout chosen.
TEST_P(LayoutFrameRowTest, VisibleCornersOfTheFramesLayout) {
  const FrameRow& row = GetParam();
  // Both rectangles include their last column and row: 1223 - 200 + 1 is the work width 1024, and
  // 779 - 12 + 1 is the work height 768.
  constexpr RECT kFrameArea{200, 0, 1223, 799};
  constexpr RECT kWorkArea{200, 12, 1223, 779};
  ZanFrameLayoutInput in;
  in.workWidth = 1024;
  in.workHeight = 768;
  in.outputWidth = row.width;
  in.outputHeight = row.height;
  if (row.backFrame) {
    in.backFrameWidth = 1424;
    in.backFrameHeight = 800;
    // The input keeps only the addresses, so both rectangles have to live until the layout call is
    // done.
    in.maxArea = &kFrameArea;
    in.workPlacement = &kWorkArea;
  }
  ZanFrameLayout layout;
  ASSERT_TRUE(ZanLayoutRenderViewFrame(in, &layout));
  const RECT visible = LayoutVisibleRect(layout);
  EXPECT_EQ(UsesWideLayout(layout.viewWidth, false), row.wide);
  EXPECT_FALSE(UsesWideLayout(layout.viewWidth, true)) << "4:3 forced";
  // The wide row's (1213, 768) stands for a visible right edge of 1223 and bottom of 788, the same
  // corner kWide spells out by hand.
  EXPECT_EQ(AnchorLayoutPoint(kLayoutBottomRight, 10, 20, &visible), row.bottomRight);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LayoutFrameRowTest,
    ::testing::Values(FrameRow{"1024x768", 1024, 768, false, false, {1014, 748}},
                      FrameRow{"1920x1080 wide", 1920, 1080, true, true, {1213, 768}}),
    ZanNameFromLabel());

TEST(LayoutScreenTest, TheWideLayoutStartsAt1200UnlessForced) {
  // 1199 and 1200 fix the limit itself as wide.
  EXPECT_FALSE(UsesWideLayout(1199, false));
  EXPECT_TRUE(UsesWideLayout(1200, false));
  EXPECT_TRUE(UsesWideLayout(1422, false));
  EXPECT_FALSE(UsesWideLayout(1422, true));
  EXPECT_FALSE(UsesWideLayout(1024, false));
}

TEST(LayoutAnchorSumsTest, FarPointsAreHeldToThe32BitRange) {
  // With these edges, INT32_MIN + -5 and INT32_MAX - -5 both leave the int32 range, so a plain sum
  // would overflow; the point has to stop at the limit instead.
  const RECT huge{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  EXPECT_EQ(AnchorLayoutPoint(kLayoutTopLeft, -5, -5, &huge), (LayoutPoint{INT32_MIN, INT32_MIN}));
  EXPECT_EQ(AnchorLayoutPoint(kLayoutBottomRight, -5, -5, &huge),
            (LayoutPoint{INT32_MAX, INT32_MAX}));
  EXPECT_EQ(AnchorLayoutPoint(kLayoutBottomRight, 10, 20, nullptr), (LayoutPoint{10, 20}))
      << "without a frame: Absolute";
  EXPECT_EQ(ClampedSum(INT32_MAX, 1), INT32_MAX);
}

}  // namespace
