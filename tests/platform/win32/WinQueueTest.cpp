/*
 * Checks the message queue of the window layer: the order in which kinds of messages are handed
 * out, merging and filtering, and what making and destroying windows does to it. Tests fill the
 * queue by posting messages or scripting input, then drain it with Pump or PeekMessageA and
 * compare what came out. A new window also has a paint waiting, so tests that need an empty queue
 * pump once first.
 */
#include <gmock/gmock.h>
#include <algorithm>
#include <gtest/gtest.h>

#include "WinTestWindow.h"
#include "platform/win32/ScriptedInput.h"
#include "platform/win32/VirtualKeys.h"

using WinQueueTest = WinTestWindow;
using ::testing::ElementsAre;

TEST_F(WinQueueTest, PostedThenQuitThenInputThenPaint) {
  HWND hwnd = MakeWindow();
  // The move is scripted before anything is posted and still comes out after the posted messages
  // and the quit. The second post follows the quit request but is delivered ahead of it.
  ScriptMouseMove(5, 5);
  PostMessageA(hwnd, WM_USER + 1, 0, 0);
  PostQuitMessage(3);
  PostMessageA(hwnd, WM_USER + 2, 0, 0);

  MSG msg;
  std::vector<UINT> order;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    order.push_back(msg.message);
    if (msg.message == WM_QUIT) {
      EXPECT_EQ(msg.wParam, 3u);
      // The loop goes on after the quit, because the mouse move and the paint are still to come.
      continue;
    }
    DispatchMessageA(&msg);
  }
  EXPECT_THAT(order, ElementsAre(WM_USER + 1, WM_USER + 2, WM_QUIT, WM_MOUSEMOVE, WM_PAINT));
}

TEST_F(WinQueueTest, QuitPendingKeepsTheQueueNonEmpty) {
  MakeWindow();
  Pump();
  PostQuitMessage(0);
  MSG msg;
  for (int i = 0; i < 3; ++i) {
    // Looking without removing leaves the quit in place, so each turn finds it again. One removal
    // then empties the queue.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
  }
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WinQueueTest, ConsecutiveMouseMovesCoalesce) {
  MakeWindow();
  Pump();
  // Only neighbouring moves merge, and the last position wins: 1,1 gives way to 2,2 and 4,4 to
  // 7,9. The button press between the pairs keeps them apart, so it is seen at the right point of
  // the movement.
  ScriptMouseMove(1, 1);
  ScriptMouseMove(2, 2);
  ScriptMouseButton(EMouseButton::Left, true, 3, 3);
  ScriptMouseMove(4, 4);
  ScriptMouseMove(7, 9);
  const auto removed = Pump();
  ASSERT_THAT(Messages(removed), ElementsAre(WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE));
  EXPECT_EQ(removed[0].lParam, MAKELPARAM(2, 2));
  EXPECT_EQ(removed[2].lParam, MAKELPARAM(7, 9));
  EXPECT_EQ(removed[2].wParam, MK_LBUTTON);
}

TEST_F(WinQueueTest, FiltersByWindowAndRange) {
  HWND hwnd = MakeWindow();
  Pump();
  // A message posted to no window belongs to the thread. The filter on a window passes over it,
  // although it was posted first.
  PostMessageA(nullptr, WM_USER, 0, 0);
  PostMessageA(hwnd, WM_USER + 5, 0, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, hwnd, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 5u);
  ASSERT_FALSE(PeekMessageA(&msg, nullptr, WM_USER + 1, WM_USER + 9, PM_REMOVE));
  // Equal lower and upper limits pick out a single message number.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, nullptr);
}

TEST_F(WinQueueTest, PostToDeadWindowIsRefused) {
  HWND hwnd = MakeWindow();
  DestroyWindow(hwnd);
  EXPECT_FALSE(PostMessageA(hwnd, WM_USER, 0, 0));
  EXPECT_TRUE(PostMessageA(nullptr, WM_USER, 0, 0));
}

TEST_F(WinQueueTest, DestroyPurgesTheWindowsMessages) {
  HWND hwnd = MakeWindow();
  HWND other = CreateWindowExA(0, "TestClass", "Other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
  PostMessageA(hwnd, WM_USER, 0, 0);
  PostMessageA(other, WM_USER + 1, 0, 0);
  ScriptMouseMove(10, 10);
  ASSERT_TRUE(DestroyWindow(hwnd));
  EXPECT_FALSE(IsWindow(hwnd));
  const auto removed = Pump();
  // The first window's posted message went with it. The message for the other window is left, and
  // no paint is due for that one because it was never shown.
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].hwnd, other);
}

TEST_F(WinQueueTest, CreateSendsWmCreateFromInside) {
  MakeWindow();
  Log().clear();
  HWND second = CreateWindowExA(0, "TestClass", "Second", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log()[0].message, WM_CREATE);
  const auto* create = reinterpret_cast<const CREATESTRUCTA*>(Log()[0].lParam);
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->cx, 10);
}

// Answering WM_CREATE with -1 makes the creation of the window fail.
LRESULT RefuseCreate(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return message == WM_CREATE ? -1 : DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(WinQueueTest, CreateRefusedByWmCreateFails) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &RefuseCreate;
  wc.lpszClassName = "Refusing";
  ASSERT_NE(RegisterClassA(&wc), 0);
  EXPECT_EQ(RegisterClassA(&wc), 0) << "a class registers once";
  // Class names ignore case, so this finds "Refusing" and the null comes from the refused
  // WM_CREATE. The next call returns null for another reason: its class was never registered.
  EXPECT_EQ(CreateWindowExA(0, "refusing", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
  EXPECT_EQ(CreateWindowExA(0, "Unknown", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
}

TEST_F(WinQueueTest, DefaultProcessingClosesAndValidates) {
  struct Case {
    const char* name;
    void (*act)(HWND);
  };
  // The rows close the window by four routes, from a direct message to scripted keys, and each
  // must end in WM_DESTROY through default processing.
  const Case cases[] = {
      {"WM_CLOSE", [](HWND h) { SendMessageA(h, WM_CLOSE, 0, 0); }},
      {"SC_CLOSE", [](HWND h) { SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"close button", [](HWND) { ScriptClose(); }},
      {"Alt+F4", [](HWND) {
         ScriptKey(VK_LMENU, true);
         ScriptKey(VK_F4, true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetWindowLayerForTests();
    HWND hwnd = MakeWindow();
    c.act(hwnd);
    // The scripted rows only queue their input, so the window closes while this pump dispatches
    // it.
    Pump();
    EXPECT_FALSE(IsWindow(hwnd));
    const auto seen = LoggedMessages();
    EXPECT_NE(std::find(seen.begin(), seen.end(), WM_DESTROY), seen.end());
  }
}

TEST_F(WinQueueTest, PaintComesOnceUntilInvalidated) {
  HWND hwnd = MakeWindow();
  EXPECT_THAT(Messages(Pump()), ElementsAre(WM_PAINT));
  // Handling the paint marks the window as valid, so no further paint comes until something
  // invalidates it.
  EXPECT_TRUE(Pump().empty());
  InvalidateRect(hwnd, nullptr, FALSE);
  EXPECT_THAT(Messages(Pump()), ElementsAre(WM_PAINT));
}
