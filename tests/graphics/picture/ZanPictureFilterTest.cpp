/*
 * Runs the 3 x 3 filter, the brightness and contrast change and the gamma curve on tiny pictures
 * whose results can be worked out by hand. Pictures are built and read through the PictureRows
 * helpers, so lists run from the top row down. Besides the arithmetic, the tests hold these
 * operations to clamping at 0 and 255 and to leaving pixels alone when arguments are refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics/picture/PictureRows.h"
#include "support/LogCapture.h"

namespace {

// The weights add up to 16, the divisor passed with them.
constexpr int32_t kBlur[9] = {1, 1, 1, 1, 8, 1, 1, 1, 1};

TEST(PictureFilterTest, DefaultBlurSpreadsOnePixel) {
  std::vector<uint32_t> argb(25, 0x80000000);
  argb[12] = 0x80ffffff;
  CZanPicture p = PictureOf(5, 5, argb, true);
  ASSERT_TRUE(p.Filter(kBlur, 3, 16, 0));
  const std::vector<int> v = BlueOf(p);
  // The centre keeps 255 * 8 / 16 = 127.5, cut to 127, and each neighbour gets 255 / 16 = 15.9,
  // cut to 15.
  EXPECT_EQ(v[12], 127);
  for (const int i : {6, 7, 8, 11, 13, 16, 17, 18}) {
    EXPECT_EQ(v[size_t(i)], 15) << i;
  }
  EXPECT_EQ(v[0], 0);
  EXPECT_EQ(v[24], 0);
  // The filter changes colours only; alpha stays at 0x80 throughout.
  EXPECT_EQ(AlphaOf(p), std::vector<int>(25, 0x80));
}

TEST(PictureFilterTest, ConstantPictureStaysConstantToTheEdges) {
  for (const auto& kernel : {std::vector<int32_t>{1, 1, 1, 1, 8, 1, 1, 1, 1},
                             std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}}) {
    CZanPicture p = PictureOf(4, 3, std::vector<uint32_t>(12, 0xff6432c8), false);
    // The second kernel adds up to 45, which is 16 + 29. A corner pixel sees just four taps, 11 of
    // the first kernel's 16, so dividing by the full 16 would darken red from 100 to 68.
    const int32_t whole = 16 + (kernel[0] == 1 && kernel[1] == 2 ? 29 : 0);
    ASSERT_TRUE(p.Filter(kernel.data(), 3, whole, 0));
    EXPECT_EQ(ArgbOf(p), std::vector<uint32_t>(12, 0xff6432c8));
  }
}

TEST(PictureFilterTest, KernelRowZeroMeetsTheStoredRowBelow) {
  // Screen rows top first: 10 over 20 over 30; the stored row below a row is the one under it
  // on screen.
  CZanPicture p = PictureOf(1, 3, {0xff00000a, 0xff000014, 0xff00001e}, false);
  // The single weight is in the middle of kernel row 0. The top pixel takes the 20 below it plus
  // the offset 5, giving 25; the divisor of 0 leaves the sum unscaled.
  const int32_t below[9] = {0, 1, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_TRUE(p.Filter(below, 3, 0, 5));
  // The bottom row has nothing below it: no tap inside, so the sum is 0.
  EXPECT_EQ(BlueOf(p), (std::vector<int>{25, 35, 5}));
}

TEST(PictureFilterTest, HugeKernelsAndOffsetsAreHeld) {
  CZanPicture p = PictureOf(3, 3, std::vector<uint32_t>(9, 0xff808080), false);
  const int32_t huge[9] = {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MIN,
                           INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
  // For the middle pixel the sum is about 1.9e12, far beyond 32 bits, so even an offset of
  // INT32_MIN leaves it above 255. A divisor of -1 turns the sign, and the result is held at 0.
  ASSERT_TRUE(p.Filter(huge, 3, 1, INT32_MIN));
  EXPECT_EQ(BlueOf(p), std::vector<int>(9, 255));
  CZanPicture q = PictureOf(3, 3, std::vector<uint32_t>(9, 0xff808080), false);
  ASSERT_TRUE(q.Filter(huge, 3, -1, INT32_MAX));
  EXPECT_EQ(BlueOf(q), std::vector<int>(9, 0));
  ASSERT_TRUE(p.Filter(huge, 3, -1, INT32_MAX));
  EXPECT_EQ(BlueOf(p), std::vector<int>(9, 0));
}

TEST(PictureFilterTest, OnlyThreeByThree) {
  LogCapture log;
  CZanPicture p = PictureOf(2, 2, std::vector<uint32_t>(4, 0xff808080), false);
  // Size 5 would call for 25 weights from an array of 9, so the refusal must come before the
  // kernel is read.
  EXPECT_FALSE(p.Filter(kBlur, 5, 16, 0));
  EXPECT_FALSE(p.Filter(nullptr, 3, 16, 0));
  EXPECT_EQ(BlueOf(p), std::vector<int>(4, 0x80));
}

struct LightCase {
  int32_t brightness, contrast;
  int in, out;
};

TEST(PictureLightTest, BrightnessAndContrast) {
  // Expected values follow 128 + (in - 128) * (100 + contrast) / 100 + brightness, rounded and
  // clamped. Contrast 100 on level 100 gives 128 - 56 = 72, and contrast 50 on 129 gives 129.5, so
  // 130. In the last case contrast contributes about -2.7e9 against 2.1e9 from brightness, hence
  // 0.
  const LightCase cases[] = {{10, 0, 100, 110},   {0, 100, 100, 72},  {0, -100, 7, 128},
                             {0, 50, 129, 130},   {200, 0, 100, 255}, {-255, 0, 100, 0},
                             {0, 0, 77, 77},      {INT32_MAX, INT32_MAX, 1, 0}};
  for (const LightCase& c : cases) {
    CZanPicture p = GreyRow({uint8_t(c.in)}, false);
    ASSERT_TRUE(p.Light(c.brightness, c.contrast));
    EXPECT_EQ(BlueOf(p)[0], c.out) << c.brightness << " " << c.contrast << " " << c.in;
  }
}

TEST(PictureGammaTest, GammaBendsTheLevels) {
  CZanPicture p = GreyRow({0, 64, 255}, true);
  ASSERT_TRUE(p.Gamma(2.0f));
  // 255 * (64 / 255)^(1 / 2) is 127.7, rounded to 128, while 0 and 255 are fixed points of the
  // curve.
  EXPECT_EQ(BlueOf(p), (std::vector<int>{0, 128, 255}));
  ASSERT_TRUE(p.Gamma(1.0f));
  EXPECT_EQ(BlueOf(p), (std::vector<int>{0, 128, 255}));
  LogCapture log;
  // Zero, NaN and infinity are refused, and the levels from the earlier steps must survive.
  EXPECT_FALSE(p.Gamma(0.0f));
  EXPECT_FALSE(p.Gamma(std::nanf("")));
  EXPECT_FALSE(p.Gamma(INFINITY));
  EXPECT_EQ(BlueOf(p), (std::vector<int>{0, 128, 255}));
  EXPECT_EQ(AlphaOf(p), (std::vector<int>{255, 255, 255}));
}

}  // namespace
