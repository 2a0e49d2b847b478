#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/WinMessageBox.h"
#include "platform/win32/WinMessages.h"

// Modal dialog boxes made from templates the program registers by name, with Win32-shaped
// calls for their controls. Each box is its own top-level window in the window table; its
// controls are drawn and edited by an immediate-mode widget library fed from the box's own
// input messages, so scripted input and real input reach the same widgets.

using INT_PTR = intptr_t;
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr UINT WM_INITDIALOG = 0x0110;

// Notification codes in the high word of WM_COMMAND's wParam.
inline constexpr WORD BN_CLICKED = 0;
inline constexpr WORD CBN_SELCHANGE = 1;

// Drop-down list messages.
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
inline constexpr LRESULT CB_ERR = -1;

inline constexpr UINT BST_UNCHECKED = 0;
inline constexpr UINT BST_CHECKED = 1;

enum class EDialogItemKind {
  Static,  // a label
  Group,   // a frame with a caption around other controls
  Button,
  DefButton,  // the button Enter presses
  Check,      // an automatic check box
  Radio,      // an automatic radio button; a group runs from a GroupStart item to the next
  Edit,
  DropList,  // a drop-down list of texts with item data
};

// Control styles the dialog layer understands.
inline constexpr DWORD DIS_GROUPSTART = 0x0001;  // starts a new radio group
inline constexpr DWORD DIS_NUMBER = 0x0002;      // an edit that takes digits only
inline constexpr DWORD DIS_SIGNED = 0x0004;      // with DIS_NUMBER: a leading '-' as well
inline constexpr DWORD DIS_READONLY = 0x0008;
inline constexpr DWORD DIS_RIGHT = 0x0010;  // right-aligned label text
inline constexpr DWORD DIS_DISABLED = 0x0020;

// Rectangles are in dialog units: 1.5 pixels across, 1.625 down. '&' in a text marks the
// next letter as the control's Alt mnemonic; "&&" is a plain '&'.
struct DialogItemTemplate {
  int id = 0;
  EDialogItemKind kind = EDialogItemKind::Static;
  std::string text;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  DWORD style = 0;
};

struct DialogTemplate {
  std::string name;
  std::string caption;
  int cx = 0;
  int cy = 0;
  DWORD style = 0;
  std::vector<DialogItemTemplate> items;
};

// Later registrations of a name replace earlier ones.
void RegisterDialogTemplate(const DialogTemplate& dialogTemplate);
const DialogTemplate* FindDialogTemplate(const char* name);

// Runs the named box modally and answers what EndDialog was given; -1 when the template is
// unknown or the box could not be made. The owner (null for none) keeps its paint and the
// messages posted or sent to it, but its input is dropped while the box runs. proc receives
// WM_INITDIALOG (lParam: param) and WM_COMMAND; Enter sends the default button's command,
// Escape and the close box IDCANCEL.
INT_PTR DialogBoxParamA(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc,
                        LPARAM param);
BOOL EndDialog(HWND dialog, INT_PTR result);

// Controls of a running box. Handles of controls serve EnableWindow only.
HWND GetDlgItem(HWND dialog, int id);
BOOL EnableWindow(HWND control, BOOL enable);
BOOL SetDlgItemTextA(HWND dialog, int id, const char* text);
// Copies at most size - 1 bytes and a NUL; returns the bytes copied.
UINT GetDlgItemTextA(HWND dialog, int id, char* buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// The text as a decimal number (leading spaces allowed, a '-' when signed); *translated is false
// (and 0 returned) when the text holds anything else or the number does not fit.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks check and clears every other button with an id in first..last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
// The CB_* messages for a drop-down list.
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

// No sound here: the count of beeps is kept for tests.
BOOL MessageBeep(UINT type);
int GetMessageBeepCount();

// Headless runs: called on every pass of a running box's loop with the box's window, so a test
// can queue input at it (InputKey, InputText, InputMouseButton) and look at its controls. With
// no hook and no display a box answers at once with its default button, as message boxes do.
using DialogTestHook = std::function<void(HWND dialog)>;
void SetDialogTestHook(DialogTestHook hook);
// True while input that reached the box still waits for its frames.
BOOL IsDialogInputPending(HWND dialog);
// Where a scripted click presses a control: its centre, or the box of a check box or radio
// button, in client pixels.
POINT GetDlgItemCenter(HWND dialog, int id);
void ResetDialogsForTests();
