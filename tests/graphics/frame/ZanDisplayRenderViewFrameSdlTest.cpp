#include <cstdlib>

#include "graphics/frame/FrameTestFixture.h"

namespace {

// SDL's software renderer under the dummy video driver, a 1280 by 720 output.
class FrameSdlTest : public FrameTest {
protected:
  void SetUp() override {
    SetActiveClock(&m_Clock);
    Start(EWinBackend::Sdl, 1280, 720);
  }

  void ExpectNear(int x, int y, uint32_t expected) {
    const uint32_t actual = Pixel(x, y);
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = static_cast<int>((actual >> shift) & 0xff);
      const int e = static_cast<int>((expected >> shift) & 0xff);
      EXPECT_LE(std::abs(a - e), 3) << x << "," << y << ": " << std::hex << actual << " vs "
                                    << expected;
    }
  }
};

TEST_F(FrameSdlTest, WorkAreaQuadrantsBetweenBlackBorders) {
  ASSERT_TRUE(InitPlain(1280, 720));
  ASSERT_TRUE(Frame()->BeginDrawing(false));
  Frame()->FillRect(0, 0, 511, 383, 0xffff0000);
  Frame()->FillRect(512, 0, 1023, 383, 0xff00ff00);
  Frame()->FillRect(0, 384, 511, 767, 0xff0000ff);
  Frame()->FillRect(512, 384, 1023, 767, 0xffffff00);
  Frame()->EndDrawing();
  // The 1365-wide view is scaled by 1281/1365 about its centre: the work area's left edge lands
  // near x 159.5, its middle at 640 and its right edge near 1120.5; rows by 721/768 from -0.5.
  const struct {
    int x, y;
    uint32_t rgb;
  } probes[] = {{80, 360, 0},         {1200, 360, 0},        {154, 100, 0},
                {1126, 600, 0},       {165, 100, 0xff0000},  {400, 180, 0xff0000},
                {880, 180, 0x00ff00}, {1115, 100, 0x00ff00}, {400, 540, 0x0000ff},
                {880, 540, 0xffff00}, {636, 356, 0xff0000},  {644, 364, 0xffff00},
                {400, 2, 0xff0000},   {400, 717, 0x0000ff}};
  for (const auto& p : probes) {
    ExpectNear(p.x, p.y, p.rgb);
  }
}

TEST_F(FrameSdlTest, CrossFadeHalfWayMixesOldAndNew) {
  ASSERT_TRUE(InitPlain(1280, 720));
  ASSERT_TRUE(Frame()->BeginDrawing(false));
  Frame()->FillRect(0, 0, 1023, 767, 0xffff0000);
  Frame()->EndDrawing();
  ASSERT_TRUE(Frame()->StartTransition(1000, 8, 0, nullptr, nullptr));
  m_Clock.Advance(500);
  ASSERT_TRUE(Frame()->BeginDrawing(false));
  Frame()->FillRect(0, 0, 1023, 767, 0xff0000ff);
  Frame()->EndDrawing();
  // The old red at full opacity, the new blue over it at 127 of 255.
  ExpectNear(640, 360, 0x80007f);
  ExpectNear(80, 360, 0);
}

}  // namespace
