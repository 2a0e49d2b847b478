/*
 * Turns pictures with Rotate2 and checks them against the exact quarter and half turns, or against
 * single pixels whose place is known. Positive angles turn clockwise on screen. The last argument
 * tells whether the picture keeps its size (true) or grows to the box around the turned picture
 * (false). Near a right angle pixels are moved rather than sampled, so those results must match to
 * the bit, while other angles are checked at the centre, the corners and in size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics/picture/PictureRows.h"
#include "graphics/picture/ZanResampleKernel.h"
#include "support/LogCapture.h"

namespace {

// The channels run blue, green, red, alpha, so this reads back as 0x000000c8: blue with zero
// alpha.
constexpr ZanRgbQuad kBlue{200, 0, 0, 0};

CZanPicture Busy(uint32_t w, uint32_t h) {
  std::vector<uint32_t> argb;
  for (uint32_t i = 0; i < w * h; ++i) {
    // The product wraps at 32 bits before the shift, which leaves 24 bits of colour and so cannot
    // disturb the opaque alpha.
    argb.push_back(0xff000000u | (i * 2654435761u >> 8));
  }
  return PictureOf(w, h, argb, true);
}

// A square turned by a quarter puts pixel centres on pixel centres, where these three kernels give
// full weight to one pixel. The result must therefore be the same with either value of optimise.
TEST(PictureRotateTest, KeptQuarterTurnOfASquareEqualsRotateRight) {
  for (const bool optimise : {false, true}) {
    for (const int32_t kernel : {kZanInterpNearest, kZanInterpBilinear, kZanInterpBicubic}) {
      CZanPicture turned = Busy(5, 5), expected = Busy(5, 5);
      ASSERT_TRUE(turned.Rotate2(90.0f, kernel, kZanOverflowTransparent, kBlue, optimise, true));
      ASSERT_TRUE(expected.RotateRight());
      EXPECT_EQ(ArgbOf(turned), ArgbOf(expected)) << kernel << " " << optimise;
    }
  }
}

// The first two angles miss a right angle by 0.0005 degrees. 540 is a full turn plus 180, and 270
// clockwise equals a quarter to the left. The 4x3 picture also shows that the sides swap.
TEST(PictureRotateTest, RightAnglesWithinAThousandthMovePixelsExactly) {
  struct Case {
    float degrees;
    bool (CZanPicture::*turn)();
  };
  const Case cases[] = {{90.0005f, &CZanPicture::RotateRight},
                        {-89.9995f, &CZanPicture::RotateLeft},
                        {540.0f, &CZanPicture::Rotate180},
                        {270.0f, &CZanPicture::RotateLeft}};
  for (const Case& c : cases) {
    CZanPicture turned = Busy(4, 3), expected = Busy(4, 3);
    ASSERT_TRUE(
        turned.Rotate2(c.degrees, kZanInterpBicubic, kZanOverflowColor, kBlue, true, false));
    ASSERT_TRUE((expected.*c.turn)());
    EXPECT_EQ(ArgbOf(turned), ArgbOf(expected)) << c.degrees;
  }
  CZanPicture whole = Busy(4, 3);
  ASSERT_TRUE(whole.Rotate2(-360.0f, kZanInterpBicubic, kZanOverflowColor, kBlue, true, false));
  EXPECT_EQ(ArgbOf(whole), ArgbOf(Busy(4, 3)));
}

// A smoothing kernel shows any sampling: a half turn moves the pixels of a picture that is not
// square exactly even when it keeps its size.
TEST(PictureRotateTest, KeptHalfTurnOfAnOblongMovesPixelsExactly) {
  // The B-spline blurs even where it lands exactly on a pixel, so equality proves that no kernel
  // was applied.
  for (const float degrees : {180.0f, 179.9995f}) {
    CZanPicture turned = Busy(4, 3), expected = Busy(4, 3);
    ASSERT_TRUE(turned.Rotate2(degrees, kZanInterpBSpline, kZanOverflowRepeat, kBlue, true, true));
    ASSERT_TRUE(expected.Rotate180());
    EXPECT_EQ(ArgbOf(turned), ArgbOf(expected)) << degrees;
  }
}

TEST(PictureRotateTest, FortyFiveDegreesKeepsTheCentreAndGrowsTheBox) {
  CZanPicture kept = Busy(9, 9);
  // With an odd side the turn's centre is the middle of pixel (4, 4), index 40, which must come
  // through unchanged.
  const uint32_t centre = ArgbOf(kept)[4 * 9 + 4];
  ASSERT_TRUE(kept.Rotate2(45.0f, kZanInterpBilinear, kZanOverflowTransparent, kBlue, true, true));
  EXPECT_EQ(kept.GetWidth(), 9u);
  EXPECT_EQ(ArgbOf(kept)[4 * 9 + 4], centre);

  // The box side is 10 * sqrt(2) = 14.14, rounded to 14.
  CZanPicture grown = Busy(10, 10);
  ASSERT_TRUE(
      grown.Rotate2(45.0f, kZanInterpBilinear, kZanOverflowTransparent, kBlue, true, false));
  EXPECT_EQ(grown.GetWidth(), 14u);
  EXPECT_EQ(grown.GetHeight(), 14u);
  // The corners are uncovered: nothing found there, so white and transparent.
  EXPECT_EQ(ArgbOf(grown)[0], 0x00ffffffu);
  EXPECT_EQ(ArgbOf(grown)[14 * 14 - 1], 0x00ffffffu);
}

TEST(PictureRotateTest, BackgroundFillsWhatTheTurnUncovers) {
  CZanPicture p = PictureOf(4, 4, std::vector<uint32_t>(16, 0xff102030), true);
  ASSERT_TRUE(p.Rotate2(30.0f, kZanInterpNearest, kZanOverflowBackground, kBlue, true, false));
  EXPECT_EQ(ArgbOf(p)[0], 0x000000c8u);
  // Height / 2 is cut to a whole number before it is multiplied by the width, which gives the
  // start of the middle row. The box here is 5x5, so the index is 2 * 5 + 2 = 12.
  const size_t middle = size_t(p.GetHeight() / 2 * p.GetWidth() + p.GetWidth() / 2);
  EXPECT_EQ(ArgbOf(p)[middle], 0xff102030u);
}

TEST(PictureRotateTest, ClockwiseOnScreen) {
  // A bright top-left corner turned by a little over a quarter ends near the top-right.
  std::vector<uint32_t> argb(36, 0xff000000);
  argb[0] = 0xffffffff;
  CZanPicture p = PictureOf(6, 6, argb, false);
  // 89 degrees is too far from a right angle to count as one, so the pixels are sampled. The shift
  // at the corner is about 0.04 of a pixel, which nearest rounds away.
  ASSERT_TRUE(p.Rotate2(89.0f, kZanInterpNearest, kZanOverflowRepeat, kBlue, false, true));
  EXPECT_EQ(ArgbOf(p)[5], 0xffffffffu);
}

TEST(PictureRotateTest, UnusableArgumentsChangeNothing) {
  LogCapture log;
  CZanPicture p = Busy(3, 2);
  EXPECT_FALSE(p.Rotate2(std::nanf(""), kZanInterpBilinear, kZanOverflowColor, kBlue, true, true));
  EXPECT_FALSE(p.Rotate2(INFINITY, kZanInterpBilinear, kZanOverflowColor, kBlue, true, true));
  EXPECT_FALSE(p.Rotate2(10.0f, 99, kZanOverflowColor, kBlue, true, true));
  EXPECT_FALSE(p.Rotate2(10.0f, kZanInterpBilinear, 0, kBlue, true, true));
  EXPECT_EQ(ArgbOf(p), ArgbOf(Busy(3, 2)));
  EXPECT_NE(log.Text().find("CZanPicture::Rotate2 failed because angle nan"), std::string::npos);
}

// The picture itself is within the cap but its box is not: 16384 * cos 10 + 2048 * sin 10 =
// 16490.7, rounded to 16491, exceeds 16384. The refusal must leave the old picture in place.
TEST(PictureRotateTest, ATurnPastTheCapIsRefused) {
  LogCapture log;
  CZanPicture p;
  ASSERT_TRUE(p.Create(16384, 2048, 24, 0));
  EXPECT_FALSE(p.Rotate2(10.0f, kZanInterpNearest, kZanOverflowColor, kBlue, true, false));
  EXPECT_EQ(p.GetWidth(), 16384u);
  EXPECT_EQ(log.Text(), "CZanPicture::Rotate2 refused a picture of 16491x4862\n");
}

}  // namespace
