/*
 * Drives modal dialog boxes with scripted input and checks both the result and what the dialog
 * procedure was told. The fixture registers one test template and clears the shared record; Run
 * queues the steps and opens the box, which blocks until it ends. TestBoxProc fills the controls
 * at the start, logs each command, and on OK or Cancel copies the controls into the record before
 * it closes the box. The tests then compare that record, since the box itself is gone by then.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "WinTestWindow.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinDialog.h"
#include "platform/win32/WinInput.h"
#include "support/DialogScript.h"

namespace {

using K = EDialogItemKind;

constexpr int kNumber = 100;
constexpr int kPlain = 101;
constexpr int kSigned = 102;
constexpr int kCheck = 110;
constexpr int kRadioA = 120;
constexpr int kRadioB = 121;
constexpr int kRadioC = 122;
constexpr int kOtherA = 130;
constexpr int kOtherB = 131;
constexpr int kList = 140;
constexpr int kApply = 150;
constexpr int kOwnerCommand = 777;

// The order of the controls matters: the first edit has the keyboard when the box opens, and Tab
// goes from it to the next one. DIS_GROUPSTART begins a radio group that runs to the next such
// mark, which makes A, B, C one group and X, Y another. Apply is the default button, so Enter
// presses it.
DialogTemplate TestBox() {
  return {"TEST_BOX",
          "Test Box",
          200,
          200,
          0x80C808C0,
          {
              {kNumber, K::Edit, "", 10, 10, 60, 13, DIS_NUMBER},
              {kPlain, K::Edit, "", 80, 10, 60, 13, 0},
              {kSigned, K::Edit, "", 150, 10, 40, 13, DIS_NUMBER | DIS_SIGNED},
              {kCheck, K::Check, "&Check me", 10, 30, 100, 10, 0},
              {kRadioA, K::Radio, "A", 10, 45, 40, 10, DIS_GROUPSTART},
              {kRadioB, K::Radio, "B", 60, 45, 40, 10, 0},
              {kRadioC, K::Radio, "C", 110, 45, 40, 10, 0},
              {kOtherA, K::Radio, "X", 10, 60, 40, 10, DIS_GROUPSTART},
              {kOtherB, K::Radio, "Y", 60, 60, 40, 10, 0},
              {kList, K::DropList, "", 10, 80, 120, 14, 0},
              {kApply, K::DefButton, "&Apply", 10, 170, 50, 15, 0},
              {IDOK, K::Button, "OK", 70, 170, 50, 15, 0},
              {IDCANCEL, K::Button, "Cancel", 130, 170, 50, 15, 0},
          }};
}

// What the test box's procedure saw, and the controls as OK or Cancel found them.
struct BoxRecord {
  std::vector<std::pair<int, int>> commands;  // id, notification
  std::map<int, std::string> texts;
  std::map<int, bool> checks;
  // CB_ERR stays here until a snapshot is taken, so a missing snapshot cannot be mistaken for a
  // choice of the first item, index 0.
  LRESULT listSelection = CB_ERR;
  LRESULT listData = CB_ERR;
  int ownerCommands = 0;
};

// The window procedures are plain functions without a context argument, so they share their
// findings with the tests through this global. SetUp resets it for each test.
BoxRecord g_Record;

// Reads the controls through the dialog calls, so it has to run while the box still exists, before
// EndDialog.
void Snapshot(HWND dialog) {
  for (int id : {kNumber, kPlain, kSigned}) {
    char text[64];
    GetDlgItemTextA(dialog, id, text, sizeof text);
    g_Record.texts[id] = text;
  }
  for (int id : {kCheck, kRadioA, kRadioB, kRadioC, kOtherA, kOtherB}) {
    g_Record.checks[id] = IsDlgButtonChecked(dialog, id) == BST_CHECKED;
  }
  g_Record.listSelection = SendDlgItemMessageA(dialog, kList, CB_GETCURSEL, 0, 0);
  // The selection just read is the index whose data is asked for, so the two values describe the
  // same row.
  g_Record.listData = SendDlgItemMessageA(dialog, kList, CB_GETITEMDATA,
                                          static_cast<WPARAM>(g_Record.listSelection), 0);
}

INT_PTR TestBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    for (const char* text : {"Red", "Green", "Blue"}) {
      const LRESULT index =
          SendDlgItemMessageA(dialog, kList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      // The data is the index plus 10, which tells the two apart in a check: Blue has index 2 and
      // data 12.
      SendDlgItemMessageA(dialog, kList, CB_SETITEMDATA, static_cast<WPARAM>(index), 10 + index);
    }
    SendDlgItemMessageA(dialog, kList, CB_SETCURSEL, 0, 0);
    // Each call names the first and last id of a group and the button to check. The box therefore
    // starts with A and Y chosen, and a click in one group can be shown to leave the other alone.
    CheckRadioButton(dialog, kRadioA, kRadioC, kRadioA);
    CheckRadioButton(dialog, kOtherA, kOtherB, kOtherB);
    // The last argument of DialogBoxParamA arrives here as lParam and becomes the starting text of
    // the plain edit.
    SetDlgItemTextA(dialog, kPlain, reinterpret_cast<const char*>(lParam));
    return TRUE;
  }
  if (message != WM_COMMAND) {
    return FALSE;
  }
  const int id = LOWORD(wParam);
  // The command is logged before the box can end, so the closing OK or Cancel is the last entry of
  // that box.
  g_Record.commands.emplace_back(id, HIWORD(wParam));
  if (id == IDOK || id == IDCANCEL) {
    Snapshot(dialog);
    EndDialog(dialog, id);
  }
  return TRUE;
}

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == kOwnerCommand) {
    ++g_Record.ownerCommands;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

using Step = DialogStep;

void Press(HWND dialog, int vk) {
  InputKey(dialog, vk, true);
  InputKey(dialog, vk, false);
}

class WinDialogTest : public WinTestWindow {
protected:
  void SetUp() override {
    WinTestWindow::SetUp();
    g_Record = BoxRecord{};
    RegisterDialogTemplate(TestBox());
  }

  // Opens the box with its steps queued beforehand, because DialogBoxParamA returns only once the
  // box has ended. For that reason each list of steps here finishes with one that closes the box.
  // The result is the id given to EndDialog.
  INT_PTR Run(std::vector<Step> steps, HWND owner = nullptr, const char* plain = "") {
    ScriptDialog(std::move(steps));
    return DialogBoxParamA(nullptr, "TEST_BOX", owner, TestBoxProc,
                           reinterpret_cast<LPARAM>(plain));
  }

  // Leaves out the notification codes, so tests can compare plain ids in the order they came.
  std::vector<int> Commands() const {
    std::vector<int> ids;
    for (const auto& [id, code] : g_Record.commands) {
      ids.push_back(id);
    }
    return ids;
  }
};

TEST_F(WinDialogTest, NumberEditTakesOnlyDigitsTypedIntoIt) {
  // The number edit is the first control, so it has the keyboard from the start.
  EXPECT_EQ(Run({DialogType("1a2-b3"), DialogClick(IDOK)}), IDOK);
  // The letters and the minus in "1a2-b3" are dropped as they are typed, and the digits keep their
  // order.
  EXPECT_EQ(g_Record.texts[kNumber], "123");
}

TEST_F(WinDialogTest, SignedEditKeepsOnlyALeadingMinus) {
  EXPECT_EQ(Run({DialogClick(kSigned), DialogType("-4-2x"), DialogClick(IDOK)}), IDOK);
  // In "-4-2x" the first minus stands at the start and is kept, while the second minus and the x
  // are dropped.
  EXPECT_EQ(g_Record.texts[kSigned], "-42");
}

TEST_F(WinDialogTest, TabMovesTheKeyboardToTheNextEdit) {
  EXPECT_EQ(
      Run({DialogType("7"), DialogKey(VK_TAB), DialogType("hello & more"), DialogClick(IDOK)}),
      IDOK);
  EXPECT_EQ(g_Record.texts[kNumber], "7");
  // An ampersand typed into an edit is ordinary text, unlike in a caption, where it marks the
  // mnemonic.
  EXPECT_EQ(g_Record.texts[kPlain], "hello & more");
}

TEST_F(WinDialogTest, BackspaceEditsTheFocusedText) {
  EXPECT_EQ(Run({DialogClick(kPlain), DialogType("abc"), DialogKey(VK_BACK), DialogType("d"),
                 DialogClick(IDOK)},
                nullptr, ""),
            IDOK);
  EXPECT_EQ(g_Record.texts[kPlain], "abd");
}

TEST_F(WinDialogTest, EnterPressesTheDefaultButtonAfterTheTypedText) {
  // Apply is the default button and does not end the box; Escape then cancels.
  EXPECT_EQ(Run({DialogType("55"), DialogKey(VK_RETURN), DialogKey(VK_ESCAPE)}), IDCANCEL);
  ASSERT_EQ(Commands(), (std::vector<int>{kApply, IDCANCEL}));
  // Cancel takes a snapshot too, so the typed text can be checked even though the box was not
  // confirmed.
  EXPECT_EQ(g_Record.texts[kNumber], "55");
}

TEST_F(WinDialogTest, CloseBoxCancels) {
  // Closing the window reaches the procedure as an IDCANCEL command, so it takes the same path as
  // the Cancel button.
  EXPECT_EQ(Run({[](HWND dialog) { InputClose(dialog); }}), IDCANCEL);
  EXPECT_EQ(Commands(), std::vector<int>{IDCANCEL});
}

TEST_F(WinDialogTest, CheckBoxTogglesOnEachClickAndNotifies) {
  EXPECT_EQ(Run({DialogClick(kCheck), DialogClick(kCheck), DialogClick(kCheck), DialogClick(IDOK)}),
            IDOK);
  // The box starts unchecked, so three clicks turn it on, off and on again.
  EXPECT_TRUE(g_Record.checks[kCheck]);
  EXPECT_EQ(Commands(), (std::vector<int>{kCheck, kCheck, kCheck, IDOK}));
}

TEST_F(WinDialogTest, AltMnemonicPressesItsControl) {
  // The letters come from the ampersands in "&Check me" and "&Apply". The radio button labelled A
  // has none, so Alt+A goes to Apply.
  EXPECT_EQ(Run({DialogAltKey('C'), DialogAltKey('A'), DialogClick(IDOK)}), IDOK);
  EXPECT_TRUE(g_Record.checks[kCheck]);
  EXPECT_EQ(Commands(), (std::vector<int>{kCheck, kApply, IDOK}));
}

TEST_F(WinDialogTest, RadioClickClearsOnlyItsOwnGroup) {
  // A and Y are chosen when the box opens. Clicking C must clear A and leave Y as it was.
  EXPECT_EQ(Run({DialogClick(kRadioC), DialogClick(IDOK)}), IDOK);
  EXPECT_FALSE(g_Record.checks[kRadioA]);
  EXPECT_FALSE(g_Record.checks[kRadioB]);
  EXPECT_TRUE(g_Record.checks[kRadioC]);
  EXPECT_FALSE(g_Record.checks[kOtherA]);
  EXPECT_TRUE(g_Record.checks[kOtherB]);
}

TEST_F(WinDialogTest, ListPickByKeyboardNotifiesAndMovesTheSelection) {
  // The opened list starts on the chosen item; two arrows down reach the last.
  EXPECT_EQ(Run({DialogClick(kList), DialogKey(VK_DOWN), DialogKey(VK_DOWN), DialogKey(VK_SPACE),
                 DialogClick(IDOK)}),
            IDOK);
  EXPECT_EQ(g_Record.listSelection, 2);
  EXPECT_EQ(g_Record.listData, 12);
  ASSERT_FALSE(g_Record.commands.empty());
  // The first command logged is the change of selection, so opening the list sent no other command
  // before it.
  EXPECT_EQ(g_Record.commands.front(), std::make_pair(kList, static_cast<int>(CBN_SELCHANGE)));
}

TEST_F(WinDialogTest, OwnerInputIsDroppedButItsPostedCommandsRun) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = OwnerProc;
  wc.lpszClassName = "OwnerClass";
  RegisterClassA(&wc);
  HWND owner = CreateWindowExA(0, "OwnerClass", "Owner", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr,
                               nullptr, nullptr);
  ShowWindow(owner, SW_SHOW);
  // This step runs while the box is open and ignores the box's handle, because both the key and
  // the posted command are aimed at the owner.
  const Step ownerTraffic = [owner](HWND) {
    Press(owner, VK_ESCAPE);
    PostMessageA(owner, WM_COMMAND, kOwnerCommand, 0);
  };
  EXPECT_EQ(Run({ownerTraffic, DialogClick(IDOK)}, owner), IDOK);
  EXPECT_EQ(g_Record.ownerCommands, 1);
  // A lone OK shows that the owner's Escape was not taken as a Cancel for the box.
  EXPECT_EQ(Commands(), std::vector<int>{IDOK});
  MSG msg{};
  // The dropped key must not wait in the queue either, or the owner would act on it once the box
  // had closed.
  EXPECT_EQ(PeekMessageA(&msg, owner, WM_KEYDOWN, WM_KEYUP, PM_REMOVE), FALSE);
}

TEST_F(WinDialogTest, TextSetWhileBeingEditedReplacesTheTypedText) {
  const Step rewrite = [](HWND dialog) { SetDlgItemTextA(dialog, kNumber, "255"); };
  EXPECT_EQ(Run({DialogType("300"), rewrite, DialogType("9"), DialogClick(IDOK)}), IDOK);
  // The widget let go of the field, so the later key reached nothing and 255 stayed.
  EXPECT_EQ(g_Record.texts[kNumber], "255");
}

TEST_F(WinDialogTest, WithoutHookOrDisplayTheDefaultButtonAnswersAtOnce) {
  // With the hook cleared, no steps reach the box. The procedure does not end the box on Apply,
  // yet the call returns the id of Apply after sending that command once.
  SetDialogTestHook(nullptr);
  EXPECT_EQ(
      DialogBoxParamA(nullptr, "TEST_BOX", nullptr, TestBoxProc, reinterpret_cast<LPARAM>("")),
      kApply);
  EXPECT_EQ(Commands(), std::vector<int>{kApply});
  // The widget library keeps no settings file of its own.
  EXPECT_FALSE(std::filesystem::exists("imgui.ini"));
}

TEST_F(WinDialogTest, DisabledControlTakesNoClicks) {
  const Step disable = [](HWND dialog) { EnableWindow(GetDlgItem(dialog, kApply), FALSE); };
  EXPECT_EQ(Run({disable, DialogClick(kApply), DialogClick(IDOK)}), IDOK);
  EXPECT_EQ(Commands(), std::vector<int>{IDOK});
}

// Apply of the outer box opens an inner one; each box is driven on its own passes.
INT_PTR NestingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only the outer box uses this procedure; the inner one gets TestBoxProc, so an Apply there
  // could not open a third box. The -1 marks the moment of nesting in the log, as no control has
  // that id.
  if (message == WM_COMMAND && LOWORD(wParam) == kApply) {
    g_Record.commands.emplace_back(-1, 0);
    DialogBoxParamA(nullptr, "TEST_BOX", dialog, TestBoxProc, reinterpret_cast<LPARAM>(""));
    return TRUE;
  }
  return TestBoxProc(dialog, message, wParam, lParam);
}

TEST_F(WinDialogTest, ABoxOpenedFromABoxLeavesTheOuterOneWorking) {
  HWND outer = nullptr;
  std::map<HWND, int> passes;
  // The hook is called again and again for whichever box is running, and passes counts the calls
  // for each handle. The first handle seen is the outer box. On its third call, pass 2, Enter
  // presses Apply and opens the inner box, whose own third call sends Escape. The outer box then
  // goes on counting and gets its OK on pass 6.
  SetDialogTestHook([&](HWND dialog) {
    outer = outer == nullptr ? dialog : outer;
    const int pass = passes[dialog]++;
    if (pass == 2 && IsDialogInputPending(dialog) == FALSE) {
      DialogKey(dialog == outer ? VK_RETURN : VK_ESCAPE)(dialog);
    } else if (pass == 6 && dialog == outer) {
      DialogClick(IDOK)(dialog);
    }
  });
  EXPECT_EQ(
      DialogBoxParamA(nullptr, "TEST_BOX", nullptr, NestingProc, reinterpret_cast<LPARAM>("")),
      IDOK);
  // The inner Cancel ends the inner box alone; the outer one still takes its OK and returns it.
  EXPECT_EQ(Commands(), (std::vector<int>{-1, IDCANCEL, IDOK}));
}

TEST_F(WinDialogTest, UnknownTemplateFails) {
  EXPECT_EQ(DialogBoxParamA(nullptr, "NO_SUCH_BOX", nullptr, TestBoxProc, 0), -1);
}

TEST_F(WinDialogTest, ItemIntReadsWholeNumbersOnly) {
  struct Case {
    const char* text;
    BOOL isSigned;
    BOOL translated;
    UINT value;
  };
  // The last two rows are one past the limits: 4294967296 is 2 to the 32nd and does not fit an
  // unsigned value, and 2147483648 is 2 to the 31st and does not fit a signed one. A failed
  // reading gives FALSE and 0.
  const Case cases[] = {
      {"42", FALSE, TRUE, 42},
      {"  7", FALSE, TRUE, 7},
      {"-5", TRUE, TRUE, static_cast<UINT>(-5)},
      {"-5", FALSE, FALSE, 0},
      {"12x", FALSE, FALSE, 0},
      {"", FALSE, FALSE, 0},
      {"4294967296", FALSE, FALSE, 0},
      {"2147483648", TRUE, FALSE, 0},
  };
  std::vector<Step> steps;
  std::vector<std::pair<BOOL, UINT>> seen;
  for (const Case& c : cases) {
    // The steps hold references to cases and seen, which is fine because Run returns only after
    // the box has ended, while both are still in scope.
    steps.push_back([&c, &seen](HWND dialog) {
      SetDlgItemTextA(dialog, kPlain, c.text);
      // 2 is neither TRUE nor FALSE, so a call that forgot to set the flag would show up in the
      // comparison.
      BOOL ok = 2;
      const UINT value = GetDlgItemInt(dialog, kPlain, &ok, c.isSigned);
      seen.emplace_back(ok, value);
    });
  }
  steps.push_back(DialogKey(VK_ESCAPE));
  Run(steps);
  // This must stop the test on a mismatch, because the loop below uses the same index for both
  // lists.
  ASSERT_EQ(seen.size(), std::size(cases));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, cases[i].translated) << cases[i].text;
    EXPECT_EQ(seen[i].second, cases[i].value) << cases[i].text;
  }
}

}  // namespace
