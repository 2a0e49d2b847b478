#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "graphics/picture/ZanPicture.h"
#include "platform/gfx/GfxNullBackend.h"
#include "platform/gfx/GfxSdlBackend.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinCursor.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinWindow.h"
#include "support/XvfbServer.h"

// A real window on a private X server with a display manager on SDL's software renderer, for
// end-to-end frames: a test draws its frame and reads it back from a capture of the X screen.
namespace xvfbwin {

constexpr int kWindowX = 120;
constexpr int kWindowY = 90;
constexpr int kWidth = 200;
constexpr int kHeight = 150;
constexpr uint32_t kBackground = 0x204060;

inline LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

inline void PumpMessages() {
  MSG msg{};
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The X screen (or one window of it) as the server shows it, through ImageMagick and our own PNG
// decoding.
inline bool CaptureScreen(const std::string& path, CZanPicture* screen,
                          const std::string& window = "root") {
  if (!CXvfbServer::RunBounded({"import", "-window", window, path}, 10000)) {
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  return screen->Decode(bytes.data(), bytes.size(), CZanPicture::kTypePng);
}

// The screen pixel at (x, y) counted from the top.
inline uint32_t ScreenRgb(const CZanPicture& screen, int x, int y) {
  const ZanRgbQuad quad =
      screen.GetPixelColor(x, static_cast<int32_t>(screen.GetHeight()) - 1 - y, false);
  return static_cast<uint32_t>(quad.rgbRed) << 16 | static_cast<uint32_t>(quad.rgbGreen) << 8 |
         quad.rgbBlue;
}

inline bool Near(uint32_t actual, uint32_t expected) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>((actual >> shift) & 0xff);
    const int e = static_cast<int>((expected >> shift) & 0xff);
    if (std::abs(a - e) > 3) {
      return false;
    }
  }
  return true;
}

}  // namespace xvfbwin

class XvfbWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!CXvfbServer::HasProgram("Xvfb") || !CXvfbServer::HasProgram("import")) {
      GTEST_SKIP() << "Xvfb or ImageMagick's import is not installed";
    }
    std::string why;
    ASSERT_TRUE(m_Server.Start(&why)) << why;
    m_Server.UseForSdl();
    // SDL's own software renderer and X's plain images, no OpenGL: Mesa's software driver keeps
    // allocations past its unloading, which the leak check would count against us. The frame
    // still reaches the screen through the X server.
    m_Server.SetEnv("SDL_RENDER_DRIVER", "software");
    m_Server.SetEnv("SDL_FRAMEBUFFER_ACCELERATION", "0");
    ResetWindowLayerForTests(EWinBackend::Sdl);
    GfxResetForTests();
    WNDCLASSA wc{};
    wc.lpfnWndProc = &xvfbwin::Proc;
    wc.lpszClassName = "GfxXvfbTest";
    RegisterClassA(&wc);
    m_hWnd = CreateWindowExA(0, "GfxXvfbTest", "Gfx Xvfb", WS_POPUP, xvfbwin::kWindowX,
                             xvfbwin::kWindowY, xvfbwin::kWidth, xvfbwin::kHeight, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(m_hWnd, nullptr);
    ShowWindow(m_hWnd, SW_SHOWNORMAL);
    m_Mgr = std::make_unique<CZanDisplayMgrD3DWin>();
    g_pZanDisplayMgr = m_Mgr.get();
    ASSERT_TRUE(m_Mgr->Init(m_hWnd));
    int status = 0;
    ASSERT_TRUE(
        m_Mgr->GetRenderView()->CreateDevice(false, xvfbwin::kWidth, xvfbwin::kHeight, 0, &status))
        << status;
  }

  void TearDown() override {
    m_Mgr.reset();
    g_pZanDisplayMgr = nullptr;
    ResetWindowLayerForTests();
    GfxResetForTests();
    // SDL's video must not outlive the server: later tests start it again on the dummy driver.
    GfxQuitSdlForTests();
    std::filesystem::remove(m_sCapturePath);
  }

  // Draws one frame of the test's picture.
  virtual void DrawFrame() = 0;

  // Frames until the capture shows the window's corners in the background colour: the server
  // maps the window and the first frames on its own time. Gives up after a time limit.
  bool CaptureShownFrame(const POINT& origin, CZanPicture* screen) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      xvfbwin::PumpMessages();
      DrawFrame();
      if (HasFatalFailure()) {
        return false;
      }
      xvfbwin::PumpMessages();
      if (xvfbwin::CaptureScreen(m_sCapturePath, screen) &&
          xvfbwin::Near(xvfbwin::ScreenRgb(*screen, origin.x, origin.y), xvfbwin::kBackground) &&
          xvfbwin::Near(xvfbwin::ScreenRgb(*screen, origin.x + xvfbwin::kWidth - 1,
                                           origin.y + xvfbwin::kHeight - 1),
                        xvfbwin::kBackground)) {
        return true;
      }
      usleep(100 * 1000);
    }
    return false;
  }

  CXvfbServer m_Server;
  HWND m_hWnd = nullptr;
  std::unique_ptr<CZanDisplayMgrD3DWin> m_Mgr;
  std::string m_sCapturePath =
      (std::filesystem::temp_directory_path() / ("gfx_xvfb_" + std::to_string(getpid()) + ".png"))
          .string();
};
