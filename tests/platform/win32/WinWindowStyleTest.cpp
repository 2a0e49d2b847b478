/*
 * Checks window styles, menus, positioning and the conversion between system time and file time.
 * The window cases build on a shown 640x480 popup at (100, 50), and the positioning table lists
 * the rectangle, topmost state and visibility that each set of flags must leave behind. The time
 * cases run one moment from the fake clock through both conversions, then try the limits of what
 * counts as a date. The date table needs neither a window nor the clock, so it uses a plain
 * parameterised fixture.
 */
#include <string>

#include "platform/win32/Clock.h"
#include "platform/win32/WinTestWindow.h"
#include "support/TestNames.h"

class WinWindowStyleTest : public WinTestWindow {};

TEST_F(WinWindowStyleTest, StylesAndMenuAreKeptPerWindow) {
  HWND hwnd = MakeWindow();
  // The window is created with WS_POPUP alone; showing it adds WS_VISIBLE.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)), WS_POPUP | WS_VISIBLE);
  EXPECT_EQ(GetWindowLongA(hwnd, GWL_EXSTYLE), 0);
  // The setter returns the previous value. Visibility is read from the style itself, so writing it
  // without WS_VISIBLE hides the window and writing it back shows it again.
  EXPECT_EQ(static_cast<DWORD>(SetWindowLongA(hwnd, GWL_STYLE, WS_POPUP)), WS_POPUP | WS_VISIBLE);
  EXPECT_FALSE(IsWindowVisible(hwnd));
  SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_VISIBLE));
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_EQ(SetWindowLongA(hwnd, GWL_EXSTYLE, WS_EX_TOPMOST), 0);
  EXPECT_EQ(GetWindowLongA(hwnd, GWL_EXSTYLE), WS_EX_TOPMOST);
  EXPECT_EQ(SetWindowLongA(hwnd, 7, 1), 0);
  EXPECT_EQ(GetMenu(hwnd), nullptr);
  // The menu is only stored and compared here, so any non-null value will do as a handle.
  const auto menu = reinterpret_cast<HMENU>(0x55);
  EXPECT_TRUE(SetMenu(hwnd, menu));
  EXPECT_EQ(GetMenu(hwnd), menu);
  EXPECT_FALSE(SetMenu(nullptr, menu));
  EXPECT_EQ(GetWindowLongA(nullptr, GWL_STYLE), 0);
}

// One SetWindowPos call and its result. The expected rectangle holds edges, not a width and
// height.
struct PosCase {
  const char* name;
  HWND after;
  UINT flags;
  RECT expected;
  bool topmost;
  bool visible;
};

class WinSetWindowPosTest : public WinTestWindow, public ::testing::WithParamInterface<PosCase> {};

