#include "graphics/image/ZanHsl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(HslTest, SetHoldsLightnessAndGamma) {
  ZanHsl c;
  c.Set(0.5f, 1.0f, 1.2f, 0.05f);
  EXPECT_EQ(c.h, 0.5f);
  EXPECT_EQ(c.s, 1.0f);
  EXPECT_EQ(c.l, 1.0f);
  EXPECT_EQ(c.gamma, 0.1f);
  c.Set(0, 0, -3, 9);
  EXPECT_EQ(c.l, 0.0f);
  EXPECT_EQ(c.gamma, 5.0f);
  c.Set(0, 0, std::nanf(""), std::nanf(""));
  EXPECT_EQ(c.l, 0.0f);
  EXPECT_EQ(c.gamma, 0.1f);
}

TEST(HslTest, GreyHasNoHueOrSaturation) {
  ZanHsl c;
  c.SetFromRgb(128, 128, 128, 1);
  EXPECT_EQ(c.h, 0.0f);
  EXPECT_EQ(c.s, 0.0f);
  EXPECT_EQ(c.l, 0.50196081f);
  int32_t r = 0, g = 0, b = 0;
  c.ToRgb(&r, &g, &b);
  EXPECT_EQ(r, 128);
  EXPECT_EQ(g, 128);
  EXPECT_EQ(b, 128);
}

struct HueCase {
  const char* name;
  int32_t r, g, b;
  float h, s, l;
  int32_t backR, backG, backB;
};

// Cyan and magenta come back one step short in one channel: their hue less a third lands just
// under the 1/6 bound in single precision, and the ramp there is truncated.
const HueCase kHues[] = {
    {"Red", 255, 0, 0, 0.0f, 1, 0.5f, 255, 0, 0},
    {"Yellow", 255, 255, 0, 1.0f / 6, 1, 0.5f, 255, 255, 0},
    {"Green", 0, 255, 0, 2.0f / 6, 1, 0.5f, 0, 255, 0},
    {"Cyan", 0, 255, 255, 3.0f / 6, 1, 0.5f, 0, 255, 254},
    {"Blue", 0, 0, 255, 4.0f / 6, 1, 0.5f, 0, 0, 255},
    {"Magenta", 255, 0, 255, 5.0f / 6, 1, 0.5f, 254, 0, 255},
    {"Black", 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"White", 255, 255, 255, 0, 0, 1, 255, 255, 255},
    {"DarkOrange", 200, 100, 0, 1.0f / 12, 1, 100.0f / 255, 200, 100, 0},
};

class HslRoundTripTest : public ::testing::TestWithParam<HueCase> {};

INSTANTIATE_TEST_SUITE_P(Colours, HslRoundTripTest, ::testing::ValuesIn(kHues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(HslRoundTripTest, ComesBack) {
  const HueCase& c = GetParam();
  ZanHsl hsl;
  hsl.SetFromRgb(c.r, c.g, c.b, 1);
  EXPECT_NEAR(hsl.h, c.h, 1e-6);
  EXPECT_NEAR(hsl.s, c.s, 1e-6);
  EXPECT_NEAR(hsl.l, c.l, 1e-6);
  int32_t r = -1, g = -1, b = -1;
  hsl.ToRgb(&r, &g, &b);
  EXPECT_EQ(r, c.backR);
  EXPECT_EQ(g, c.backG);
  EXPECT_EQ(b, c.backB);
}

TEST(HslTest, GammaBendsTheChannels) {
  ZanHsl c;
  c.SetFromRgb(64, 64, 64, 2);
  // (64 / 255)^(1/2) = 0.50098.
  EXPECT_NEAR(c.l, 0.50098f, 1e-5);
  int32_t r = 0, g = 0, b = 0;
  c.ToRgb(&r, &g, &b);
  EXPECT_NEAR(r, 64, 1);
}

TEST(HslTest, LightnessPastTheRangeGivesNoNaN) {
  // A shifted lightness below 0 with a gamma that is not a whole number: the power of the
  // negative channel would be NaN; it is held to 0 first.
  ZanHsl c;
  c.SetFromRgb(128, 64, 32, 1.5f);
  c.l -= 1.0f;
  int32_t r = -1, g = -1, b = -1;
  c.ToRgb(&r, &g, &b);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 0);
  c.l += 3.0f;
  c.ToRgb(&r, &g, &b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(b, 255);
}

}  // namespace
