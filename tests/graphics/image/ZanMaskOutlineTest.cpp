#include "graphics/image/ZanMaskOutline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics/image/TestImages.h"
#include "graphics/image/ZanImageGray8Generic.h"
#include "graphics/image/ZanMaskShape.h"
#include "support/LogCapture.h"

namespace {

class MaskOutlineTest : public ::testing::TestWithParam<int32_t> {};

INSTANTIATE_TEST_SUITE_P(Pitch, MaskOutlineTest, ::testing::ValuesIn(PitchPads()), PadName);

// The oversampled disc is centred on the pixel just right of and below the middle of an even
// drawing, an eighth of a kernel pixel off: mirror images agree only roughly, the diagonal exactly.
TEST_P(MaskOutlineTest, DiscIsSymmetricWithAFullCentre) {
  TestGray k(9, 9, GetParam());
  ASSERT_TRUE(ZanMaskMakeDisc(&k, 3.0));
  EXPECT_EQ(k.At(4, 4), 255);
  EXPECT_EQ(k.At(0, 0), 0);
  for (int32_t y = 0; y < 9; ++y) {
    for (int32_t x = 0; x < 9; ++x) {
      EXPECT_EQ(k.At(x, y), k.At(y, x)) << x << "," << y;
      EXPECT_NEAR(k.At(x, y), k.At(8 - x, y), 40) << x << "," << y;
      EXPECT_NEAR(k.At(x, y), k.At(x, 8 - y), 40) << x << "," << y;
    }
  }
  // The rim is soft: a pixel straddling radius 3 is partly covered.
  EXPECT_GT(k.At(4, 1), 0);
  EXPECT_LT(k.At(1, 1), 255);
}

TEST_P(MaskOutlineTest, OutlineGrowsASquareByAboutItsWidth) {
  const int32_t pad = GetParam();
  for (const bool dilate : {false, true}) {
    TestGray src(20, 16, pad);
    for (int32_t y = 6; y < 10; ++y) {
      for (int32_t x = 8; x < 12; ++x) {
        src.At(x, y) = 255;
      }
    }
    TestGray dst(20, 16, pad);
    ASSERT_TRUE(ZanMaskOutline(&dst, &src, 3.0, 2, dilate));
    // The square itself, then 1 and 2 pixels out: full or nearly; 4 out: nothing.
    for (int32_t x = 8; x < 12; ++x) {
      EXPECT_EQ(dst.At(x, 7), 255);
    }
    EXPECT_GE(dst.At(7, 7), 200);
    EXPECT_GE(dst.At(13, 8), 128);
    EXPECT_GE(dst.At(10, 4), 128);
    EXPECT_EQ(dst.At(3, 7), 0);
    EXPECT_EQ(dst.At(10, 1), 0);
    EXPECT_EQ(dst.At(0, 0), 0);
    // A disc, not a box: the corner grows less than the sides.
    EXPECT_LT(dst.At(13, 11), dst.At(13, 8));
  }
}

TEST_P(MaskOutlineTest, BadArgumentsChangeNothing) {
  const int32_t pad = GetParam();
  TestGray src(4, 3, pad, std::vector<uint8_t>(12, 255));
  TestGray dst(4, 3, pad, std::vector<uint8_t>(12, 7));
  TestGray other(3, 4, pad);
  LogCapture log;
  EXPECT_FALSE(ZanMaskOutline(&dst, &src, 0.001, 2, false));
  EXPECT_FALSE(ZanMaskOutline(&dst, &src, 2.0, 0, false));
  EXPECT_FALSE(ZanMaskOutline(&dst, nullptr, 2.0, 2, false));
  EXPECT_FALSE(ZanMaskOutline(&other, &src, 2.0, 2, false));
  EXPECT_FALSE(ZanMaskOutline(&dst, &src, 1e300, 2, false));
  EXPECT_FALSE(ZanMaskOutline(&dst, &src, std::nan(""), 2, false));
  EXPECT_FALSE(ZanMaskOutline(&dst, &src, 1.0, 2000000000, false));
  EXPECT_EQ(dst.Pixels(), std::vector<uint8_t>(12, 7));
  EXPECT_EQ(log.Text(),
            "ZanMaskOutline refused an outline 1e+300 wide at factor 2\n"
            "ZanMaskOutline refused an outline 1 wide at factor 2000000000\n");
}

TEST(MaskOutlineSizeTest, HugeFactorIsRefusedWithoutAllocating) {
  CZanImageGray8Generic src(64, 64), dst(64, 64);
  LogCapture log;
  // 64 * 300 is past the longest side; the outline itself is small.
  EXPECT_FALSE(ZanMaskOutline(&dst, &src, 0.01, 300, false));
  EXPECT_EQ(log.Text(), "ZanMaskOutline refused a picture of 19200x19200\n");
}

}  // namespace
