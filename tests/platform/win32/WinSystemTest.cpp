/*
 * Checks the Win32 emulation layer at its system-call surface: version and metrics, message boxes,
 * clipboard, window titles, touch input and 32-bit handles. The cases that use the fixture start
 * from a reset window layer on the null backend, and make a window only where one is needed. In
 * the touch case an injected contact becomes a queued message whose lParam is a handle to the
 * touch record, and that handle must be closed by dispatching the message or by destroying the
 * window. The last case needs no window and resets the handle table itself.
 */
#include <gtest/gtest.h>

#include "WinTestWindow.h"
#include "platform/win32/Handle32.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinMessageBox.h"
#include "platform/win32/WinSystem.h"
#include "platform/win32/WinTouch.h"

using WinSystemTest = WinTestWindow;

TEST_F(WinSystemTest, VersionRecordAnswersSixOne) {
  OSVERSIONINFOEXA info{};
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwMajorVersion, 6u);
  EXPECT_EQ(info.dwMinorVersion, 1u);
  EXPECT_EQ(info.wProductType, VER_NT_WORKSTATION);
  info.dwOSVersionInfoSize = 12;
  EXPECT_FALSE(GetVersionExA(&info)) << "an unknown record size is refused";
}

TEST_F(WinSystemTest, MetricsAndWorkAreaComeFromTheBackend) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_DIGITIZER), 0);
  EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 0) << "the buttons keep their meaning unless set";
  SetSystemMetricOverride(SM_CXSCREEN, 640);
  SetSystemMetricOverride(SM_SWAPBUTTON, 1);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 1);
  RECT area{};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
  EXPECT_EQ(area.bottom, 984);
  EXPECT_FALSE(SystemParametersInfoA(0x1234, 0, &area, 0));
  RECT outer{0, 0, 640, 480};
  AdjustWindowRectEx(&outer, 0xCB0000, FALSE, 0);
  // The rectangle grows by one dialog frame on the left and one on the right, so the client width
  // of 640 is kept inside the outer one.
  EXPECT_EQ(outer.right - outer.left, 640 + 2 * GetSystemMetrics(SM_CXDLGFRAME));
}

TEST_F(WinSystemTest, HeadlessMessageBoxesGiveScriptedOrDefaultAnswers) {
  EXPECT_EQ(MessageBoxA(nullptr, "Sure?", "Q", MB_YESNO), IDYES);
  // With no scripted answer the default button decides: the second of Yes, No and Cancel is No.
  EXPECT_EQ(MessageBoxA(nullptr, "Sure?", "Q", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
  // The script must win over the default, which would be OK for this box.
  SetScriptedMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(MessageBoxA(nullptr, "Really?", nullptr, MB_OKCANCEL | MB_ICONWARNING), IDCANCEL);
  EXPECT_EQ(GetLastMessageBoxText(), "Really?");
  EXPECT_EQ(GetMessageBoxCount(), 3);
}

TEST_F(WinSystemTest, ClipboardAndTitle) {
  std::string text;
  EXPECT_FALSE(GetClipboardTextUtf8(&text));
  ASSERT_TRUE(SetClipboardTextUtf8("copied"));
  ASSERT_TRUE(GetClipboardTextUtf8(&text));
  EXPECT_EQ(text, "copied");
  HWND hwnd = MakeWindow();
  SetWindowTextA(hwnd, "A long title");
  // Five bytes hold four characters and the terminator; the returned length leaves the terminator
  // out.
  char small[5];
  EXPECT_EQ(GetWindowTextA(hwnd, small, sizeof small), 4);
  EXPECT_STREQ(small, "A lo");
}

TEST_F(WinSystemTest, TouchLookupAndHandles) {
  HMODULE user32 = LoadLibraryA("user32.dll");
  ASSERT_NE(user32, nullptr);
  EXPECT_EQ(LoadLibraryA("gdi32.dll"), nullptr);
  EXPECT_NE(GetProcAddress(user32, "RegisterTouchWindow"), nullptr);
  SetSystemFunctionAvailable("RegisterTouchWindow", false);
  EXPECT_EQ(GetProcAddress(user32, "RegisterTouchWindow"), nullptr);
  EXPECT_EQ(GetProcAddress(user32, "NoSuchFunction"), nullptr);

  HWND hwnd = MakeWindow();
  ASSERT_TRUE(RegisterTouchWindow(hwnd, TWF_WANTPALM));
  // Touch records hold hundredths of a pixel, so 10.5 becomes 1050 and 20.25 becomes 2025.
  InputTouch(hwnd, 42, ETouchPhase::Down, 10.5f, 20.25f);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_TOUCH, WM_TOUCH, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 1u);
  TOUCHINPUT record{};
  ASSERT_TRUE(GetTouchInputInfo(reinterpret_cast<HTOUCHINPUT>(msg.lParam), 1, &record,
                                sizeof record));
  EXPECT_EQ(record.x, 1050);
  EXPECT_EQ(record.y, 2025);
  EXPECT_EQ(record.dwFlags, TOUCHEVENTF_DOWN | TOUCHEVENTF_PRIMARY);
  // The same handle has just given its record, so the refusal comes from the size of 48 alone.
  EXPECT_FALSE(GetTouchInputInfo(reinterpret_cast<HTOUCHINPUT>(msg.lParam), 1, &record, 48));
  DispatchMessageA(&msg);
  EXPECT_EQ(GetOpenTouchHandleCount(), 0) << "default processing closes the handle";
  // This message is left in the queue on purpose: destroying the window has to purge it and close
  // its handle without any dispatch.
  InputTouch(hwnd, 42, ETouchPhase::Move, 11, 20);
  DestroyWindow(hwnd);
  EXPECT_EQ(GetOpenTouchHandleCount(), 0) << "purged messages close theirs";
}

TEST(Handle32Test, PointersRoundTripThroughThirtyTwoBits) {
  ResetHandle32ForTests();
  int a = 0;
  int b = 0;
  // A pointer keeps its slot when it is converted again, and 0 is reserved for null in both
  // directions.
  const uint32_t slotA = ZanHandleTo32(&a);
  EXPECT_EQ(ZanHandleTo32(&a), slotA);
  EXPECT_NE(ZanHandleTo32(&b), slotA);
  EXPECT_EQ(ZanHandleFrom32(slotA), &a);
  EXPECT_EQ(ZanHandleTo32(nullptr), 0u);
  EXPECT_EQ(ZanHandleFrom32(0), nullptr);
  EXPECT_EQ(ZanHandleFrom32(999), nullptr);
}
