/*
 * Provides the base fixtures: one with a window, a fake clock and manual audio, and one that adds
 * a running root. SetUp opens the window first because the root is initialised on its handle, and
 * TearDown goes the other way. Time stands still unless a test advances the clock, which makes
 * updates repeatable.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/kel/Dynamic.h"
#include "app/kel/DynamicMgr.h"
#include "app/kel/LogicMgr.h"
#include "app/kel/ZanKel.h"
#include "platform/audio/DsTestHooks.h"
#include "platform/gfx/GfxNullBackend.h"
#include "platform/win32/FakeClock.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinWindow.h"

// A window of the backend asked for and the fake clock, ready for a root of the given size.
class KelWindowTest : public ::testing::Test {
protected:
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }

  void SetUp() override { OpenWindow(EWinBackend::Null, 64, 48); }

  void TearDown() override {
    // These layers hold state outside the fixture, including the address of m_Clock, so they are
    // reset before the fixture object goes away.
    GfxResetForTests();
    ResetWindowLayerForTests();
    ZanAudioResetForTests();
    ResetClockForTests();
  }

  void OpenWindow(EWinBackend kind, int width, int height, DWORD style = WS_POPUP) {
    // The backend is chosen by this reset, so it has to come before the window is created.
    ResetWindowLayerForTests(kind);
    GfxResetForTests();
    ZanAudioSetBackend(ZanAudioBackend::Manual);
    m_Clock.SetNowMs(10000);
    SetActiveClock(&m_Clock);
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Proc;
    wc.lpszClassName = "KelTest";
    RegisterClassA(&wc);
    m_hWnd = CreateWindowExA(0, "KelTest", "Kel", style, 0, 0, width, height, nullptr, nullptr,
                             nullptr, nullptr);
    ShowWindow(m_hWnd, SW_SHOWNORMAL);
  }

  CFakeClock m_Clock;
  HWND m_hWnd = nullptr;
};

// A running windowed root of 64 by 48 on the null backend.
class KelTest : public KelWindowTest {
protected:
  static constexpr uint32_t kFlags = CZanKel::kFlagWindowed | CZanKel::kFlagCapLogicDelta;

  void SetUp() override {
    KelWindowTest::SetUp();
    StartRoot(kFlags);
  }

  void TearDown() override {
    // The root goes first, while its window and the graphics and audio layers are still up; left
    // to the member's destructor, it would outlive them.
    m_pKel.reset();
    KelWindowTest::TearDown();
  }

  void StartRoot(uint32_t flags, int width = 64, int height = 48) {
    m_pKel = std::make_unique<CZanKel>();
    // A failed assertion here returns from this helper only, so the caller carries on with a root
    // that did not start. The size should match the one given to OpenWindow.
    ASSERT_TRUE(m_pKel->Init(m_hWnd, width, height, 32, flags, nullptr, nullptr))
        << m_pKel->m_nError;
  }

  CDynamicMgr* Dynamics() { return m_pKel->m_pDynamicMgr; }
  CLogic* Register(KelLogicFn fn, const char* name) {
    return m_pKel->m_pLogicMgr->Register(fn, name, 0);
  }
  // One update with the clock moved on by ms.
  void Step(uint32_t ms) {
    // The clock moves before the update, so that the update sees the new time.
    m_Clock.Advance(ms);
    Dynamics()->Update(true);
  }
  // The ids of the dynamics in list order.
  std::vector<int32_t> Order() {
    std::vector<int32_t> ids;
    // GetNext takes no argument: the manager keeps the position of the walk, so another walk must
    // not start inside this loop.
    for (CDynamic* d = Dynamics()->GetFirst(); d != nullptr; d = Dynamics()->GetNext()) {
      ids.push_back(d->m_nId);
    }
    return ids;
  }

  std::unique_ptr<CZanKel> m_pKel;
};
