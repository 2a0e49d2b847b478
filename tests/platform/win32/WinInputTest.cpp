/*
 * Feeds scripted keys, text, mouse events and activation into the window layer and checks the
 * messages, key states and cursor positions that follow. Input waits in a queue until a pump
 * removes it; Pump returns the removed messages, while Log holds what the window procedure
 * received. Several tests drain the queue and clear the log after making a window, so that only
 * the input under test is left to look at. Tables of cases either reset the whole layer for each
 * row or undo what the row did.
 */
#include <gmock/gmock.h>
#include <algorithm>
#include <gtest/gtest.h>

#include "WinTestWindow.h"
#include "platform/win32/KeyState.h"
#include "platform/win32/ScriptedInput.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinAccelerators.h"
#include "platform/win32/WinCursor.h"
#include "platform/win32/WinInput.h"

using WinInputTest = WinTestWindow;
using ::testing::ElementsAre;

namespace {

constexpr WORD kCutCommand = 40010;

// Removes, translates accelerators, translates and dispatches, as the application loop does.
void PumpWithAccelerators(HWND hwnd, HACCEL table) {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.hwnd == hwnd) {
      // The result is not used, so a key that matched an accelerator is still translated and
      // dispatched afterwards. The window therefore sees WM_COMMAND first and then the key message
      // as well.
      TranslateAcceleratorA(hwnd, table, &msg);
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace

TEST_F(WinInputTest, AcceleratorsMatchExactModifiersBeforeTheKey) {
  const ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'X', kCutCommand}};
  RegisterAcceleratorTable("Game", entries);
  struct Case {
    const char* name;
    std::vector<int> modifiers;
    bool command;
  };
  const Case cases[] = {
      {"Ctrl+X", {VK_LCONTROL}, true},
      {"right Ctrl+X", {VK_RCONTROL}, true},
      {"Ctrl+Shift+X", {VK_LCONTROL, VK_LSHIFT}, false},
      {"X alone", {}, false},
      {"Alt+X", {VK_LMENU}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reset makes each row start with no keys held. The table is registered again after it,
    // and the different spellings "game" and "GAME" show that the lookup ignores case.
    ResetWindowLayerForTests();
    RegisterAcceleratorTable("game", entries);
    HWND hwnd = MakeWindow();
    HACCEL table = LoadAcceleratorsA(nullptr, "GAME");
    ASSERT_NE(table, nullptr);
    // Takes out the messages left from making the window, so the log holds nothing but the keys
    // scripted next.
    PumpWithAccelerators(hwnd, table);
    Log().clear();
    for (int vk : c.modifiers) {
      ScriptKey(vk, true);
    }
    ScriptKey('X', true);
    PumpWithAccelerators(hwnd, table);
    std::vector<UINT> interesting;
    for (const Seen& s : Log()) {
      if (s.message == WM_COMMAND) {
        // The high word is 1 for a command that comes from an accelerator; the low word is the
        // command id.
        EXPECT_EQ(s.wParam, MAKEWPARAM(kCutCommand, 1));
      }
      // The modifier keys send key messages of their own, and testing for 'X' keeps them out of
      // the list.
      if (s.message == WM_COMMAND ||
          ((s.message == WM_KEYDOWN || s.message == WM_SYSKEYDOWN) && s.wParam == 'X')) {
        interesting.push_back(s.message);
      }
    }
    // Alt held without Ctrl turns the key into a system key message.
    const UINT keyMessage = c.modifiers == std::vector<int>{VK_LMENU} ? WM_SYSKEYDOWN : WM_KEYDOWN;
    if (c.command) {
      EXPECT_THAT(interesting, ElementsAre(WM_COMMAND, keyMessage));
    } else {
      EXPECT_THAT(interesting, ElementsAre(keyMessage));
    }
    EXPECT_TRUE(DestroyAcceleratorTable(table));
  }
}

TEST_F(WinInputTest, KeyStateIsSyncOnRemovalAndClearedOnFocusLoss) {
  MakeWindow();
  Pump();
  ScriptKey('A', true);
  // The asynchronous state follows the key at once, while GetKeyState changes only when the key's
  // message is taken from the queue. Bit 0x8000 means that the key is down.
  EXPECT_NE(GetAsyncKeyState('A') & 0x8000, 0);
  EXPECT_EQ(GetKeyState('A') & 0x8000, 0) << "not yet removed";
  Pump();
  EXPECT_NE(GetKeyState('A') & 0x8000, 0);
  ScriptKey(VK_RSHIFT, true);
  Pump();
  // The right Shift key also counts as the generic one, but must not make the left one look
  // pressed.
  EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
  EXPECT_NE(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
  EXPECT_EQ(GetAsyncKeyState(VK_LSHIFT), 0);

  // A and the right Shift are still held here. Losing focus has to clear them without a pump,
  // since their release would go to another program and the keys would seem stuck.
  ScriptActivate(false);
  EXPECT_EQ(GetAsyncKeyState('A'), 0);
  EXPECT_EQ(GetKeyState('A') & 0x8000, 0);
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
  EXPECT_EQ(LoggedMessages().back(), WM_ACTIVATEAPP);
  EXPECT_EQ(Log().back().wParam, 0u);
}

TEST_F(WinInputTest, GenericModifiersCountAsTheirLeftKeys) {
  const ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'X', kCutCommand}};
  RegisterAcceleratorTable("Game", entries);
  struct Case {
    int generic;
    int left;
  };
  const Case cases[] = {{VK_SHIFT, VK_LSHIFT}, {VK_CONTROL, VK_LCONTROL}, {VK_MENU, VK_LMENU}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.generic);
    HWND hwnd = MakeWindow();
    HACCEL table = LoadAcceleratorsA(nullptr, "Game");
    PumpWithAccelerators(hwnd, table);
    ScriptKey(c.generic, true);
    EXPECT_NE(GetAsyncKeyState(c.generic) & 0x8000, 0);
    EXPECT_NE(GetAsyncKeyState(c.left) & 0x8000, 0);
    Log().clear();
    ScriptKey('X', true);
    PumpWithAccelerators(hwnd, table);
    EXPECT_NE(GetKeyState(c.generic) & 0x8000, 0);
    EXPECT_NE(GetKeyState(c.left) & 0x8000, 0);
    const auto seen = LoggedMessages();
    const bool command = std::find(seen.begin(), seen.end(), WM_COMMAND) != seen.end();
    // Each of the three generic modifiers is held with X in turn, but the table asks for Ctrl, so
    // just that row gives a command.
    EXPECT_EQ(command, c.generic == VK_CONTROL);
    // This loop does not reset the layer, so both keys are released and pumped here; otherwise a
    // modifier would still be held in the next row.
    ScriptKey('X', false);
    ScriptKey(c.generic, false);
    PumpWithAccelerators(hwnd, table);
    EXPECT_EQ(GetKeyState(c.generic) & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState(c.generic), 0);
    DestroyAcceleratorTable(table);
    DestroyWindow(hwnd);
  }
}