TEST_P(WinSetWindowPosTest, MovesSizesAndOrdersAsTheFlagsSay) {
  HWND hwnd = MakeWindow();
  // Each case starts hidden and topmost, so a visible or no longer topmost window can only be the
  // work of the call under test.
  ShowWindow(hwnd, SW_HIDE);
  SetWindowLongA(hwnd, GWL_EXSTYLE, WS_EX_TOPMOST);
  ASSERT_TRUE(SetWindowPos(hwnd, GetParam().after, 10, 20, 300, 200, GetParam().flags));
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  EXPECT_EQ(rect.left, GetParam().expected.left);
  EXPECT_EQ(rect.top, GetParam().expected.top);
  EXPECT_EQ(rect.right, GetParam().expected.right);
  EXPECT_EQ(rect.bottom, GetParam().expected.bottom);
  EXPECT_EQ((GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, GetParam().topmost);
  EXPECT_EQ(IsWindowVisible(hwnd) != FALSE, GetParam().visible);
}

// The call asks for (10, 20) and 300x200. With SWP_NOMOVE the edges are 100 + 300 = 400 and 50 +
// 200 = 250; with SWP_NOSIZE they are 10 + 640 = 650 and 20 + 480 = 500. SWP_NOZORDER makes the
// call ignore HWND_NOTOPMOST.
INSTANTIATE_TEST_SUITE_P(
    Flags, WinSetWindowPosTest,
    ::testing::Values(
        PosCase{"MoveAndSize", nullptr, SWP_NOZORDER, {10, 20, 310, 220}, true, false},
        PosCase{"NoMove", nullptr, SWP_NOMOVE | SWP_NOZORDER, {100, 50, 400, 250}, true, false},
        PosCase{"NoSize", nullptr, SWP_NOSIZE | SWP_NOZORDER, {10, 20, 650, 500}, true, false},
        PosCase{"NotTopMostAndShown", HWND_NOTOPMOST, SWP_SHOWWINDOW, {10, 20, 310, 220}, false,
                true},
        PosCase{"NoZOrderKeepsTopMost", HWND_NOTOPMOST, SWP_NOZORDER, {10, 20, 310, 220}, true,
                false}),
    ZanNameFromLabel());

TEST_F(WinWindowStyleTest, SetWindowPosOfNoWindowFails) {
  EXPECT_FALSE(SetWindowPos(nullptr, nullptr, 0, 0, 1, 1, 0));
}

// File time counts units of 100 ns. The offset is 26 hours, 3 minutes and 4 seconds = 93784 s, or
// 93784005 ms with the last 5, times 10000 units per millisecond.
TEST_F(WinWindowStyleTest, SystemTimeRoundTripsThroughFileTime) {
  // 2001-01-01 00:00:00 UTC plus 1 day, 2 hours, 3 minutes, 4.005 seconds.
  m_Clock.SetUtcFileTime(126227808000000000ull + (((26 * 60 + 3) * 60 + 4) * 1000ull + 5) * 10000);
  SYSTEMTIME now{};
  GetSystemTime(&now);
  EXPECT_EQ(now.wYear, 2001);
  EXPECT_EQ(now.wMonth, 1);
  EXPECT_EQ(now.wDay, 2);
  // Days count from Sunday as 0, and 2 January 2001 was a Tuesday.
  EXPECT_EQ(now.wDayOfWeek, 2);
  EXPECT_EQ(now.wHour, 2);
  EXPECT_EQ(now.wMinute, 3);
  EXPECT_EQ(now.wSecond, 4);
  EXPECT_EQ(now.wMilliseconds, 5);
  FILETIME fileTime{};
  ASSERT_TRUE(SystemTimeToFileTime(&now, &fileTime));
  const uint64_t units = (uint64_t{fileTime.dwHighDateTime} << 32) | fileTime.dwLowDateTime;
  EXPECT_EQ(units, 126227808000000000ull + (((26 * 60 + 3) * 60 + 4) * 1000ull + 5) * 10000);
}

// The time's fields run year, month, day of week, day, hour, minute, second, millisecond, so the
// third number is not the day.
struct DateCase {
  const char* name;
  SYSTEMTIME time;
  bool valid;
};

class SystemTimeToFileTimeTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(SystemTimeToFileTimeTest, OnlyRealDatesConvert) {
  FILETIME fileTime{};
  // A BOOL is compared with a bool, so success has to be exactly 1.
  EXPECT_EQ(SystemTimeToFileTime(&GetParam().time, &fileTime), GetParam().valid);
}

// Each refused date breaks one limit by the smallest step, such as the last day before 1601. The
// day of week stays 0 throughout; 1 January 1601 was a Monday, so its acceptance shows that field
// is not checked.
INSTANTIATE_TEST_SUITE_P(
    Dates, SystemTimeToFileTimeTest,
    ::testing::Values(DateCase{"Epoch", {1601, 1, 0, 1, 0, 0, 0, 0}, true},
                      DateCase{"LeapDay", {2024, 2, 0, 29, 23, 59, 59, 999}, true},
                      DateCase{"NoLeapDay", {2023, 2, 0, 29, 0, 0, 0, 0}, false},
                      DateCase{"BeforeEpoch", {1600, 12, 0, 31, 0, 0, 0, 0}, false},
                      DateCase{"MonthThirteen", {2020, 13, 0, 1, 0, 0, 0, 0}, false},
                      DateCase{"Hour24", {2020, 1, 0, 1, 24, 0, 0, 0}, false},
                      DateCase{"Millisecond1000", {2020, 1, 0, 1, 0, 0, 0, 1000}, false}),
    ZanNameFromLabel());
