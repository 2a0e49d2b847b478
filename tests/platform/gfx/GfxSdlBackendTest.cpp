#include "platform/gfx/GfxSdlBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/gfx/GfxDeviceFixture.h"
#include "platform/gfx/PaceClockFake.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"

namespace {

// A shown window of the SDL window layer, which the test resets when it ends.
HWND ShowSdlWindow(int width, int height) {
  ResetWindowLayerForTests(EWinBackend::Sdl);
  return GfxShowTestWindow(width, height);
}

// A back buffer the size of the window is drawn straight into it from the second frame on; one
// of another size goes through its texture and is stretched. Either way the back buffer reads
// back what the frame drew, after the present as before it.
struct BackBufferCase {
  const char* name;
  int width;
  int height;
  bool straight;
};

void PrintTo(const BackBufferCase& c, std::ostream* out) { *out << c.name; }

class GfxSdlBackendTest : public ::testing::TestWithParam<BackBufferCase> {
protected:
  void SetUp() override {
    m_hWnd = ShowSdlWindow(64, 48);
    ASSERT_TRUE(m_Backend.Open(m_hWnd, false));
  }
  void TearDown() override {
    m_Backend.Close();
    ResetWindowLayerForTests();
  }

  // A dark blue frame with a green square, half of it covered by a half-transparent red one.
  void DrawFrame(ZanGfxNativeTex backBuffer, ZanGfxNativeTex square) {
    ASSERT_TRUE(m_Backend.SetTarget(backBuffer));
    ASSERT_TRUE(m_Backend.Fill(RECT{0, 0, 64, 48}, 0xff000040));
    ASSERT_TRUE(m_Backend.Fill(RECT{4, 4, 12, 12}, 0xff00ff00));
    const ZanGfxVertex a{8, 4, 255, 255, 255, 128, 0, 0};
    const ZanGfxVertex b{16, 4, 255, 255, 255, 128, 1, 0};
    const ZanGfxVertex c{16, 12, 255, 255, 255, 128, 1, 1};
    const ZanGfxVertex d{8, 12, 255, 255, 255, 128, 0, 1};
    const ZanGfxVertex quad[6] = {a, b, c, a, c, d};
    ASSERT_TRUE(m_Backend.DrawTriangles(square, quad, 6));
  }

  uint32_t Pixel(ZanGfxNativeTex backBuffer, int x, int y) {
    uint32_t value = 0;
    EXPECT_TRUE(m_Backend.ReadPixels(backBuffer, RECT{x, y, x + 1, y + 1}, &value, 4));
    return value & 0xffffff;
  }

  HWND m_hWnd = nullptr;
  CGfxSdlBackend m_Backend;
};

TEST_P(GfxSdlBackendTest, BackBufferReadsBackWhatTheFrameDrew) {
  const BackBufferCase& c = GetParam();
  const ZanGfxNativeTex backBuffer =
      m_Backend.CreateTexture(c.width, c.height, D3DFMT_X8R8G8B8, true);
  const ZanGfxNativeTex square = m_Backend.CreateTexture(2, 2, D3DFMT_A8R8G8B8, false);
  ASSERT_NE(backBuffer, 0u);
  const std::vector<uint32_t> red(4, 0xffff0000);
  ASSERT_TRUE(m_Backend.Upload(square, RECT{0, 0, 2, 2}, red.data(), 8));
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    EXPECT_EQ(m_Backend.IsDrawingToWindow(), c.straight && frame > 0);
    DrawFrame(backBuffer, square);
    EXPECT_EQ(Pixel(backBuffer, 5, 5), 0x00ff00u);
    ASSERT_TRUE(m_Backend.Present(backBuffer));
    EXPECT_EQ(Pixel(backBuffer, 0, 0), 0x000040u);
    EXPECT_EQ(Pixel(backBuffer, 5, 5), 0x00ff00u);
    EXPECT_NEAR(static_cast<int>(Pixel(backBuffer, 9, 5) >> 16), 128, 2);
    EXPECT_EQ(Pixel(backBuffer, 9, 5) & 0xff, 0u);
    EXPECT_EQ(Pixel(backBuffer, 20, 20), 0x000040u);
  }
}

// Under the dummy driver the software renderer cannot wait for a retrace, so a present with the
// default interval waits out the display's refresh interval on the backend's clock; an
// immediate one, or SDL's vsync hint set off, presents at once.
struct PacingCase {
  const char* name;
  bool vsync;
  const char* hint;
  bool waits;
};

void PrintTo(const PacingCase& c, std::ostream* out) { *out << c.name; }

class GfxSdlBackendPacingTest : public ::testing::TestWithParam<PacingCase> {
protected:
  void SetUp() override { m_hWnd = ShowSdlWindow(32, 24); }
  void TearDown() override {
    unsetenv("SDL_RENDER_VSYNC");
    ResetWindowLayerForTests();
  }

  HWND m_hWnd = nullptr;
  PaceClockFake m_Clock;
};

TEST_P(GfxSdlBackendPacingTest, DefaultIntervalPresentsWaitForTheNextRefresh) {
  const PacingCase& c = GetParam();
  if (c.hint != nullptr) {
    setenv("SDL_RENDER_VSYNC", c.hint, 1);
  }
  CGfxSdlBackend backend(m_Clock.Seam());
  ASSERT_TRUE(backend.Open(m_hWnd, c.vsync));
  EXPECT_EQ(backend.IsPacingPresents(), c.waits);
  D3DDISPLAYMODE mode{};
  ASSERT_TRUE(backend.GetDisplayMode(0, &mode));
  const std::chrono::nanoseconds interval = GfxRefreshInterval(static_cast<int>(mode.RefreshRate));
  const ZanGfxNativeTex backBuffer = backend.CreateTexture(32, 24, D3DFMT_X8R8G8B8, true);
  // Each frame draws for 3 ms: the first waits an interval from its drawing less the slack,
  // the later ones an interval from the present before.
  const std::chrono::nanoseconds work = std::chrono::milliseconds(3);
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    ASSERT_TRUE(backend.SetTarget(backBuffer));
    ASSERT_TRUE(backend.Fill(RECT{0, 0, 32, 24}, 0xff000040));
    m_Clock.now += work;
    m_Clock.sleeps.clear();
    ASSERT_TRUE(backend.Present(backBuffer));
    const std::chrono::nanoseconds slack = frame == 0 ? CGfxPresentPacer::kDrawSlack
                                                      : std::chrono::nanoseconds{0};
    EXPECT_EQ(m_Clock.sleeps, c.waits ? std::vector{interval - slack - work}
                                      : std::vector<std::chrono::nanoseconds>{});
  }
  backend.Close();
}

INSTANTIATE_TEST_SUITE_P(Intervals, GfxSdlBackendPacingTest,
                         testing::Values(PacingCase{"Default", true, nullptr, true},
                                         PacingCase{"Immediate", false, nullptr, false},
                                         PacingCase{"HintOff", true, "0", false},
                                         PacingCase{"HintOn", false, "1", true}),
                         [](const testing::TestParamInfo<PacingCase>& info) {
                           return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Sizes, GfxSdlBackendTest,
                         testing::Values(BackBufferCase{"WindowSized", 64, 48, true},
                                         BackBufferCase{"Stretched", 32, 24, false}),
                         [](const testing::TestParamInfo<BackBufferCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
