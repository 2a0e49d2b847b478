/*
 * Drives the touch manager with scripted fingers through a small window layer. A scripted touch is
 * queued as a message, Pump dispatches it to TouchProc, and that passes it to the manager under
 * test through s_pMgr. The manager keeps a stroke for each finger that is down and calls the
 * helper, which writes every event down as text to compare. Only fingers that go down after Init
 * get a stroke. Serials, looked-up touch functions and the clock are shared state, so SetUp resets
 * them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/touch/ZanStroke.h"
#include "app/touch/ZanTouchEvent.h"
#include "app/touch/ZanTouchHelper.h"
#include "app/touch/ZanTouchMgrWin.h"
#include "platform/win32/FakeClock.h"
#include "platform/win32/ScriptedInput.h"
#include "platform/win32/WinBackend.h"
#include "platform/win32/WinNullBackend.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinSystem.h"
#include "platform/win32/WinTouch.h"
#include "platform/win32/WinWindow.h"

namespace {

using ::testing::ElementsAre;

// Records each event as "<type> <id> <primary> <x> <y> serial <n> points <k>"; game coordinates
// are screen coordinates minus 100.
class CRecordingHelper : public CZanTouchHelper {
public:
  bool OnTouchEvent(CZanTouchEvent* e, CZanStroke* s) override {
    m_Events.push_back(std::to_string(e->m_dwType) + " " + std::to_string(e->m_dwId) + " " +
                       (e->m_bPrimary ? "p" : "-") + " " + std::to_string(e->m_nX) + " " +
                       std::to_string(e->m_nY) + " serial " + std::to_string(s->GetSerial()) +
                       " points " + std::to_string(s->GetPointCount()));
    return true;
  }
  void ScreenToGame(POINT* out, int32_t x, int32_t y) override { *out = {x - 100, y - 100}; }
  std::vector<std::string> m_Events;
};

CZanTouchMgrWin* s_pMgr = nullptr;

// The low word of wParam is the number of contacts and lParam is the touch handle. A message the
// manager refuses has to reach DefWindowProc, which closes the handle; TearDown checks that none
// stays open.
LRESULT TouchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TOUCH && s_pMgr != nullptr &&
      s_pMgr->OnTouch(LOWORD(wParam), reinterpret_cast<HTOUCHINPUT>(lParam))) {
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class ZanTouchMgrTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetWindowLayerForTests();
    CZanTouchMgrWin::ResetTouchFunctionsForTests();
    // Serials are counted across all strokes, so without this the "serial 1" in the expected texts
    // would depend on which tests ran before.
    CZanStroke::ResetSerialsForTests();
    SetActiveClock(&m_Clock);
    m_Clock.SetNowMs(1000);
    GetNullWindowBackend().SetTouchDeviceCount(1);
    WNDCLASSA wc{};
    wc.lpfnWndProc = &TouchProc;
    wc.lpszClassName = "Touch";
    RegisterClassA(&wc);
    m_hWnd = CreateWindowExA(0, "Touch", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                             nullptr);
    ShowWindow(m_hWnd, SW_SHOW);
    s_pMgr = &m_Mgr;
  }
  void TearDown() override {
    // Cleared before Term, so that a message arriving from here on takes the default path and does
    // not reach a manager that is shutting down.
    s_pMgr = nullptr;
    m_Mgr.Term();
    EXPECT_EQ(GetOpenTouchHandleCount(), 0) << "every touch handle closed";
    ResetWindowLayerForTests();
    ResetClockForTests();
  }
  // Empties the queue and returns without waiting. Until it runs, scripted touches have no effect
  // on the manager.
  void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageA(&msg);
    }
  }

  CFakeClock m_Clock;
  HWND m_hWnd = nullptr;
  CZanTouchMgrWin m_Mgr;
  CRecordingHelper m_Helper;
};

TEST_F(ZanTouchMgrTest, DownMovesUpMakeOneStroke) {
  ASSERT_TRUE(m_Mgr.Init(m_hWnd, &m_Helper));
  // Windows reports touch in hundredths of a pixel: 123.45 arrives as 12345, is cut to 123, and
  // becomes 23 once the helper has taken off 100.
  ScriptTouch(1, ETouchPhase::Down, 123.45f, 200.0f);
  ScriptTouch(1, ETouchPhase::Move, 130.0f, 210.0f);
  ScriptTouch(1, ETouchPhase::Move, 130.0f, 210.4f);  // the same pixel: no event, no point
  ScriptTouch(1, ETouchPhase::Move, 140.0f, 220.0f);
  Pump();
  ASSERT_EQ(m_Mgr.GetStrokeCount(), 1);
  CZanStroke* stroke = m_Mgr.GetFirstStroke();
  ASSERT_NE(stroke, nullptr);
  EXPECT_EQ(stroke->GetPointCount(), 3);
  EXPECT_EQ(stroke->GetPoint(0)->m_nX, 23) << "12345 hundredths are 123 pixels";
  EXPECT_EQ(m_Mgr.GetNextStroke(), nullptr);
  ScriptTouch(1, ETouchPhase::Up, 140.0f, 220.0f);
  Pump();
  // The leading 0, 1 and 2 stand for down, move and up. The up at the last position still adds a
  // fourth point, unlike a move within the same pixel, which is dropped.
  EXPECT_THAT(m_Helper.m_Events,
              ElementsAre("0 1 p 23 100 serial 1 points 1", "1 1 p 30 110 serial 1 points 2",
                          "1 1 p 40 120 serial 1 points 3", "2 1 p 40 120 serial 1 points 4"));
  EXPECT_EQ(m_Mgr.GetStrokeCount(), 0);
  EXPECT_EQ(m_Mgr.GetLastTouchTime(), 1000u);
}

TEST_F(ZanTouchMgrTest, TwoFingersGiveConsecutiveSerialsAndOnePrimary) {
  ASSERT_TRUE(m_Mgr.Init(m_hWnd, &m_Helper));
  ScriptTouch(7, ETouchPhase::Down, 200, 200);
  ScriptTouch(8, ETouchPhase::Down, 300, 300);
  Pump();
  ASSERT_EQ(m_Mgr.GetStrokeCount(), 2);
  // GetNextStroke continues from where GetFirstStroke began, so the two must be called in this
  // order.
  CZanStroke* first = m_Mgr.GetFirstStroke();
  CZanStroke* second = m_Mgr.GetNextStroke();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(first->IsPrimary());
  EXPECT_FALSE(second->IsPrimary());
  EXPECT_EQ(second->GetSerial(), first->GetSerial() + 1);
  EXPECT_TRUE(m_Mgr.HasStrokeSerial(2));
  EXPECT_EQ(m_Mgr.FindStrokeBySerial(2), second);
  // Removal goes by the stroke's id and lookup by its serial; after the removal the serial must no
  // longer be found.
  EXPECT_TRUE(m_Mgr.RemoveStrokeById(second->GetId()));
  EXPECT_FALSE(m_Mgr.HasStrokeSerial(2));
}

TEST_F(ZanTouchMgrTest, ContactsWithoutAStrokeProduceNothing) {
  // The finger went down before the window was registered.
  RegisterTouchWindow(m_hWnd, 0);
  ScriptTouch(3, ETouchPhase::Down, 200, 200);
  Pump();
  ASSERT_TRUE(m_Mgr.Init(m_hWnd, &m_Helper));
  ScriptTouch(3, ETouchPhase::Move, 250, 250);
  ScriptTouch(3, ETouchPhase::Up, 250, 250);
  Pump();
  EXPECT_TRUE(m_Helper.m_Events.empty());
  EXPECT_EQ(m_Mgr.GetStrokeCount(), 0);
}

TEST_F(ZanTouchMgrTest, FocusLossLiftsFingersThatWereDown) {
  ASSERT_TRUE(m_Mgr.Init(m_hWnd, &m_Helper));
  ScriptTouch(4, ETouchPhase::Down, 200, 200);
  Pump();
  ScriptActivate(false);
  Pump();
  ASSERT_EQ(m_Helper.m_Events.size(), 2u);
  // Type 2 is an up: a finger still down when the window loses focus is ended as if it had been
  // lifted, or its stroke would stay open.
  EXPECT_EQ(m_Helper.m_Events[1].substr(0, 2), "2 ");
  EXPECT_EQ(m_Mgr.GetStrokeCount(), 0);
}

TEST_F(ZanTouchMgrTest, UninitialisedOrUnreadableTouchIsRefused) {
  EXPECT_FALSE(m_Mgr.OnTouch(1, nullptr));
  ASSERT_TRUE(m_Mgr.Init(m_hWnd, &m_Helper));
  EXPECT_FALSE(m_Mgr.OnTouch(1, reinterpret_cast<HTOUCHINPUT>(uintptr_t{12345})));
  // A message carries the count in 16 bits, so 0x10000 is one more than a real one can hold.
  EXPECT_FALSE(m_Mgr.OnTouch(0x10000, nullptr));
  EXPECT_FALSE(m_Mgr.SendEvent(nullptr, nullptr));
}

TEST_F(ZanTouchMgrTest, InitialisationTable) {
  struct Case {
    const char* name;
    int digitizer;
    int maxTouches;
    const char* missingFunction;
    bool validWindow;
    bool nullListener;
    bool result;
  };
  // In the digitizer value 0x80 means ready and 0x40 multi-touch, so 0xC0 is both and 0x40 alone
  // is not ready. Each failing row spoils one condition of the first.
  const Case cases[] = {
      {"ready multi-touch digitizer", 0xC0, 10, nullptr, true, false, true},
      {"no listener", 0xC0, 10, nullptr, true, true, false},
      {"no digitizer", 0, 0, nullptr, true, false, false},
      {"digitizer not ready", 0x40, 10, nullptr, true, false, false},
      {"one touch point only", 0xC0, 1, nullptr, true, false, false},
      {"touch function missing", 0xC0, 10, "SetGestureConfig", true, false, false},
      {"registration fails", 0xC0, 10, nullptr, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Looked-up functions are kept from one manager to the next. Without the reset, a function
    // found in an earlier row would hide that it is missing in this one.
    CZanTouchMgrWin::ResetTouchFunctionsForTests();
    SetSystemMetricOverride(SM_DIGITIZER, c.digitizer);
    SetSystemMetricOverride(SM_MAXIMUMTOUCHES, c.maxTouches);
    if (c.missingFunction != nullptr) {
      SetSystemFunctionAvailable(c.missingFunction, false);
    }
    const HWND target = c.validWindow ? m_hWnd : reinterpret_cast<HWND>(uintptr_t{0xdead});
    CZanTouchMgrWin mgr;
    EXPECT_EQ(mgr.Init(target, c.nullListener ? nullptr : &m_Helper), c.result);
    EXPECT_EQ(mgr.IsInitialized(), c.result);
    EXPECT_EQ(mgr.GetWindow(), c.result ? target : nullptr);
    DWORD flags = 0;
    // Looks at the real window in every row, so a failed Init that left it registered would show.
    EXPECT_EQ(IsTouchWindow(m_hWnd, &flags) != 0, c.result);
    if (c.result) {
      EXPECT_EQ(GetPropA(m_hWnd, "MicrosoftTabletPenServiceProperty"), 0x10019u);
      mgr.Term();
      EXPECT_FALSE(IsTouchWindow(m_hWnd, &flags));
    }
    if (c.missingFunction != nullptr) {
      SetSystemFunctionAvailable(c.missingFunction, true);
      // There is no reset before this second Init, so it succeeds only if the failed lookup was
      // not remembered.
      EXPECT_TRUE(mgr.Init(m_hWnd, &m_Helper)) << "a failed lookup is tried again";
      mgr.Term();
    }
    ClearSystemMetricOverrides();
  }
}

TEST(ZanStrokeTest, PointsAndReset) {
  CZanStroke::ResetSerialsForTests();
  CZanStroke stroke;
  ASSERT_TRUE(stroke.Init(5, 1, 2, false, 77));
  EXPECT_TRUE(stroke.IsActive());
  EXPECT_EQ(stroke.GetSerial(), 1);
  EXPECT_EQ(stroke.GetStartTime(), 77u);
  // Init stores the starting position as the first point, which is why one AddPoint brings the
  // count to 2.
  EXPECT_TRUE(stroke.IsLastPointAt(1, 2));
  EXPECT_FALSE(stroke.AddPoint(nullptr));
  auto* point = new CZanStrokePoint(3, 4, 80, 9);
  ASSERT_TRUE(stroke.AddPoint(point));
  // Gives up the test's own reference. The stroke must hold one of its own, because the point is
  // read again two lines below.
  point->Release();
  EXPECT_EQ(stroke.GetPointCount(), 2);
  EXPECT_EQ(stroke.GetLastPoint()->m_dwFlags, 9u);
  EXPECT_EQ(stroke.GetPoint(2), nullptr);
  EXPECT_EQ(stroke.GetPoint(-1), nullptr);
  stroke.SetPrimary();
  EXPECT_TRUE(stroke.IsPrimary());
  stroke.Term();
  EXPECT_FALSE(stroke.IsActive());
  EXPECT_EQ(stroke.GetPointCount(), 0);
  // Serials start at 1, so 0 marks a stroke that is not in use.
  EXPECT_EQ(stroke.GetSerial(), 0);
}

}  // namespace
