/*
 * Draws an outline round a small square with ZanImageOutline and checks the border, the untouched
 * distance and the shape redrawn on top. The square is set off from its background by a key colour
 * in one test and by alpha in two others. A last test collects the refusals and shows which of
 * them are logged.
 */
#include "graphics/image/ZanImageOutline.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/image/TestImages.h"
#include "support/LogCapture.h"

namespace {

constexpr uint32_t kKey = 0xffff00ff;
constexpr uint32_t kRed = 0xffff0000;

class ImageOutlineTest : public ::testing::TestWithParam<int32_t> {};

INSTANTIATE_TEST_SUITE_P(Pitch, ImageOutlineTest, ::testing::ValuesIn(PitchPads()), PadName);

// A 2 x 2 red square at (5, 4) of a 12 x 10 picture.
std::vector<uint32_t> Square(uint32_t background, uint32_t fill) {
  // The picture size is fixed at 12 x 10, so pixel (5, 4) is element 4 * 12 + 5 = 53; the images
  // under test must have the same size.
  std::vector<uint32_t> p(120, background);
  for (int y = 4; y < 6; ++y) {
    for (int x = 5; x < 7; ++x) {
      p[size_t(y) * 12 + x] = fill;
    }
  }
  return p;
}

TEST_P(ImageOutlineTest, KeyedShapeGetsABorderAndComesBackOnTop) {
  const int32_t pad = GetParam();
  TestArgb src(12, 10, pad, Square(kKey, kRed));
  TestArgb dst(12, 10, pad, Square(kKey, kRed));
  ASSERT_TRUE(ZanImageOutline(&dst, &src, 0xff0000ff, kKey, 0, 2, false, nullptr, 2.0, 1.0));
  EXPECT_EQ(dst.At(5, 4), kRed);
  EXPECT_EQ(dst.At(6, 5), kRed);
  // Beside the square the key colour is painted towards blue; far off it stays.
  EXPECT_EQ(dst.At(4, 4) & 0xff0000ffu, 0xff0000ffu);
  // The key colour already has full blue, so only the fall in red proves that the blue outline was
  // painted here.
  EXPECT_LT(dst.At(4, 4) >> 16 & 0xff, 0x80u);
  EXPECT_EQ(dst.At(0, 0), kKey);
  EXPECT_EQ(dst.At(11, 9), kKey);
}

TEST_P(ImageOutlineTest, AlphaShapeGetsAColouredHalo) {
  const int32_t pad = GetParam();
  TestArgb src(12, 10, pad, Square(0, 0xffffffff));
  TestArgb dst(12, 10, pad);
  ASSERT_TRUE(ZanImageOutline(&dst, &src, 0xff00ff00, 0, 1, 2, false, nullptr, 2.0, 1.0));
  EXPECT_EQ(dst.At(5, 4), 0xffffffffu);
  const uint32_t beside = dst.At(4, 4);
  EXPECT_GT(beside >> 24, 0x80u);
  // Red and blue must stay 0: the halo takes the outline's green and nothing of the white square.
  EXPECT_EQ(beside & 0x00ff00ffu, 0u);
  EXPECT_GT(beside >> 8 & 0xff, 0x80u);
  EXPECT_EQ(dst.At(0, 0), 0u);
}

TEST_P(ImageOutlineTest, NoRedrawLeavesTheBorderOnly) {
  const int32_t pad = GetParam();
  TestArgb src(12, 10, pad, Square(0, 0xffffffff));
  TestArgb dst(12, 10, pad);
  ASSERT_TRUE(ZanImageOutline(&dst, &src, 0xff00ff00, 0, 1, 2, true, nullptr, 2.0, 1.0));
  // The outline also covers the shape itself, so without the redraw the square's own pixel shows
  // the outline colour instead of white.
  EXPECT_EQ(dst.At(5, 4), 0xff00ff00u);
}

TEST_P(ImageOutlineTest, RefusalsLeaveTheDestination) {
  const int32_t pad = GetParam();
  TestArgb src(12, 10, pad, Square(kKey, kRed));
  TestArgb dst(12, 10, pad, std::vector<uint32_t>(120, 7));
  TestGray mask(12, 10, pad);
  LogCapture log;
  EXPECT_FALSE(ZanImageOutline(&dst, &src, 0, kKey, 0, 0, false, nullptr, 2.0, 1.0));
  EXPECT_FALSE(ZanImageOutline(&dst, &src, 0, kKey, 0, 2, false, nullptr, 0.0, 1.0));
  EXPECT_FALSE(ZanImageOutline(&mask, &src, 0, kKey, 0, 2, false, nullptr, 2.0, 1.0));
  EXPECT_FALSE(ZanImageOutline(&dst, &src, 0, kKey, 0, 100000, false, nullptr, 1.0, 1.0));
  // The outline is small here, but the enlarged picture would be 12 * 2000 = 24000 by 10 * 2000 =
  // 20000. This refusal and the one before it are logged; the first three are silent.
  EXPECT_FALSE(ZanImageOutline(&dst, &src, 0, kKey, 0, 2000, false, nullptr, 0.01, 1.0));
  EXPECT_EQ(dst.Pixels(), std::vector<uint32_t>(120, 7));
  EXPECT_EQ(log.Text(),
            "ZanImageOutline refused an outline 1 wide at factor 100000\n"
            "ZanImageOutline refused a picture of 24000x20000\n");
}

}  // namespace
