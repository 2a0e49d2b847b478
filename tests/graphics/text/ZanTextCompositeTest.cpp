#include "graphics/text/ZanTextComposite.h"

#include <gtest/gtest.h>

#include <string>

#include "graphics/text/ZanTextRenderParams.h"

namespace {

struct CompositeCase {
  const char* name;
  int32_t mode;
  uint8_t shadowOpacity;
  uint32_t dst;
  uint32_t t, s, o;
  uint32_t expected;
};

class CompositeTest : public ::testing::TestWithParam<CompositeCase> {};

// Text 0xC86432, shadow blue, outline green, all opacities and weights 255 unless a case says.
TEST_P(CompositeTest, WorkedByHand) {
  const CompositeCase& c = GetParam();
  ZanTextRenderParams p;
  p.m_nMode = c.mode;
  p.m_dwColor = 0xC86432;
  p.m_dwShadowColor = 0x0000FF;
  p.m_dwOutlineColor = 0x00FF00;
  p.m_nShadowOpacity = c.shadowOpacity;
  EXPECT_EQ(ZanTextCompositePixel(p, c.dst, c.t, c.s, c.o), c.expected);
}

constexpr int32_t kNormal = ZanTextRenderParams::kModeNormal;
constexpr int32_t kSet = ZanTextRenderParams::kModeSet;
constexpr int32_t kCombine = ZanTextRenderParams::kModeCombine;
constexpr int32_t kAverage = ZanTextRenderParams::kModeCombineAvg;
constexpr int32_t kNoTrans = ZanTextRenderParams::kModeNoTrans;

const CompositeCase kCompositeCases[] = {
    {"NormalFullText", kNormal, 255, 0xFF102030, 255, 0, 0, 0xFFC86432},
    {"NormalUncoveredUntouched", kNormal, 255, 0x7F102030, 0, 0, 0, 0x7F102030},
    // a_t = 128: ((128 x 200 / 255) x 128) / 255 = 50, then 25 and 12.
    {"NormalHalfTextSquares", kNormal, 255, 0xFF102030, 128, 0, 0, 0xFF32190C},
    {"NormalOutlineOnly", kNormal, 255, 0xFF102030, 0, 0, 255, 0xFF00FF00},
    // a_s = 128 counts twice: (128 x 128) / 255 = 64.
    {"NormalShadowOpacityTwice", kNormal, 128, 0xFF102030, 0, 255, 0, 0xFF000040},
    {"NoTransBlackensUncovered", kNoTrans, 255, 0x7F102030, 0, 0, 0, 0x7F000000},
    {"SetUncoveredIsTransparentBlack", kSet, 255, 0xFF102030, 0, 0, 0, 0x00000000},
    {"SetFullText", kSet, 255, 0x00102030, 255, 0, 0, 0xFFC86432},
    {"SetShadow", kSet, 255, 0x00102030, 0, 255, 0, 0xFF0000FF},
    // Green (255 x 127) / 255 = 127 under a half shadow of blue 64; alpha 127 + 128.
    {"SetOutlineUnderHalfShadow", kSet, 128, 0x00102030, 0, 255, 255, 0xFF007F40},
    {"CombineOntoTransparent", kCombine, 255, 0x00102030, 255, 0, 0, 0xFFC86432},
    {"CombineOntoOpaque", kCombine, 255, 0xFF000000, 255, 0, 0, 0xFFC86432},
    // k_t = 128 + (127 x 128) / 256 = 191; red (191 x 200) / 255 + (64 x 255) / 255 = 213;
    // alpha (127 x 128) / 255 + 128 = 191.
    {"CombineHalfOntoHalf", kCombine, 255, 0x80FFFFFF, 128, 0, 0, 0xBFD58A65},
    // m_s = 64: k_t = 128 + 16256 / 192 = 212; red 166 + 43; alpha 64 + (127 x 64) / 255.
    {"AverageHalfOntoHalf", kAverage, 255, 0x80FFFFFF, 128, 0, 0, 0x5FD17E54},
    // All three layers onto alpha 128: k_o = 255, A1 = 255; k_s = 128 + 16256 / 383 = 170,
    // A2 = 255; k_t = 64 + 12224 / 319 = 102. Red 80 + 0, green 40 + 51, blue 20 + 102.
    {"CombineAllLayers", kCombine, 255, 0x80FFFFFF, 64, 128, 255, 0xFF505B7A},
    // m_o = 191, m_s = 128, m_t = 96: k_s = 128 + 16256 / 319 = 178, k_t = 64 + 12224 / 192
    // = 127. Red 99 + 0, green 49 + 38, blue 24 + 89; alpha 24 + (191 x (95 + 64)) / 255.
    {"AverageAllLayers", kAverage, 255, 0x80FFFFFF, 64, 128, 255, 0x8F635771},
    {"UnknownModeLeavesThePixel", 6, 255, 0x12345678, 255, 255, 255, 0x12345678},
};

INSTANTIATE_TEST_SUITE_P(Modes, CompositeTest, ::testing::ValuesIn(kCompositeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The compositing loop leaves the pixels this answers for alone: each must be one the pixel's
// composite would give back unchanged, and the plain mode's uncovered pixels are among them.
TEST(CompositeKeepsTest, OnlyPixelsTheCompositeLeavesAlone) {
  const uint32_t masks[][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {255, 255, 255}};
  for (int32_t mode : {kNormal, kNoTrans, kSet, kCombine, kAverage}) {
    ZanTextRenderParams p;
    p.m_nMode = mode;
    p.m_dwColor = 0xC86432;
    for (const auto& m : masks) {
      for (uint32_t dst : {0x00000000u, 0x7F102030u, 0xFFFFFFFFu}) {
        if (ZanTextCompositeKeeps(p, m[0], m[1], m[2])) {
          EXPECT_EQ(ZanTextCompositePixel(p, dst, m[0], m[1], m[2]), dst) << "mode " << mode;
        }
      }
    }
    EXPECT_EQ(ZanTextCompositeKeeps(p, 0, 0, 0), mode == kNormal) << "mode " << mode;
  }
}

}  // namespace
