#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/FakeClock.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinWindow.h"

// A window on the null backend whose procedure records every message and passes it to
// DefWindowProcA; the fake clock is active while it lives.
class WinTestWindow : public ::testing::Test {
protected:
  struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };

  static std::vector<Seen>& Log() {
    static std::vector<Seen> s_Log;
    return s_Log;
  }

  static LRESULT CALLBACK_Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Log().push_back({message, wParam, lParam});
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }

  void SetUp() override {
    ResetWindowLayerForTests();
    SetActiveClock(&m_Clock);
    m_Clock.SetNowMs(10000);
    Log().clear();
  }

  void TearDown() override {
    ResetWindowLayerForTests();
    ResetClockForTests();
  }

  // A registered class and a shown 640x480 popup window at (100, 50).
  HWND MakeWindow(UINT classStyle = 0, const char* className = "TestClass") {
    WNDCLASSA wc{};
    wc.style = classStyle;
    wc.lpfnWndProc = &CALLBACK_Proc;
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, className, "Test", WS_POPUP, 100, 50, 640, 480, nullptr, nullptr,
                                nullptr, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    Log().clear();
    return hwnd;
  }

  // Removes and dispatches everything waiting; returns the removed messages in order.
  std::vector<MSG> Pump() {
    std::vector<MSG> removed;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      removed.push_back(msg);
      if (msg.message == WM_QUIT) {
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    return removed;
  }

  static std::vector<UINT> Messages(const std::vector<MSG>& msgs) {
    std::vector<UINT> out;
    for (const MSG& m : msgs) {
      out.push_back(m.message);
    }
    return out;
  }

  static std::vector<UINT> LoggedMessages() {
    std::vector<UINT> out;
    for (const Seen& s : Log()) {
      out.push_back(s.message);
    }
    return out;
  }

  CFakeClock m_Clock;
};
