/*
 * Takes the game application through its life on the null window backend: start record, window
 * placement, idle frames, input, commands, quitting and release. Scripted or sent messages go
 * through the window procedure, and what reaches the test app or its manager is kept as text in
 * m_Events, which the tests compare. Two tests at the end check the Windows version codes and the
 * work area; they use no fixture, so they reset the window layer themselves where they need it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "ZanGameAppTestSupport.h"
#include "app/game/ZanDesktop.h"
#include "platform/win32/ScriptedInput.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinNullBackend.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinWindow.h"

using ::testing::ElementsAre;

using ZanGameAppTest = ZanGameAppFixture;

TEST_F(ZanGameAppTest, StartFlagsGiveStyleAndPlacement) {
  struct Case {
    uint32_t flags;
    int32_t width, height;
    DWORD style, exStyle;
    int x, y, cx, cy;
    UINT classStyle;
  };
  // The work area is 1280 x 984, so 800 x 600 is centred at 640 - 400 = 240 and 492 - 300 = 192;
  // 801 x 601 lands on the same point because halves are cut. The last two rows ignore the size
  // asked for and cover the 1280 x 1024 screen. Rows with bit 0x10 expect CS_OWNDC, and the one
  // with 0x08 expects CS_DBLCLKS too.
  const Case cases[] = {
      {0x135, 800, 600, 0xCB0000, 0x40000, 240, 192, 800, 600, CS_OWNDC},
      {0x001, 800, 600, 0xCF0000, 0x40000, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, 0},
      {0x003, 800, 600, 0xCA0000, 0x40000, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, 0},
      {0x101, 800, 600, 0xCB0000, 0x40000, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, 0},
      {0x041, 800, 600, 0x80800000, 0, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, 0},
      {0x145, 801, 601, 0x80800000, 0, 240, 192, 801, 601, 0},
      {0x000, 800, 600, 0x80080000, 0x40008, 0, 0, 1280, 1024, 0},
      {0x018, 800, 600, 0x80080000, 0x40008, 0, 0, 1280, 1024, CS_DBLCLKS | CS_OWNDC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flags);
    // Each row starts from a fresh window layer, so a window or class of the row before cannot
    // shape its result.
    ResetWindowLayerForTests();
    CTestApp app;
    ASSERT_TRUE(app.InitFromArgs(Instance(), "T", "Res", "", c.flags, c.width, c.height));
    const CREATESTRUCTA& cp = app.GetCreateParams();
    EXPECT_EQ(static_cast<DWORD>(cp.style), c.style);
    EXPECT_EQ(cp.dwExStyle, c.exStyle);
    EXPECT_EQ(cp.x, c.x);
    EXPECT_EQ(cp.y, c.y);
    EXPECT_EQ(cp.cx, c.cx);
    EXPECT_EQ(cp.cy, c.cy);
    EXPECT_EQ(cp.hMenu, nullptr);
    EXPECT_EQ(app.GetWndClass().style, c.classStyle);
    EXPECT_NE(app.GetWndClass().hbrBackground, nullptr);
    RECT outer{};
    ASSERT_TRUE(GetWindowRect(app.GetWnd()->GetHwnd(), &outer));
    // The requested width is that of the whole window, frame included, not of the client area.
    EXPECT_EQ(outer.right - outer.left, c.cx);
    app.Term();
  }
}

TEST_F(ZanGameAppTest, CentringUsesTheWorkAreaWithTruncatingHalves) {
  // A work area that does not begin at the origin shows that its corner is added to the centred
  // position, and its odd sides bring in the cut halves.
  GetNullWindowBackend().SetScreen(1600, 1200, RECT{10, 20, 1291, 1005});
  CTestApp app;
  ASSERT_TRUE(app.InitFromArgs(Instance(), "T", "Res", "", 0x135, 801, 601));
  // Work area 1281 x 985 from (10, 20): 640 - 400 + 10 and 492 - 300 + 20.
  EXPECT_EQ(app.GetCreateParams().x, 250);
  EXPECT_EQ(app.GetCreateParams().y, 212);
}

TEST_F(ZanGameAppTest, StartRecordRules) {
  ZanGameAppStartInfo info{};
  // One less than the size accepted below. After the refusals that follow, the same app object
  // still starts, so a failed start leaves nothing behind that blocks the next.
  info.dwSize = 787;
  info.hInstance32 = ZanHandleTo32(Instance());
  std::strcpy(info.szResName, "Game");
  CTestApp app;
  EXPECT_FALSE(app.Init(&info, nullptr, nullptr)) << "wrong size";
  EXPECT_FALSE(app.Init(nullptr, nullptr, nullptr));
  info.dwSize = 788;
  // A window class of the caller's own is refused when it has no name.
  WNDCLASSA nameless{};
  EXPECT_FALSE(app.Init(&info, &nameless, nullptr));
  ZanGameAppStartInfo noInstance = info;
  noInstance.hInstance32 = 0;
  EXPECT_FALSE(app.Init(&noInstance, nullptr, nullptr));
  EXPECT_FALSE(app.InitFromArgs(nullptr, "T", "R", "", 0x135, 10, 10));

  ASSERT_TRUE(app.Init(&info, nullptr, nullptr));
  // Title and class name were left empty in the record, so both are derived from the resource
  // name.
  EXPECT_STREQ(app.GetStartInfo().szTitle, "Game");
  EXPECT_STREQ(app.GetStartInfo().szClassName, "GameClass");
  EXPECT_EQ(app.GetInstance(), Instance()) << "the instance survives its 32-bit slot";
  char title[64];
  GetWindowTextA(app.GetWnd()->GetHwnd(), title, sizeof title);
  EXPECT_STREQ(title, "Game");
}

TEST_F(ZanGameAppTest, HiddenWindowStaysInactiveAndRunsInactiveFrames) {
  CTestApp app;
  // The flags of the usual 0x135 start plus 0x80, which keeps the window hidden.
  ASSERT_TRUE(app.InitFromArgs(Instance(), "T", "Res", "", 0x1B5, 320, 200));
  EXPECT_FALSE(IsWindowVisible(app.GetWnd()->GetHwnd()));
  EXPECT_FALSE(app.IsActive());
  app.OnIdle();
  EXPECT_EQ(app.Mgr()->m_nInactiveFrames, 1);
  EXPECT_EQ(app.Mgr()->m_nFrames, 0);
  // Showing the window makes the app active at once; no message is pumped before the next check.
  ShowWindow(app.GetWnd()->GetHwnd(), SW_SHOWNORMAL);
  EXPECT_TRUE(app.IsActive());
  app.OnIdle();
  EXPECT_EQ(app.Mgr()->m_nFrames, 1);
}

TEST_F(ZanGameAppTest, LifeCycleCloseDestroyReleaseQuitRun) {
  // Registered under the resource name the app is started with, and before the start, so that the
  // app finds it.
  const ACCEL accel[] = {{FVIRTKEY | FCONTROL, 'X', 40005}};
  RegisterAcceleratorTable("Res", accel);
  CTestApp app;
  ASSERT_TRUE(app.InitFromArgs(Instance(), "T", "Res", "", 0x135, 640, 480));
  ASSERT_NE(app.GetAccelerators(), nullptr);
  // Nothing in the scripted input ends the loop, so Run comes back only through this limit.
  app.Mgr()->m_nQuitAfter = 3;
  ScriptMouseMove(10, 20);
  ScriptMouseButton(EMouseButton::Left, true, 11, 21);
  ScriptKey(VK_LCONTROL, true);
  ScriptKey('X', true);

  EXPECT_EQ(app.Run(), 1);
  // The left Ctrl key arrives as the general code 17. Ctrl+X yields the accelerator's command,
  // with 1 as its notification code, ahead of the key itself, 88.
  EXPECT_THAT(app.m_Events, ElementsAre("mousemove 10 20", "lbuttondown 11 21",
                                        "keydown 17", "command 1 40005", "keydown 88"));
  EXPECT_TRUE(app.m_bMgrDeleted) << "WM_DESTROY released the manager";
  EXPECT_EQ(app.GetMgr(), nullptr);
  EXPECT_EQ(app.m_nExits, 1) << "OnExit after Quit";
  EXPECT_EQ(app.GetQuitA(), 7);
  EXPECT_EQ(app.GetQuitB(), 8);
  // The window object outlives its window and stays until Term, so its handle can still be asked
  // about here.
  ASSERT_NE(app.GetWnd(), nullptr);
  EXPECT_FALSE(IsWindow(app.GetWnd()->GetHwnd()));
  app.Term();
  EXPECT_EQ(app.GetWnd(), nullptr);
  EXPECT_EQ(CZanGameWnd::GetGameWnd(), nullptr);
}

TEST_F(ZanGameAppTest, NothingReachesTheManagerAfterWmDestroy) {
  CTestApp app;
  ASSERT_TRUE(app.InitFromArgs(Instance(), "T", "Res", "", 0x135, 640, 480));
  const HWND hwnd = app.GetWnd()->GetHwnd();
  ScriptClose();
  MSG msg;
  // Pumped by hand instead of through Run, so that the test can go on using the app after the
  // window is gone. WM_QUIT is taken off the queue but not dispatched.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
    DispatchMessageA(&msg);
  }
  ASSERT_TRUE(app.m_bMgrDeleted);
  EXPECT_EQ(app.m_nExits, 0) << "no OnExit without Quit";
  EXPECT_TRUE(app.IsRunning()) << "the close button does not clear the running flag";
  // Idle passes and stray messages after the release must not touch the freed manager.
  app.OnIdle();
  // Posting to the destroyed window fails, so the calls below go straight to the window procedure
  // to make sure such messages do no harm.
  EXPECT_FALSE(PostMessageA(hwnd, WM_LBUTTONDOWN, 0, MAKELPARAM(1, 1)));
  CZanGameWnd::WindowProc(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
  CZanGameWnd::WindowProc(hwnd, WM_KEYDOWN, 'A', 0);
  CZanGameWnd::WindowProc(hwnd, WM_COMMAND, 40001, 0);
  EXPECT_TRUE(app.m_Events.empty());
  app.Term();
}

TEST_F(ZanGameAppTest, QuitActsOnce) {
  CTestApp app;
  ASSERT_TRUE(app.InitFromArgs(Instance(), "T", "Res", "", 0x135, 640, 480));
  const HWND hwnd = app.GetWnd()->GetHwnd();
  MSG msg;
  // Empties the queue of what the start left there, so the count below sees only what Quit posted.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageA(&msg);
  }
  app.Quit(1, 2);
  app.Quit(3, 4);
  EXPECT_FALSE(app.IsRunning());
  EXPECT_EQ(app.GetQuitA(), 1);
  int closes = 0;
  // The messages are taken off but not dispatched, so counting a WM_CLOSE does not close the
  // window.
  while (PeekMessageA(&msg, hwnd, 0, 0, PM_REMOVE)) {
    closes += msg.message == WM_CLOSE ? 1 : 0;
  }
  EXPECT_EQ(closes, 1);
  app.Term();

  CTestApp closing;
  ASSERT_TRUE(closing.InitFromArgs(Instance(), "T", "Res2", "", 0x135, 640, 480));
  // Sent, not posted, so the window is already marked as closing when Quit is called.
  SendMessageA(closing.GetWnd()->GetHwnd(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(closing.GetWnd()->IsClosing());
  closing.Quit(0, 0);
  closes = 0;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
    closes += msg.message == WM_CLOSE ? 1 : 0;
  }
  EXPECT_EQ(closes, 0) << "no WM_CLOSE once the window is closing";
}

// GetGameWnd returns one pointer for the whole process. A second window object must neither take
// it over when made or refused, nor clear it when reset or destroyed; only ending the app does
// that.
TEST_F(ZanGameAppTest, OnlyTheLiveWindowObjectUnhooksItself) {
  CTestApp app;
  ASSERT_TRUE(app.InitFromArgs(Instance(), "T", "Res", "", 0x135, 640, 480));
  CZanGameWnd* live = CZanGameWnd::GetGameWnd();
  ASSERT_EQ(live, app.GetWnd());
  {
    CZanGameWnd second;
    EXPECT_EQ(CZanGameWnd::GetGameWnd(), live) << "making a second object leaves the hook";
    EXPECT_FALSE(second.Create(&app.GetCreateParams(), &app, true));
    second.Reset();
  }
  EXPECT_EQ(CZanGameWnd::GetGameWnd(), live) << "destroying it leaves the hook too";
  app.Term();
  EXPECT_EQ(CZanGameWnd::GetGameWnd(), nullptr);
}

// Takes the command ids it is told to.
class CCommandApp : public CTestApp {
public:
  bool OnCommand(int32_t, int32_t id, LPARAM) override { return id == 1; }
};

// Takes id 2 where the app takes id 1, so the test can tell which of the two stopped a command.
class CCommandWnd : public CForwardingWnd {
public:
  bool OnCommand(int32_t, int32_t id, LPARAM) override { return id == 2; }
};

// Puts the window above into the app, which makes both takers part of one chain.
class CCommandChainApp : public CCommandApp {
public:
  CZanGameWnd* NewWnd() override { return new CCommandWnd(); }
};

TEST_F(ZanGameAppTest, CommandChainStopsAtTheFirstTaker) {
  CCommandChainApp app;
  ASSERT_TRUE(app.InitFromArgs(Instance(), "T", "Res", "", 0x135, 640, 480));
  const HWND hwnd = app.GetWnd()->GetHwnd();
  for (WORD id : {1, 2, 3}) {
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(id, 5), 99);
  }
  // Ids 1 and 2 are each taken on the way, so only 3 gets through to be recorded. The 5 is the
  // high half of wParam, the notification code.
  EXPECT_THAT(app.m_Events, ElementsAre("command 5 3"));
}

TEST_F(ZanGameAppTest, MouseCoordinatesAreUnsignedHalves) {
  CTestApp app;
  ASSERT_TRUE(app.InitFromArgs(Instance(), "T", "Res", "", 0x135, 640, 480));
  // The low 16 bits of -5 are 0xFFFB, read as 65531: a position left of the window comes out as a
  // large number, not a negative one.
  SendMessageA(app.GetWnd()->GetHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<uint32_t>(-5), 10));
  EXPECT_THAT(app.m_Events, ElementsAre("mousemove 65531 10"));
  // lParam, which normally points to a WINDOWPOS, is null here, so the message has to be answered
  // without reading it.
  EXPECT_EQ(SendMessageA(app.GetWnd()->GetHwnd(), WM_WINDOWPOSCHANGING, 0, 0), 0);
}

TEST_F(ZanGameAppTest, RunWithoutAWindowReturnsZero) {
  CTestApp app;
  EXPECT_EQ(app.Run(), 0);
}

TEST(ZanDesktopTest, VersionCodes) {
  struct Case {
    DWORD major, minor, platform;
    BYTE product;
    int code;
  };
  // Version numbers alone do not decide: 4.0 is 1200 on platform 1 and 1500 on platform 2. Product
  // type 3, a server, gets its own code from 6.0 on, above the workstation's for 6.0 (1810 to
  // 1800) but below it for 6.1 (1820 to 1830). From 6.2 on the code is the largest int, so a test
  // for "at least" some version still holds.
  const Case cases[] = {
      {3, 0, 2, 1, 1000},    {4, 0, 1, 1, 1200},  {4, 10, 1, 1, 1300}, {4, 0, 2, 1, 1500},
      {4, 0, 0, 1, 1000},    {4, 0, 3, 1, 1650},  {5, 0, 2, 1, 1600},  {5, 1, 2, 1, 1700},
      {5, 2, 2, 1, 1710},    {5, 3, 2, 1, 1790},  {6, 0, 2, 1, 1800},  {6, 0, 2, 3, 1810},
      {6, 1, 2, 1, 1830},    {6, 1, 2, 3, 1820},  {6, 2, 2, 1, 0x7FFFFFFF},
      {10, 0, 2, 1, 0x7FFFFFFF},
  };
  for (const Case& c : cases) {
    OSVERSIONINFOEXA info{};
    info.dwMajorVersion = c.major;
    info.dwMinorVersion = c.minor;
    info.dwPlatformId = c.platform;
    info.wProductType = c.product;
    EXPECT_EQ(Zan_WindowsVersionCodeOf(&info), c.code) << c.major << "." << c.minor;
  }
  EXPECT_EQ(Zan_WindowsVersionCodeOf(nullptr), 0);
  // The platform layer reports itself as a 6.1 workstation, as in the table.
  EXPECT_EQ(Zan_GetWindowsVersionCode(), 1830);
}

TEST(ZanDesktopTest, WorkAreaIsInclusive) {
  ResetWindowLayerForTests();
  RECT rect{};
  ASSERT_TRUE(Zan_GetPrimaryDisplayWorkAreaInfo(&rect));
  // One less than the width of 1280, because the right and bottom edges given back belong to the
  // area.
  EXPECT_EQ(rect.right, 1279);
  EXPECT_EQ(rect.bottom, 983);
  GetNullWindowBackend().SetScreen(800, 600, RECT{0, 0, 0, 0});
  ASSERT_TRUE(Zan_GetPrimaryDisplayWorkAreaInfo(&rect));
  EXPECT_EQ(rect.right, 799) << "the screen size when the work area is empty";
  // The small screen set above would otherwise stay for whichever test runs next.
  ResetWindowLayerForTests();
}
