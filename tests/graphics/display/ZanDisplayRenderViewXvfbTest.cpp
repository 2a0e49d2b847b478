#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "graphics/picture/ZanPicture.h"
#include "graphics/tex/ZanTex.h"
#include "graphics/tex/ZanTexMgrD3DWin.h"
#include "platform/gfx/GfxNullBackend.h"
#include "platform/gfx/GfxSdlBackend.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinCursor.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinWindow.h"
#include "support/XvfbServer.h"

namespace {

constexpr int kWindowX = 120;
constexpr int kWindowY = 90;
constexpr int kWidth = 200;
constexpr int kHeight = 150;
constexpr uint32_t kBackground = 0x204060;

// A rectangle of the client area, inclusive, that must show one colour.
struct Patch {
  int left, top, right, bottom;
  uint32_t rgb;
};

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void PumpMessages() {
  MSG msg{};
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The X screen as the server shows it, through ImageMagick and our own PNG decoding.
bool CaptureScreen(const std::string& path, CZanPicture* screen) {
  if (!CXvfbServer::RunBounded({"import", "-window", "root", path}, 10000)) {
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  return screen->Decode(bytes.data(), bytes.size(), CZanPicture::kTypePng);
}

// The screen pixel at (x, y) counted from the top.
uint32_t ScreenRgb(const CZanPicture& screen, int x, int y) {
  const ZanRgbQuad quad =
      screen.GetPixelColor(x, static_cast<int32_t>(screen.GetHeight()) - 1 - y, false);
  return static_cast<uint32_t>(quad.rgbRed) << 16 | static_cast<uint32_t>(quad.rgbGreen) << 8 |
         quad.rgbBlue;
}

bool Near(uint32_t actual, uint32_t expected) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>((actual >> shift) & 0xff);
    const int e = static_cast<int>((expected >> shift) & 0xff);
    if (std::abs(a - e) > 3) {
      return false;
    }
  }
  return true;
}

class DisplayXvfbTest : public ::testing::Test {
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
    wc.lpfnWndProc = &Proc;
    wc.lpszClassName = "GfxXvfbTest";
    RegisterClassA(&wc);
    m_hWnd = CreateWindowExA(0, "GfxXvfbTest", "Gfx Xvfb", WS_POPUP, kWindowX, kWindowY, kWidth,
                             kHeight, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_hWnd, nullptr);
    ShowWindow(m_hWnd, SW_SHOWNORMAL);
    m_Mgr = std::make_unique<CZanDisplayMgrD3DWin>();
    g_pZanDisplayMgr = m_Mgr.get();
    ASSERT_TRUE(m_Mgr->Init(m_hWnd));
    int status = 0;
    ASSERT_TRUE(m_Mgr->GetRenderView()->CreateDevice(false, kWidth, kHeight, 0, &status))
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

  // Known sprites on a known background: solid squares and a red-then-blue 2x1 texture turned
  // by a quarter and scaled by 8 about its centre (1, 0.5) placed on (120, 100).
  void DrawFrame() {
    CZanDisplayRenderViewD3DWin* view = m_Mgr->GetRenderView();
    CZanTexMgr* texMgr = m_Mgr->GetTexMgr();
    if (m_Sprites.empty()) {
      m_Sprites = {texMgr->CreateSolidTex(20, 20, 0xffff0000, 1, 0),
                   texMgr->CreateSolidTex(30, 10, 0xff00ff00, 1, 0),
                   texMgr->CreateSolidTex(16, 40, 0xff0000ff, 1, 0),
                   texMgr->CreateSolidTex(2, 1, 0xffffff00, 1, 0)};
      for (CZanTex* sprite : m_Sprites) {
        ASSERT_NE(sprite, nullptr);
      }
      m_Sprites[3]->SetPixel(1, 0, 0xffff00ff, 0xffffffff);
    }
    ASSERT_TRUE(view->BeginDrawing(true));
    view->FillRect(0, 0, kWidth - 1, kHeight - 1, 0xff000000 | kBackground);
    view->DrawTex(m_Sprites[0], 10, 10, nullptr, 0xffffffff, nullptr);
    view->DrawTex(m_Sprites[1], 150, 20, nullptr, 0xffffffff, nullptr);
    view->DrawTex(m_Sprites[2], 60, 90, nullptr, 0xffffffff, nullptr);
    const ZanRenderPoint centre{1.0f, 0.5f};
    view->DrawTexEx(m_Sprites[3], 120, 100, 8, 8, std::numbers::pi_v<float> / 2, &centre,
                    0xffffffff, nullptr);
    view->EndDrawing();
  }

  // Frames until the capture shows the window's corners in the background colour: the server
  // maps the window and the first frames on its own time. Gives up after a time limit.
  bool CaptureShownFrame(const POINT& origin, CZanPicture* screen) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      PumpMessages();
      DrawFrame();
      if (HasFatalFailure()) {
        return false;
      }
      PumpMessages();
      if (CaptureScreen(m_sCapturePath, screen) &&
          Near(ScreenRgb(*screen, origin.x, origin.y), kBackground) &&
          Near(ScreenRgb(*screen, origin.x + kWidth - 1, origin.y + kHeight - 1), kBackground)) {
        return true;
      }
      usleep(100 * 1000);
    }
    return false;
  }

  CXvfbServer m_Server;
  HWND m_hWnd = nullptr;
  std::unique_ptr<CZanDisplayMgrD3DWin> m_Mgr;
  std::vector<CZanTex*> m_Sprites;
  std::string m_sCapturePath =
      (std::filesystem::temp_directory_path() / ("gfx_xvfb_" + std::to_string(getpid()) + ".png"))
          .string();
};

TEST_F(DisplayXvfbTest, CaptureOfTheXScreenShowsTheSpritesWhereTheyBelong) {
  POINT origin{0, 0};
  ASSERT_TRUE(ClientToScreen(m_hWnd, &origin));
  EXPECT_EQ(origin.x, kWindowX) << "no window manager moves the window";
  EXPECT_EQ(origin.y, kWindowY);
  CZanPicture screen;
  ASSERT_TRUE(CaptureShownFrame(origin, &screen)) << "the frame never showed on the X screen";
  // The client area starts exactly at the origin: the pixels just outside are the server's.
  EXPECT_FALSE(Near(ScreenRgb(screen, origin.x - 1, origin.y - 1), kBackground));
  EXPECT_FALSE(Near(ScreenRgb(screen, origin.x + kWidth, origin.y + kHeight), kBackground));

  const Patch patches[] = {
      {10, 10, 29, 29, 0xff0000},    {150, 20, 179, 29, 0x00ff00},
      {60, 90, 75, 129, 0x0000ff},   {116, 92, 123, 99, 0xffff00},
      {116, 100, 123, 107, 0xff00ff},
  };
  const auto expected = [&](int x, int y) {
    for (const Patch& patch : patches) {
      if (x >= patch.left && x <= patch.right && y >= patch.top && y <= patch.bottom) {
        return patch.rgb;
      }
    }
    return kBackground;
  };
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t actual = ScreenRgb(screen, origin.x + x, origin.y + y);
      if (!Near(actual, expected(x, y)) && ++wrong <= 10) {
        ADD_FAILURE() << "client " << x << "," << y << ": " << std::hex << actual << " instead of "
                      << expected(x, y);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
