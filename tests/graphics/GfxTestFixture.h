/*
 * Gives graphics tests a fresh window, display manager and device for each test, and a log file
 * they can read back. SetUp calls Start with the null backend, and a test may call Start again to
 * change the backend or size. Tests then draw through View, TexMgr or Device and check the result
 * with Pixel or LogText.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/log/ZanLogFile.h"
#include "graphics/display/ZanDisplayMgrD3DWin.h"
#include "graphics/display/ZanDisplayRenderViewD3DWin.h"
#include "graphics/tex/ZanTexMgrD3DWin.h"
#include "platform/gfx/GfxNullBackend.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"

// A window, a display manager with a log and a 64x48 device on the null backend (or on SDL's
// dummy driver when a test asks for it).
class GfxTest : public ::testing::Test {
protected:
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }

  void SetUp() override { Start(EWinBackend::Null); }

  void TearDown() override {
    m_Mgr.reset();
    g_pZanDisplayMgr = nullptr;
    m_Log.Close();
    ResetWindowLayerForTests();
    GfxResetForTests();
    GfxSetPitchPaddingForTests(0);
    std::filesystem::remove(m_sLogPath);
  }

  void Start(EWinBackend kind, int width = 64, int height = 48) {
    // On a second Start the old manager must go before the window layer it was set up on is reset.
    m_Mgr.reset();
    ResetWindowLayerForTests(kind);
    GfxResetForTests();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("gfx_") + info->test_suite_name() + "_" + info->name() + ".log";
    // Parameterised tests have slashes in their names, which would otherwise point into folders
    // that do not exist.
    std::replace(name.begin(), name.end(), '/', '_');
    m_sLogPath = (std::filesystem::temp_directory_path() / name).string();
    std::filesystem::remove(m_sLogPath);
    m_Log.Close();
    m_Log.Open(m_sLogPath.c_str());
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Proc;
    wc.lpszClassName = "GfxTest";
    RegisterClassA(&wc);
    m_hWnd = CreateWindowExA(0, "GfxTest", "Gfx", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                             nullptr, nullptr);
    ShowWindow(m_hWnd, SW_SHOWNORMAL);
    m_Mgr = std::make_unique<CZanDisplayMgrD3DWin>();
    g_pZanDisplayMgr = m_Mgr.get();
    m_Mgr->m_pLog = &m_Log;
    m_Mgr->m_bLogDxErrors = true;
    // A failed assertion here ends only Start; a test that calls Start itself carries on unless it
    // checks for fatal failures.
    ASSERT_TRUE(m_Mgr->Init(m_hWnd));
    int status = 0;
    ASSERT_TRUE(View()->CreateDevice(false, width, height, 0, &status));
  }

  CZanDisplayRenderViewD3DWin* View() { return m_Mgr->GetRenderView(); }
  CZanTexMgr* TexMgr() { return m_Mgr->GetTexMgr(); }
  IDirect3DDevice9* Device() { return View()->m_pD3DDevice.get(); }

  std::string LogText() {
    std::ifstream in(m_sLogPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void ClearLog() { m_Log.Restart(); }

  // The back buffer's pixel.
  uint32_t Pixel(int x, int y) {
    uint32_t value = 0;
    // The right and bottom edges are exclusive, so this covers one pixel.
    const RECT one{x, y, x + 1, y + 1};
    EXPECT_EQ(Device()->ReadPixels(nullptr, one, &value, 4), D3D_OK);
    return value;
  }

  // Declared before m_Mgr, which keeps a pointer to it, so the manager is destroyed first.
  ZanLogFile m_Log;
  std::string m_sLogPath;
  HWND m_hWnd = nullptr;
  std::unique_ptr<CZanDisplayMgrD3DWin> m_Mgr;
};
