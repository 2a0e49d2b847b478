/*
 * Draws a 3 x 2 source about a centre with ZanImageCompositeRotated and checks quarter turns, the
 * angle unit and clipping. One table of turns feeds two parameterised tests: the first compares
 * with written-out pixels, the second with the same drawing in a larger destination. The
 * destination's m_bAngleInDegrees decides how the angle is read. Fixed cases follow for an
 * even-sided source, for angles that give no turn and for centres that leave the source wholly
 * outside.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/image/TestImages.h"
#include "graphics/image/ZanImageOps.h"

namespace {

using Pixels = std::vector<uint32_t>;

// Opaque letters: the 3 x 2 source reads A B C over D E F.
constexpr uint32_t A = 0xff00000a, B = 0xff00000b, C = 0xff00000c, D = 0xff00000d,
                   E = 0xff00000e, F = 0xff00000f, o = 0;

struct TurnCase {
  const char* name;
  float degrees;
  Pixels expected;  // 5 wide, 4 high
};

// With the centre at (2, 2) the unturned source starts at column 2 - 3 / 2 = 1 and row 2 - 2 / 2 =
// 1. A quarter turn makes it 2 wide and 3 high, so it starts at column 2 - 1 = 1 and row 2 - 3 / 2
// = 1 and reaches row 3.
const TurnCase kTurns[] = {
    {"None", 0, {o, o, o, o, o, o, A, B, C, o, o, D, E, F, o, o, o, o, o, o}},
    {"Quarter", 90, {o, o, o, o, o, o, D, A, o, o, o, E, B, o, o, o, F, C, o, o}},
    {"Half", 180, {o, o, o, o, o, o, F, E, D, o, o, C, B, A, o, o, o, o, o, o}},
    {"ThreeQuarters", 270, {o, o, o, o, o, o, C, F, o, o, o, B, E, o, o, o, A, D, o, o}},
};

class CompositeTurnTest : public ::testing::TestWithParam<std::tuple<TurnCase, int32_t>> {};

INSTANTIATE_TEST_SUITE_P(Turns, CompositeTurnTest, CasesWithPads(kTurns), CaseAndPadName<TurnCase>);

TEST_P(CompositeTurnTest, TurnsClockwiseAboutTheCentre) {
  const auto& [c, pad] = GetParam();
  TestArgb src(3, 2, pad, {A, B, C, D, E, F});
  TestArgb degrees(5, 4, pad), radians(5, 4, pad);
  degrees.m_bAngleInDegrees = true;
  ASSERT_TRUE(ZanImageCompositeRotated(&degrees, &src, 2, 2, c.degrees));
  EXPECT_EQ(degrees.Pixels(), c.expected);
  ASSERT_TRUE(ZanImageCompositeRotated(&radians, &src, 2, 2, c.degrees * 3.1415927f / 180));
  EXPECT_EQ(radians.Pixels(), c.expected);
}

// Placed partly outside a small destination, every turn draws exactly the part that a large
// destination shows there.
TEST_P(CompositeTurnTest, ClippingKeepsWhatIsInside) {
  const auto& [c, pad] = GetParam();
  TestArgb src(3, 2, pad, {A, B, C, D, E, F});
  // Shifted by 4, the centres run from 2 to 10 across, so a source at most 3 wide stays within the
  // large picture's 13 columns and is never clipped there.
  constexpr int32_t kMargin = 4;
  for (int32_t cy = -2; cy <= 5; ++cy) {
    for (int32_t cx = -2; cx <= 6; ++cx) {
      TestArgb small(5, 4, pad), large(5 + 2 * kMargin, 4 + 2 * kMargin, 0);
      small.m_bAngleInDegrees = large.m_bAngleInDegrees = true;
      ASSERT_TRUE(ZanImageCompositeRotated(&large, &src, cx + kMargin, cy + kMargin, c.degrees));
      // The result is not asserted because some centres leave nothing to draw: at cx = -2 the
      // unturned source covers columns -3 to -1.
      ZanImageCompositeRotated(&small, &src, cx, cy, c.degrees);
      for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
          ASSERT_EQ(small.At(x, y), large.At(x + kMargin, y + kMargin))
              << "centre " << cx << "," << cy << " pixel " << x << "," << y;
        }
      }
    }
  }
}

TEST(CompositeRotatedTest, QuarterTurnOfFourByTwo) {
  TestArgb src(4, 2, 0, {A, B, C, D, E, F, A, B});
  TestArgb dst(20, 20, 0);
  dst.m_bAngleInDegrees = true;
  ASSERT_TRUE(ZanImageCompositeRotated(&dst, &src, 10, 10, 90));
  // Left 9, top 8, 2 wide and 4 high; the source's top-left lands at the top-right.
  EXPECT_EQ(dst.At(10, 8), A);
  EXPECT_EQ(dst.At(9, 8), E);
  EXPECT_EQ(dst.At(9, 11), B);
  EXPECT_EQ(dst.At(10, 11), D);
  EXPECT_EQ(dst.At(8, 8), 0u);
  EXPECT_EQ(dst.At(11, 8), 0u);
  EXPECT_EQ(dst.At(9, 12), 0u);
  EXPECT_EQ(dst.At(9, 7), 0u);
}

TEST(CompositeRotatedTest, AnglesOutsideTheQuartersDoNotTurn) {
  // In degrees these are about 57, 401 and -90; a negative quarter is not taken as 270.
  for (const float radians : {1.0f, 7.0f, -1.5707964f}) {
    TestArgb src(3, 2, 0, {A, B, C, D, E, F});
    TestArgb dst(5, 4, 0);
    ASSERT_TRUE(ZanImageCompositeRotated(&dst, &src, 2, 2, radians));
    EXPECT_EQ(dst.Pixels(), kTurns[0].expected) << radians;
  }
}

TEST(CompositeRotatedTest, FarOffCentresFail) {
  TestArgb src(3, 2, 0, {A, B, C, D, E, F});
  TestArgb dst(5, 4, 0);
  // Half the source's width taken from INT32_MIN does not fit in int32_t, so such a centre has to
  // fail without wrapping round.
  EXPECT_FALSE(ZanImageCompositeRotated(&dst, &src, INT32_MIN, INT32_MAX, 0));
  EXPECT_FALSE(ZanImageCompositeRotated(&dst, &src, 40, 2, 0));
  EXPECT_EQ(dst.Pixels(), Pixels(20, 0));
}

}  // namespace
