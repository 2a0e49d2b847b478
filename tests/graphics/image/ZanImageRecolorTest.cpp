/*
 * Recolours pixels in several modes and checks the result both for a plain composite and for one
 * turned by 90 degrees. Each table row gives a source pixel, a target colour, a mode, a gamma and
 * a shift with the pixel expected from them. Both paths draw onto transparent destinations, so the
 * new colour can be read directly. Two more tests cover an opaque destination and sizes that do
 * not match.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/image/TestImages.h"
#include "graphics/image/ZanImageOps.h"

namespace {

// In the first row 0xffff8000 is multiplied by (200, 100, 50): red 255 * 200 / 255 = 200 = 0xc8,
// green 128 * 100 / 255 = 50 = 0x32, and blue stays 0.
struct RecolorCase {
  const char* name;
  uint32_t source;
  int32_t r, g, b, mode;
  float gamma, shift;
  uint32_t expected;
};

// Opaque sources over a transparent destination show the new colour itself; hand values, one
// step of slack for single-precision HSL.
const RecolorCase kCases[] = {
    {"MultiplyScalesEachChannel", 0xffff8000, 200, 100, 50, 1, 1, 0, 0xffc83200},
    {"MultiplyWithAShiftLightensFirst", 0xff000000, 255, 255, 255, 1, 1, 0.5f, 0xff7f7f7f},
    {"MultiplyPastTheRangeWithGammaStaysBlack", 0xff804020, 255, 255, 255, 1, 1.5f, -1, 0xff000000},
    {"ColourTakesHueAndSaturation", 0xff808080, 255, 0, 0, 2, 1, 0, 0xffff0101},
    {"HueKeepsTheSourceSaturation", 0xffff0000, 0, 255, 0, 3, 1, 0, 0xff00ff00},
    {"HueOfGreyStaysGrey", 0xff808080, 0, 255, 0, 3, 1, 0, 0xff808080},
    {"SaturationOfGreyTarget", 0xffff0000, 128, 128, 128, 4, 1, 0, 0xff7f7f7f},
    {"LightnessTowardsWhite", 0xff123456, 255, 255, 255, 5, 1, 0, 0xffffffff},
    {"LightnessTowardsBlack", 0xff123456, 0, 0, 0, 5, 0, 0, 0xff000000},
    {"LightnessShiftedDown", 0xffff0000, 255, 255, 255, 5, 1, -0.5f, 0xffff0000},
    {"OtherModesPassThrough", 0xff0ac81e, 1, 2, 3, 9, 1, 0, 0xff0ac81e},
    {"HalfAlphaKeepsItsAlpha", 0x80ff8000, 200, 100, 50, 1, 1, 0, 0x80c83200},
    {"TransparentSourceChangesNothing", 0x00ffffff, 200, 100, 50, 1, 1, 0, 0x00000000},
};

// The shift binds before the mask: Channel(0xffc83200, 8) is 0x32, or 50.
int Channel(uint32_t p, int shift) { return int(p >> shift & 0xff); }

class RecolorTest : public ::testing::TestWithParam<std::tuple<RecolorCase, int32_t>> {};

INSTANTIATE_TEST_SUITE_P(Modes, RecolorTest, CasesWithPads(kCases), CaseAndPadName<RecolorCase>);

TEST_P(RecolorTest, GivesTheNewColour) {
  const auto& [c, pad] = GetParam();
  // Two equal pixels: the second takes the first's result.
  TestArgb src(2, 1, pad, {c.source, c.source});
  // Turned by 90 degrees the 2 x 1 source is 1 wide and 2 high; about centre (0, 1) it starts at
  // (0, 0) and fills this image exactly.
  TestArgb over(2, 1, pad), turned(1, 2, pad);
  turned.m_bAngleInDegrees = true;
  ASSERT_TRUE(ZanImageRecolorOver(&over, &src, c.r, c.g, c.b, c.mode, c.gamma, c.shift));
  ASSERT_TRUE(
      ZanImageRecolorRotated(&turned, &src, 0, 1, c.r, c.g, c.b, 90, c.mode, c.gamma, c.shift));
  for (const uint32_t p : {over.At(0, 0), over.At(1, 0), turned.At(0, 0), turned.At(0, 1)}) {
    // Alpha must match exactly; only the colour channels get the slack of one.
    EXPECT_EQ(p >> 24, c.expected >> 24);
    for (int shift = 0; shift <= 16; shift += 8) {
      EXPECT_NEAR(Channel(p, shift), Channel(c.expected, shift), 1) << std::hex << p;
    }
  }
}

TEST(RecolorOverTest, CompositesOntoTheDestination) {
  TestArgb src(1, 1, 0, {0x80ffffff});
  TestArgb dst(1, 1, 0, {0xff000000});
  ASSERT_TRUE(ZanImageRecolorOver(&dst, &src, 255, 0, 0, 1, 1, 0));
  // White multiplied by red is red, and at alpha 128 over opaque black it leaves 255 * 128 / 255 =
  // 128 = 0x80.
  EXPECT_EQ(dst.At(0, 0), 0xff800000u);
}

TEST(RecolorOverTest, SizesMustAgree) {
  // Both images have two pixels, so the shape and not the count must cause the refusal.
  TestArgb src(2, 1, 0, {0xffffffff, 0xffffffff});
  TestArgb dst(1, 2, 0);
  EXPECT_FALSE(ZanImageRecolorOver(&dst, &src, 255, 0, 0, 1, 1, 0));
}

}  // namespace
