/*
 * Puts the window layer on its null backend and the audio on manual output, then registers a class
 * and opens a popup with it; both backends are chosen before the first window call.
 */
#include "HeadlessWindow.h"

#include "platform/audio/DsTestHooks.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"

namespace {

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

HWND MakeHeadlessWindow(const char* className, int width, int height) {
  ResetWindowLayerForTests(EWinBackend::Null);
  ZanAudioSetBackend(ZanAudioBackend::Manual);
  WNDCLASSA wc{};
  wc.lpfnWndProc = &Proc;
  wc.lpszClassName = className;
  RegisterClassA(&wc);
  return CreateWindowExA(0, className, "Kel", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                         nullptr, nullptr);
}