TEST_F(WinInputTest, KeysBecomeMessagesAndCharacters) {
  struct Case {
    const char* name;
    std::vector<int> held;
    int vk;
    UINT keyMessage;
    int ch;  // 0: no character
  };
  // Ctrl with a letter gives the letter's place in the alphabet, so C, code 67, becomes 67 - 64 =
  // 3. A letter alone gives no character here, because text is scripted separately with
  // ScriptText. Ctrl and Alt together count as AltGr, which makes an ordinary key message and no
  // control character.
  const Case cases[] = {
      {"Backspace", {}, VK_BACK, WM_KEYDOWN, 8},
      {"Tab", {}, VK_TAB, WM_KEYDOWN, 9},
      {"Enter", {}, VK_RETURN, WM_KEYDOWN, 13},
      {"Escape", {}, VK_ESCAPE, WM_KEYDOWN, 27},
      {"Ctrl+C", {VK_LCONTROL}, 'C', WM_KEYDOWN, 3},
      {"letter alone", {}, 'Q', WM_KEYDOWN, 0},
      {"Alt+Q", {VK_LMENU}, 'Q', WM_SYSKEYDOWN, 0},
      {"F10", {}, VK_F10, WM_SYSKEYDOWN, 0},
      {"AltGr (Ctrl+Alt)", {VK_LCONTROL, VK_RMENU}, 'Q', WM_KEYDOWN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetWindowLayerForTests();
    MakeWindow();
    for (int vk : c.held) {
      ScriptKey(vk, true);
    }
    // The held modifiers are pumped and their messages cleared, so the first log entry is the key
    // under test.
    Pump();
    Log().clear();
    ScriptKey(c.vk, true);
    Pump();
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log()[0].message, c.keyMessage);
    EXPECT_EQ(Log()[0].wParam, static_cast<WPARAM>(c.vk));
    const bool hasChar = Log().size() > 1 && Log()[1].message == WM_CHAR;
    EXPECT_EQ(hasChar, c.ch != 0);
    if (hasChar) {
      EXPECT_EQ(Log()[1].wParam, static_cast<WPARAM>(c.ch));
    }
  }
}

TEST_F(WinInputTest, KeyParametersCarryRepeatAndTransition) {
  MakeWindow();
  ScriptKey('K', true);
  ScriptKey('K', true);
  ScriptKey('K', false);
  const auto removed = Pump();
  // The paint comes from the newly made window and is handed out after the waiting input.
  ASSERT_THAT(Messages(removed), ElementsAre(WM_KEYDOWN, WM_KEYDOWN, WM_KEYUP, WM_PAINT));
  // Bit 30 tells whether the key was already down: clear for the first press, set for the repeat.
  // Bit 31 marks a release and is the sign bit, so that lParam is negative.
  EXPECT_EQ(removed[0].lParam & (1 << 30), 0);
  EXPECT_NE(removed[1].lParam & (1 << 30), 0);
  EXPECT_LT(removed[2].lParam, 0) << "transition bit";
}

