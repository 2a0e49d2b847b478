#pragma once

#include <string>
#include <vector>

#include "platform/audio/DsTestHooks.h"
#include "platform/gfx/GfxFaults.h"
#include "platform/gfx/GfxNullBackend.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinMessageBox.h"
#include "platform/win32/WinWindow.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "shell/ShellTestFolder.h"
#include "shell/kel/DisplayModes.h"
#include "shell/game/GameMgr.h"
#include "shell/kel/KelRoot.h"
#include "shell/sound/KelSounds.h"
#include "shell/kel/ViewFrameSetup.h"
#include "shell/state/StateMgr.h"
#include "support/ImageFixtures.h"

// A shell folder and a window on the null backends (sound on the manual output), where the game
// manager starts the sprite library as the game does.
class KelShellTest : public ShellFolderTest {
protected:
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }

  void SetUp() override {
    ShellFolderTest::SetUp();
    ResetWindowLayerForTests();
    GfxResetForTests();
    ZanAudioSetBackend(ZanAudioBackend::Manual);
    ResetMessageBoxForTests();
    g_bDisplayChanging = false;
    g_bWindowSizedOnce = false;
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Proc;
    wc.lpszClassName = "KelShellTest";
    RegisterClassA(&wc);
    g_hWnd = CreateWindowExA(0, "KelShellTest", "Kel", WS_POPUP, 0, 0, 1024, 768, nullptr,
                             nullptr, nullptr, nullptr);
    ShowWindow(g_hWnd, SW_SHOWNORMAL);
    SizeWindow(1024, 768);
  }

  void TearDown() override {
    g_StateMgr.Term();
    FreeKel();
    DeleteOggDecoderObject();
    GfxClearFaults();
    GfxResetForTests();
    ZanAudioResetForTests();
    ResetMessageBoxForTests();
    ResetWindowLayerForTests();
    g_bDisplayChanging = false;
    g_bWindowSizedOnce = false;
    ShellFolderTest::TearDown();
  }

  // The window's client area and the windowed size become width by height.
  void SizeWindow(int width, int height) {
    SetWindowPos(g_hWnd, HWND_NOTOPMOST, 0, 0, width, height, SWP_NOMOVE);
    g_nWindowWidth = width;
    g_nWindowHeight = height;
  }

  // A PNG file's bytes, as an archive folder holds them.
  static std::string PngFile(uint32_t width, uint32_t height) {
    const std::vector<uint8_t> bytes = MakePngFixture(PngKind::Rgb, width, height).bytes;
    return {bytes.begin(), bytes.end()};
  }

  bool StartKel(bool windowed) {
    g_GameMgr.SetStartFullScreen(!windowed);
    return g_GameMgr.InitKel();
  }
};
