/*
 * Resizes small grey rows and patterned pictures and compares the results with exact expected
 * bytes. Properties shared by a group of kernels run as parameterised tests over one table, and
 * the plain tests pin down single kernels, overflow modes and averaging. Target pixel x reads the
 * source at (x + 0.5) * old / new - 0.5, so growing 2 pixels to 4 reads -0.25, 0.25, 0.75 and
 * 1.25. The last argument of Resample2 chooses between the kernel (true) and averaging (false).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/picture/PictureRows.h"
#include "graphics/picture/ZanResampleKernel.h"
#include "support/LogCapture.h"

namespace {

struct Kernel {
  const char* name;
  int32_t id;
  bool interpolating;  // passes through its samples: 1 at 0, 0 at every other whole step
};

const Kernel kKernels[] = {
    {"Nearest", kZanInterpNearest, true},    {"Bilinear", kZanInterpBilinear, true},
    {"BSpline", kZanInterpBSpline, false},   {"Bicubic", kZanInterpBicubic, true},
    {"Bicubic2", kZanInterpBicubic2, true},  {"Lanczos", kZanInterpLanczos, true},
    {"Box", kZanInterpBox, true},            {"Hermite", kZanInterpHermite, true},
    {"Hamming", kZanInterpHamming, true},    {"Sinc", kZanInterpSinc, true},
    {"Blackman", kZanInterpBlackman, true},  {"Bessel", kZanInterpBessel, false},
    {"Gaussian", kZanInterpGaussian, false}, {"Quadratic", kZanInterpQuadratic, false},
    {"Mitchell", kZanInterpMitchell, false}, {"Catrom", kZanInterpCatrom, true},
};

std::vector<Kernel> Interpolating() {
  std::vector<Kernel> out;
  for (const Kernel& k : kKernels) {
    if (k.interpolating) {
      out.push_back(k);
    }
  }
  return out;
}

std::string KernelName(const ::testing::TestParamInfo<Kernel>& info) { return info.param.name; }

// The alias is enough to split the suites: gtest groups tests by the suite name as written, so the
// filtered list reaches only tests declared under InterpolatingKernelTest.
class KernelTest : public ::testing::TestWithParam<Kernel> {};
using InterpolatingKernelTest = KernelTest;

INSTANTIATE_TEST_SUITE_P(Kernels, KernelTest, ::testing::ValuesIn(kKernels), KernelName);
INSTANTIATE_TEST_SUITE_P(Kernels, InterpolatingKernelTest, ::testing::ValuesIn(Interpolating()),
                         KernelName);

// Busy colours and alphas.
CZanPicture Busy(uint32_t w, uint32_t h) {
  std::vector<uint32_t> argb;
  for (uint32_t i = 0; i < w * h; ++i) {
    argb.push_back((i * 2654435761u) ^ (i << 7));
  }
  return PictureOf(w, h, argb, true);
}

// The sizes mix growing and shrinking per axis. Repeat overflow gives outside samples the same
// colour, so weights that did not add up to one would show as a shifted value.
TEST_P(KernelTest, ConstantPicturesStayConstant) {
  for (const auto& [w, h] : {std::pair{7, 5}, std::pair{3, 9}, std::pair{16, 2}}) {
    CZanPicture p = PictureOf(5, 4, std::vector<uint32_t>(20, 0x80c86432), true);
    ASSERT_TRUE(p.Resample2(w, h, GetParam().id, kZanOverflowRepeat, true));
    EXPECT_EQ(ArgbOf(p), std::vector<uint32_t>(size_t(w * h), 0x80c86432)) << w << "x" << h;
  }
}

// At equal size each target lands exactly on its own pixel, which weighs 1 while whole steps away
// weigh 0. Nothing outside contributes, so the overflow mode must not matter.
TEST_P(InterpolatingKernelTest, SameSizeChangesNothing) {
  for (const int32_t overflow : {kZanOverflowColor, kZanOverflowTransparent, kZanOverflowWrap,
                                 kZanOverflowMirror}) {
    CZanPicture p = Busy(6, 5);
    const std::vector<uint32_t> before = ArgbOf(p);
    ASSERT_TRUE(p.Resample2(6, 5, GetParam().id, overflow, true));
    EXPECT_EQ(ArgbOf(p), before) << overflow;
  }
}

TEST_P(KernelTest, WeightsSumToOneAndVanishAtTheRadius) {
  const int32_t id = GetParam().id;
  const double radius = ZanKernelRadius(id);
  EXPECT_EQ(ZanKernelWeight(id, radius), 0.0);
  EXPECT_EQ(ZanKernelWeight(id, -radius - 0.1), 0.0);
  EXPECT_GT(ZanKernelWeight(id, 0.0), 0.0);
  // Smoothing kernels are exempt: the B-spline, for one, weighs 2/3 at 0 and 1/6 at 1.
  if (GetParam().interpolating) {
    EXPECT_NEAR(ZanKernelWeight(id, 0.0), 1.0, 1e-12);
    EXPECT_NEAR(ZanKernelWeight(id, 1.0), 0.0, 1e-12);
  }
}

TEST(PictureResampleTest, NearestRepeatsPixels) {
  CZanPicture p = GreyRow({10, 20}, false);
  ASSERT_TRUE(p.Resample2(4, 1, kZanInterpNearest, kZanOverflowTransparent, true));
  EXPECT_EQ(BlueOf(p), (std::vector<int>{10, 10, 20, 20}));
}

TEST(PictureResampleTest, BilinearAtTheEdgesFadesWithTransparentOverflow) {
  CZanPicture p = GreyRow({0, 100}, true);
  ASSERT_TRUE(p.Resample2(4, 1, kZanInterpBilinear, kZanOverflowTransparent, true));
  EXPECT_EQ(BlueOf(p), (std::vector<int>{0, 25, 75, 100}));
  EXPECT_EQ(AlphaOf(p), (std::vector<int>{191, 255, 255, 191}));
}

// Here the outside counts as a real sample: blue is 0.75 * 200 + 0.25 * 0 = 150 and alpha stays
// 255.
TEST(PictureResampleTest, BackgroundOverflowReadsOpaqueBlack) {
  CZanPicture p = GreyRow({200, 200}, true);
  ASSERT_TRUE(p.Resample2(4, 1, kZanInterpBilinear, kZanOverflowBackground, true));
  EXPECT_EQ(BlueOf(p), (std::vector<int>{150, 200, 200, 150}));
  EXPECT_EQ(AlphaOf(p), (std::vector<int>{255, 255, 255, 255}));
}

TEST(PictureResampleTest, AveragingTakesTheFootprintMean) {
  CZanPicture even = GreyRow({0, 100, 200, 250}, false);
  ASSERT_TRUE(even.Resample2(2, 1, kZanInterpBicubic, kZanOverflowColor, false));
  EXPECT_EQ(BlueOf(even), (std::vector<int>{50, 225}));
  CZanPicture odd = GreyRow({0, 90, 180}, false);
  ASSERT_TRUE(odd.Resample2(2, 1, kZanInterpNearest, kZanOverflowColor, false));
  EXPECT_EQ(BlueOf(odd), (std::vector<int>{30, 150}));
}

// Blue is (0 + 0 + 200 + 100) / 4 = 75 = 0x4b, and alpha is (255 + 0 + 255 + 127) / 4 = 159 =
// 0x9f. Weighting blue by alpha would give 100 instead.
TEST(PictureResampleTest, AveragingInTwoDimensionsWeighsAlpha) {
  CZanPicture p = PictureOf(2, 2, {0xff000000, 0x00000000, 0xff0000c8, 0x7f000064}, true);
  ASSERT_TRUE(p.Resample2(1, 1, kZanInterpBilinear, kZanOverflowTransparent, false));
  // Colour and alpha are each the plain mean of the four.
  EXPECT_EQ(ArgbOf(p), (std::vector<uint32_t>{0x9f00004b}));
}

TEST(PictureResampleTest, SmoothingKernelSpreadsAPeak) {
  CZanPicture p = GreyRow({0, 240, 0}, false);
  ASSERT_TRUE(p.Resample2(3, 1, kZanInterpBSpline, kZanOverflowRepeat, true));
  EXPECT_EQ(BlueOf(p), (std::vector<int>{40, 160, 40}));
}

TEST(PictureResampleTest, WrapAndMirrorReadTheOtherSide) {
  CZanPicture wrap = GreyRow({0, 100}, false);
  ASSERT_TRUE(wrap.Resample2(4, 1, kZanInterpBilinear, kZanOverflowWrap, true));
  // -0.25 reads a quarter of the far pixel.
  EXPECT_EQ(BlueOf(wrap), (std::vector<int>{25, 25, 75, 75}));
  // Mirroring reads position -1 as pixel 0 itself. Were it pixel 1, the first value would be 25,
  // as with wrap.
  CZanPicture mirror = GreyRow({0, 100}, false);
  ASSERT_TRUE(mirror.Resample2(4, 1, kZanInterpBilinear, kZanOverflowMirror, true));
  EXPECT_EQ(BlueOf(mirror), (std::vector<int>{0, 25, 75, 100}));
}

TEST(PictureResampleTest, RefusedSizesAndArgumentsChangeNothing) {
  LogCapture log;
  CZanPicture p = GreyRow({10, 20, 30}, true);
  const std::vector<uint32_t> before = ArgbOf(p);
  EXPECT_FALSE(p.Resample2(0, 1, kZanInterpBilinear, kZanOverflowColor, true));
  // A negative width is reported as 0, hence two equal lines in the log.
  EXPECT_FALSE(p.Resample2(-5, 1, kZanInterpBilinear, kZanOverflowColor, true));
  EXPECT_FALSE(p.Resample2(20000, 1, kZanInterpBilinear, kZanOverflowColor, true));
  EXPECT_FALSE(p.Resample2(16384, 16385, kZanInterpBilinear, kZanOverflowColor, true));
  EXPECT_FALSE(p.Resample2(2, 1, 0, kZanOverflowColor, true));
  EXPECT_FALSE(p.Resample2(2, 1, 17, kZanOverflowColor, true));
  EXPECT_FALSE(p.Resample2(2, 1, kZanInterpBilinear, 7, true));
  EXPECT_EQ(ArgbOf(p), before);
  EXPECT_EQ(log.Text(),
            "CZanPicture::Resample2 refused a picture of 0x1\n"
            "CZanPicture::Resample2 refused a picture of 0x1\n"
            "CZanPicture::Resample2 refused a picture of 20000x1\n"
            "CZanPicture::Resample2 refused a picture of 16384x16385\n"
            "CZanPicture::Resample2 failed because interpolation 0 or overflow 1 is unknown\n"
            "CZanPicture::Resample2 failed because interpolation 17 or overflow 1 is unknown\n"
            "CZanPicture::Resample2 failed because interpolation 2 or overflow 7 is unknown\n");
}

}  // namespace