TEST_F(WinInputTest, TextBecomesCharactersButNotUnderCtrl) {
  MakeWindow();
  Pump();
  // The text is UTF-8: the bytes C3 A9 form one character and arrive as the single code 0xE9.
  ScriptText("a\xC3\xA9");
  ScriptKey(VK_LCONTROL, true);
  ScriptText("b");
  const auto removed = Pump();
  ASSERT_GE(removed.size(), 2u);
  EXPECT_EQ(removed[0].message, WM_CHAR);
  EXPECT_EQ(removed[0].wParam, static_cast<WPARAM>('a'));
  EXPECT_EQ(removed[1].wParam, 0xE9u);
  // The last entry is the Ctrl key itself. The "b" typed while it is held leaves no character.
  EXPECT_THAT(Messages(removed), ElementsAre(WM_CHAR, WM_CHAR, WM_KEYDOWN));
}

TEST_F(WinInputTest, MouseOutsideTheClientAreaIsDropped) {
  MakeWindow();
  Pump();
  struct Case {
    int x, y;
    bool arrives;
  };
  // The client area is 640 by 480, so 639,479 is the last point inside, and 640 or 480 is already
  // outside.
  const Case cases[] = {{0, 0, true},      {639, 479, true}, {640, 10, false},
                        {10, 480, false},  {-1, 10, false},  {10, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    ScriptMouseButton(EMouseButton::Left, true, c.x, c.y);
    const auto removed = Pump();
    ASSERT_EQ(removed.size(), c.arrives ? 1u : 0u);
    if (c.arrives) {
      EXPECT_EQ(removed[0].lParam, MAKELPARAM(c.x, c.y));
      EXPECT_EQ(removed[0].pt.x, 100 + c.x) << "screen position of the popup's client area";
    }
    // The release is scripted even for a press that was dropped, so the button does not stay down
    // for the next row.
    ScriptMouseButton(EMouseButton::Left, false, c.x, c.y);
    Pump();
  }
  EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
}

TEST_F(WinInputTest, DoubleClicksOnlyForClassesThatAskForThem) {
  for (const UINT style : {0u, CS_DBLCLKS}) {
    SCOPED_TRACE(style);
    ResetWindowLayerForTests();
    MakeWindow(style);
    Pump();
    // The second click comes 100 ms after the first and one pixel away, which still makes a double
    // click. The third is just as close but starts a new sequence, so it is a plain press. The
    // fourth comes 600 ms later, too late to pair with the third. The test clock supplies these
    // times, so nothing really waits.
    ScriptClick(EMouseButton::Left, 10, 10);
    m_Clock.Advance(100);
    ScriptClick(EMouseButton::Left, 11, 10);
    m_Clock.Advance(100);
    ScriptClick(EMouseButton::Left, 11, 10);
    m_Clock.Advance(600);
    ScriptClick(EMouseButton::Left, 11, 10);
    const UINT second = style != 0 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    EXPECT_THAT(Messages(Pump()),
                ElementsAre(WM_LBUTTONDOWN, WM_LBUTTONUP, second, WM_LBUTTONUP, WM_LBUTTONDOWN,
                            WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP));
  }
}

TEST_F(WinInputTest, CursorCoordinatesAndClipping) {
  HWND hwnd = MakeWindow();
  POINT p{5, 6};
  ASSERT_TRUE(ClientToScreen(hwnd, &p));
  // The client area starts at 100,50 on the screen, so 5,6 becomes 105,56.
  EXPECT_EQ(p.x, 105);
  EXPECT_EQ(p.y, 56);
  ASSERT_TRUE(ScreenToClient(hwnd, &p));
  EXPECT_EQ(p.x, 5);
  ScriptMouseMove(20, 30);
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 120);
  EXPECT_EQ(p.y, 80);

  // The right and bottom edges are not part of the clip area. Client point 50,50 is 150,100 on the
  // screen and is pulled back to 109,59, the last point inside.
  const RECT clip{100, 50, 110, 60};
  ClipCursor(&clip);
  ScriptMouseMove(50, 50);
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 109);
  EXPECT_EQ(p.y, 59);
  ClipCursor(nullptr);
  // ShowCursor returns a counter that starts at 0, so hiding gives -1 and showing again gives 0.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_NE(LoadCursorA(nullptr, IDC_WAIT), nullptr);
  EXPECT_EQ(LoadCursorA(nullptr, "Game"), nullptr);
}

TEST_F(WinInputTest, ShowingActivatesOnceAndFocusRoundTrips) {
  MakeWindow();
  EXPECT_TRUE(IsApplicationActive());
  // Showing the window has already made the application active, so saying so again must send
  // nothing. Only the real change away and back sends a message each.
  ScriptActivate(true);
  EXPECT_TRUE(Log().empty()) << "no second activation";
  ScriptActivate(false);
  ScriptActivate(true);
  EXPECT_THAT(LoggedMessages(), ElementsAre(WM_ACTIVATEAPP, WM_ACTIVATEAPP));
}
