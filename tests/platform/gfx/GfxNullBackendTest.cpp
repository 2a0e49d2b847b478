#include "platform/gfx/GfxNullBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t kOld = 0xff101010;
constexpr uint32_t kNew = 0xff20c040;

struct FillCase {
  std::string name;
  int width;
  int height;
  RECT fill;
  bool clip;
  RECT clipRect;
  // The part that changes: the fill within the target and the clip.
  RECT changed;
};

class GfxNullBackendFillTest : public ::testing::TestWithParam<FillCase> {
protected:
  void TearDown() override { GfxResetForTests(); }
};

// A fill changes exactly the pixels of its rectangle that lie on the target and in the clip,
// whatever the widths (one pixel, odd, not a power of two) and wherever the rectangle lies.
TEST_P(GfxNullBackendFillTest, ChangesOnlyTheFilledPart) {
  const FillCase& c = GetParam();
  CGfxNullBackend backend;
  const ZanGfxNativeTex target = backend.CreateTexture(c.width, c.height, D3DFMT_A8R8G8B8, true);
  ASSERT_NE(target, 0u);
  ASSERT_TRUE(backend.SetTarget(target));
  ASSERT_TRUE(backend.Fill(RECT{0, 0, c.width, c.height}, kOld));
  if (c.clip) {
    ASSERT_TRUE(backend.SetClip(&c.clipRect));
  }
  ASSERT_TRUE(backend.Fill(c.fill, kNew));
  ASSERT_TRUE(backend.SetClip(nullptr));

  std::vector<uint32_t> pixels(static_cast<size_t>(c.width * c.height));
  ASSERT_TRUE(backend.ReadPixels(target, RECT{0, 0, c.width, c.height}, pixels.data(),
                                 c.width * static_cast<int>(sizeof(uint32_t))));
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const bool in = x >= c.changed.left && x < c.changed.right && y >= c.changed.top &&
                      y < c.changed.bottom;
      ASSERT_EQ(pixels[static_cast<size_t>(y * c.width + x)], in ? kNew : kOld)
          << "at (" << x << "," << y << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fills, GfxNullBackendFillTest,
    ::testing::Values(
        FillCase{"Whole", 37, 5, {0, 0, 37, 5}, false, {}, {0, 0, 37, 5}},
        FillCase{"OnePixel", 9, 9, {4, 4, 5, 5}, false, {}, {4, 4, 5, 5}},
        FillCase{"OddInside", 40, 12, {3, 2, 36, 11}, false, {}, {3, 2, 36, 11}},
        FillCase{"PastTheEdges", 17, 6, {-5, -3, 30, 9}, false, {}, {0, 0, 17, 6}},
        FillCase{"Clipped", 33, 10, {0, 0, 33, 10}, true, {5, 1, 28, 7}, {5, 1, 28, 7}},
        FillCase{"OffTheTarget", 8, 8, {10, 0, 20, 8}, false, {}, {0, 0, 0, 0}},
        FillCase{"Empty", 8, 8, {5, 5, 5, 7}, false, {}, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

}  // namespace
