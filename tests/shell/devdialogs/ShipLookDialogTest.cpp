/*
 * Runs the ship-look editor through scripted steps and checks what it leaves behind: the ship's
 * look, the clipboard, the settings file and the commands reaching the game window. A script has
 * to be installed with ScriptDialog before ShowShipLookDialog, which returns once the box has
 * closed, so values seen while it is open are carried out through captured variables. The window,
 * the active ship and the settings path are globals, set up afresh for each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/manager/ShipMgrFixture.h"
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinDialog.h"
#include "platform/win32/WinWindow.h"
#include "shell/devdialogs/DevDialogTemplates.h"
#include "shell/devdialogs/ShipLookDialog.h"
#include "shell/common/GameGlobals.h"
#include "support/DialogScript.h"

// The ship-look editor on a SHUTTLE docked from the ship archive, over a game window that
// records the commands it gets.
namespace {

namespace fs = std::filesystem;

constexpr WPARAM kRedraw = 40066;

// The window procedure is a free function with no way to the fixture, so the list is global and
// SetUp empties it.
std::vector<WPARAM> g_Commands;

LRESULT GameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    g_Commands.push_back(wParam);
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class ShipLookDialogTest : public ShipMgrTest {
protected:
  void SetUp() override {
    ShipMgrTest::SetUp();
    g_Commands.clear();
    // The process id keeps test runs going on at the same time out of each other's folder.
    m_Dir = fs::temp_directory_path() / ("shiplook_" + std::to_string(getpid()));
    fs::create_directories(m_Dir);
    m_sOldIni = g_sIniFile;
    g_sIniFile = (m_Dir / "settings.ini").string();
    WNDCLASSA wc{};
    wc.lpfnWndProc = GameProc;
    wc.lpszClassName = "ShipLookGame";
    RegisterClassA(&wc);
    // The right edge is 200 + 1024 = 1224 and the top is 50, so the box is expected to open at
    // (1124, 150).
    g_hWnd = CreateWindowExA(0, "ShipLookGame", "Game", WS_POPUP, 200, 50, 1024, 768, nullptr,
                             nullptr, nullptr, nullptr);
    // The archive must be open before a ship can be made from it, and the ship must be active
    // before the editor has one to work on.
    Open(ShipTypeItems(ShipTypeSpec{}));
    m_pShip = g_ShipMgr.CreateShipInst("SHUTTLE", 512, 384);
    g_ShipMgr.SetActiveShipInst(m_pShip);
  }
  void TearDown() override {
    SetDialogTestHook(nullptr);
    DestroyWindow(g_hWnd);
    g_hWnd = nullptr;
    // The path goes back before the folder is deleted, so the global does not keep naming a
    // removed file.
    g_sIniFile = m_sOldIni;
    fs::remove_all(m_Dir);
    ShipMgrTest::TearDown();
  }
  int Setting(const char* key) const {
    // The fallback of -1 reports a missing key, which is how the tests see that no position was
    // saved.
    return static_cast<int>(GetPrivateProfileIntA("ShipDev", key, -1, g_sIniFile.c_str()));
  }
  static std::string Field(HWND dialog, int id) {
    char text[64];
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
  }

  fs::path m_Dir;
  std::string m_sOldIni;
  CShipInst* m_pShip = nullptr;
};

TEST_F(ShipLookDialogTest, OpensOnTheLookBesideTheGameWindow) {
  ASSERT_NE(m_pShip, nullptr);
  const CShipLook look = m_pShip->m_Look;
  std::vector<std::string> shown;
  RECT box{};
  ScriptDialog({[&](HWND dialog) {
                  for (int id : {kIdLookName, kIdLookRed, kIdLookGreen, kIdLookBlue, kIdLookTech,
                                 kIdLookDecal}) {
                    shown.push_back(Field(dialog, id));
                  }
                  GetWindowRect(dialog, &box);
                },
                DialogKey(VK_ESCAPE)});
  EXPECT_FALSE(ShowShipLookDialog());
  const std::vector<std::string> expected = {look.m_szName,
                                             std::to_string(look.Red()),
                                             std::to_string(look.Green()),
                                             std::to_string(look.Blue()),
                                             std::to_string(look.m_nTech),
                                             std::to_string(look.m_nDecal)};
  EXPECT_EQ(shown, expected);
  RECT game{};
  GetWindowRect(g_hWnd, &game);
  EXPECT_EQ(box.left, game.right - 100);
  EXPECT_EQ(box.top, game.top + 100);
  EXPECT_EQ(Setting("ShipLookDlgX"), -1) << "Cancel keeps no position";
  EXPECT_TRUE(g_Commands.empty());
}

TEST_F(ShipLookDialogTest, CopyClampsTheFieldsAndPutsTheRecordOnTheClipboard) {
  ASSERT_NE(m_pShip, nullptr);
  std::string red;
  // Entries outside a range move to its nearer end: 300 becomes 255, -4 becomes 0, -2000 becomes
  // -1000 and a gamma of 50 becomes 100. The step after Copy reads the red field again to show
  // that the held value is also written back into the box.
  ScriptDialog({DialogPaste(kIdLookRed, "300"), DialogPaste(kIdLookGreen, "7"),
                DialogPaste(kIdLookBlue, "-4"), DialogPaste(kIdLookTech, "2"),
                DialogPaste(kIdLookDecal, "1"), DialogPaste(kIdLookLumAdj, "-2000"),
                DialogPaste(kIdLookGamma, "50"), DialogClick(kIdLookCopy),
                [&](HWND dialog) { red = Field(dialog, kIdLookRed); }, DialogKey(VK_ESCAPE)});
  EXPECT_FALSE(ShowShipLookDialog());
  EXPECT_EQ(red, "255");
  std::string clip;
  ASSERT_TRUE(GetClipboardTextUtf8(&clip));
  EXPECT_EQ(clip,
            "[ShipLook]\r\nName = \r\nColor = 255 7 0\r\nTech = 2\r\nDecal = 1\r\n"
            "LumAdj = -1000\r\nGamma = 100\r\nBlend = " +
                std::to_string(m_pShip->m_Look.m_nBlend) + "\r\n");
}

TEST_F(ShipLookDialogTest, ApplySetsTheLookAndRedrawsAtOnce) {
  ASSERT_NE(m_pShip, nullptr);
  int redDuringBox = -1;
  size_t commandsDuringBox = 0;
  // Enter applies the values without closing the box, and the next step samples the ship and the
  // command count while it is still up. The Escape that follows neither takes the look back nor
  // asks for another redraw.
  ScriptDialog({DialogPaste(kIdLookRed, "12"), DialogPaste(kIdLookGamma, "9000"),
                DialogKey(VK_RETURN),
                [&](HWND) {
                  redDuringBox = m_pShip->m_Look.Red();
                  commandsDuringBox = g_Commands.size();
                },
                DialogKey(VK_ESCAPE)});
  EXPECT_FALSE(ShowShipLookDialog());
  EXPECT_EQ(redDuringBox, 12);
  EXPECT_EQ(m_pShip->m_Look.m_nGamma, 5000);
  EXPECT_EQ(commandsDuringBox, 1u);
  EXPECT_EQ(g_Commands, std::vector<WPARAM>{kRedraw});
}

TEST_F(ShipLookDialogTest, OkKeepsTheLookAndThePlaceThenAsksForARedraw) {
  ASSERT_NE(m_pShip, nullptr);
  ScriptDialog(
      {DialogPaste(kIdLookBlue, "99"), DialogPaste(kIdLookGamma, "0"),
       [](HWND dialog) { SetWindowPos(dialog, nullptr, 40, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
       DialogClick(IDOK)});
  EXPECT_TRUE(ShowShipLookDialog());
  EXPECT_EQ(m_pShip->m_Look.Blue(), 99);
  // A gamma of 0 is kept as it is, although Copy raises 50 to 100, so 0 stands apart from the
  // range of 100 to 5000.
  EXPECT_EQ(m_pShip->m_Look.m_nGamma, 0);
  EXPECT_EQ(Setting("ShipLookDlgX"), 40);
  EXPECT_EQ(Setting("ShipLookDlgY"), 60);
  MSG msg{};
  // After OK the redraw is still waiting in the window's queue, so it is looked for there and not
  // in g_Commands.
  ASSERT_TRUE(PeekMessageA(&msg, g_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, kRedraw);
}

TEST_F(ShipLookDialogTest, WithoutADockedShipTheBoxCancelsItself) {
  g_ShipMgr.ReleaseActiveShipInst();
  // OK is scripted on purpose: a false result shows that the box ended before that click could
  // count.
  ScriptDialog({DialogClick(IDOK)});
  EXPECT_FALSE(ShowShipLookDialog());
  EXPECT_EQ(Setting("ShipLookDlgX"), -1);
}

}  // namespace
