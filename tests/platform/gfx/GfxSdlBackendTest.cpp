#include "platform/gfx/GfxSdlBackend.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"

namespace {

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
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
    ResetWindowLayerForTests(EWinBackend::Sdl);
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Proc;
    wc.lpszClassName = "GfxSdlBackendTest";
    RegisterClassA(&wc);
    m_hWnd = CreateWindowExA(0, "GfxSdlBackendTest", "Gfx", WS_POPUP, 0, 0, 64, 48, nullptr,
                             nullptr, nullptr, nullptr);
    ShowWindow(m_hWnd, SW_SHOWNORMAL);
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
  const ZanGfxNativeTex backBuffer = m_Backend.CreateTexture(c.width, c.height, D3DFMT_X8R8G8B8, true);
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

INSTANTIATE_TEST_SUITE_P(Sizes, GfxSdlBackendTest,
                         testing::Values(BackBufferCase{"WindowSized", 64, 48, true},
                                         BackBufferCase{"Stretched", 32, 24, false}),
                         [](const testing::TestParamInfo<BackBufferCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
