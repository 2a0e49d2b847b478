/*
 * Checks arithmetic on rectangles with inclusive corners: clipping one to an image, clipping a
 * source and destination together under quarter turns, comparing sizes and turning angles into
 * quadrants. Two tables of cases drive the parameterised tests, while plain tests cover null
 * rectangles, sizes and angles. Right and bottom belong to the rectangle, so a whole 6 x 4 image
 * is {0, 0, 5, 3}. The functions differ in whether width or height comes first, and the unequal
 * sides make a mix-up show.
 */
#include "graphics/image/ZanRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Argument-dependent lookup ignores the unnamed namespace's implicit using-directive, so
// EXPECT_EQ's templates would not find this operator. The tests therefore compare inside
// EXPECT_TRUE.
bool operator==(const ZanRect& a, const ZanRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// When ok is false, expected is ignored and the output must keep its starting value.
struct ClipCase {
  const char* name;
  ZanRect rect;
  bool ok;
  ZanRect expected;
};

// An image 6 wide and 4 high, so a swapped width and height shows.
const ClipCase kClips[] = {
    {"Inside", {1, 1, 4, 2}, true, {1, 1, 4, 2}},
    {"PartlyLeftAndAbove", {-3, -2, 2, 1}, true, {0, 0, 2, 1}},
    {"PartlyRightAndBelow", {4, 2, 9, 9}, true, {4, 2, 5, 3}},
    {"WhollyLeft", {-5, 0, -1, 3}, false, {}},
    {"WhollyRight", {6, 0, 8, 3}, false, {}},
    {"WhollyAbove", {0, -4, 5, -1}, false, {}},
    {"WhollyBelow", {0, 4, 5, 6}, false, {}},
    {"ExactlyWhole", {0, 0, 5, 3}, true, {0, 0, 5, 3}},
    {"ReversedInside", {3, 2, 1, 0}, true, {3, 2, 3, 2}},
    {"ReversedAcrossTheEdge", {8, 1, 2, 2}, false, {}},
    {"FarOff", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, true, {0, 0, 5, 3}},
};

// ReversedInside starts inside the image, so its right and bottom are raised to left and top,
// leaving the single pixel {3, 2, 3, 2}. FarOff spans the full int32_t range, where right - left +
// 1 would overflow.
class RectClipTest : public ::testing::TestWithParam<ClipCase> {};

INSTANTIATE_TEST_SUITE_P(Rects, RectClipTest, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(RectClipTest, HoldsTheRectangleToTheImage) {
  const ClipCase& c = GetParam();
  // A value no case expects, so any write on a refused clip is noticed.
  ZanRect out{-7, -7, -7, -7};
  // Height (4) comes before width (6) here.
  EXPECT_EQ(ZanRectClip(&out, &c.rect, 4, 6), c.ok);
  EXPECT_TRUE(out == (c.ok ? c.expected : ZanRect{-7, -7, -7, -7}));
}

TEST(RectTest, NullMeansTheWholeImage) {
  ZanRect out;
  ASSERT_TRUE(ZanRectClip(&out, nullptr, 4, 6));
  EXPECT_TRUE(out == (ZanRect{0, 0, 5, 3}));
  // Unlike ZanRectClip, this call takes width before height.
  ZanRectOrFull(&out, nullptr, 6, 4);
  EXPECT_TRUE(out == (ZanRect{0, 0, 5, 3}));
  const ZanRect outside{-9, -9, 99, 99};
  // A given rectangle comes back as it is, even where it reaches outside the image.
  ZanRectOrFull(&out, &outside, 6, 4);
  EXPECT_TRUE(out == outside);
}

TEST(RectTest, SameSizeAndMultiple) {
  EXPECT_TRUE(ZanRectSameSize({0, 0, 2, 1}, {5, 5, 7, 6}));
  // 3 x 2 against 2 x 3: equal areas do not count as equal sizes.
  EXPECT_FALSE(ZanRectSameSize({0, 0, 2, 1}, {0, 0, 1, 2}));
  // 6 x 4 is 3 x 2 doubled both ways; a vertical factor of 3 would need a height of 6.
  EXPECT_TRUE(ZanRectIsMultiple({0, 0, 5, 3}, {0, 0, 2, 1}, 2, 2));
  EXPECT_FALSE(ZanRectIsMultiple({0, 0, 5, 3}, {0, 0, 2, 1}, 2, 3));
}

// In the refused cases dstOut and srcOut repeat the inputs, since a failed clip must change
// neither rectangle.
struct PairCase {
  const char* name;
  float angle;
  ZanRect dst;       // destination 6 wide, 4 high; source 5 wide, 3 high
  ZanRect src;
  bool ok;
  ZanRect dstOut, srcOut;
};

// The source is the whole 5 x 3 (or 3 x 5 turned) picture; cuts of 1 on the left and 2 at the
// top of the destination show on which source sides each quarter turn trims.
const PairCase kPairs[] = {
    {"NoTurn", 0.0f, {-1, -2, 3, 0}, {0, 0, 4, 2}, true, {0, 0, 3, 0}, {1, 2, 4, 2}},
    {"QuarterTurn", 1.5707964f, {-1, -2, 1, 2}, {0, 0, 4, 2}, true, {0, 0, 1, 2}, {2, 0, 4, 1}},
    {"HalfTurn", 3.1415927f, {-1, -2, 3, 0}, {0, 0, 4, 2}, true, {0, 0, 3, 0}, {0, 0, 3, 0}},
    {"ThreeQuarterTurn", 4.712389f, {-1, -2, 1, 2}, {0, 0, 4, 2}, true, {0, 0, 1, 2}, {0, 1, 2, 2}},
    {"RightAndBottomCuts", 1.5707964f, {5, 2, 7, 6}, {0, 0, 4, 2}, true, {5, 2, 5, 3},
     {0, 2, 1, 2}},
    {"SourceOutsideIsRefused", 0.0f, {0, 0, 4, 2}, {1, 0, 5, 2}, false, {0, 0, 4, 2}, {1, 0, 5, 2}},
    {"DestinationOutsideFails", 0.0f, {6, 0, 10, 2}, {0, 0, 4, 2}, false, {6, 0, 10, 2},
     {0, 0, 4, 2}},
    {"NothingOfTheSourceLeft", 0.0f, {-3, 0, 1, 2}, {0, 0, 2, 2}, false, {-3, 0, 1, 2},
     {0, 0, 2, 2}},
};

// In QuarterTurn the destination loses 1 column on the left and 2 rows at the top. The source then
// loses 1 row at the bottom and 2 columns on the left, going from {0, 0, 4, 2} to {2, 0, 4, 1}.
class RectClipPairTest : public ::testing::TestWithParam<PairCase> {};

INSTANTIATE_TEST_SUITE_P(Rects, RectClipPairTest, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(RectClipPairTest, TrimsTheTurnedSides) {
  const PairCase& c = GetParam();
  // The clip edits both rectangles in place, so it works on copies of the constant table.
  ZanRect dst = c.dst, src = c.src;
  // The destination's height (4) and width (6) stand at opposite ends of the sizes, with the
  // source's width and height (5, 3) between them.
  EXPECT_EQ(ZanRectClipPair(4, &src, &dst, 5, 3, 6, c.angle), c.ok);
  EXPECT_TRUE(dst == c.dstOut) << dst.left << " " << dst.top << " " << dst.right << " "
                               << dst.bottom;
  EXPECT_TRUE(src == c.srcOut) << src.left << " " << src.top << " " << src.right << " "
                               << src.bottom;
}

TEST(RectTest, AnglesPickQuadrants) {
  EXPECT_EQ(ZanDegreesToRadians(90.0f), 1.5707964f);
  EXPECT_EQ(ZanQuadrant(ZanDegreesToRadians(90.0f)), 1);
  EXPECT_EQ(ZanQuadrant(ZanDegreesToRadians(180.0f)), 2);
  EXPECT_EQ(ZanQuadrant(ZanDegreesToRadians(270.0f)), 3);
  EXPECT_EQ(ZanQuadrant(ZanDegreesToRadians(0.0f)), 0);
  EXPECT_EQ(ZanQuadrant(ZanDegreesToRadians(360.0f)), 0);
  // Computed in double, a right angle falls just below the bound.
  EXPECT_EQ(ZanQuadrant(std::nextafter(1.5707964f, 0.0f)), 0);
  EXPECT_EQ(ZanQuadrant(1.0f), 0);
  // Angles beyond a full turn, negative ones and NaN count as no turn; a negative quarter turn is
  // not wrapped round to 3.
  EXPECT_EQ(ZanQuadrant(7.0f), 0);
  EXPECT_EQ(ZanQuadrant(-1.5707964f), 0);
  EXPECT_EQ(ZanQuadrant(std::nanf("")), 0);
}

}  // namespace
