#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/WinDialog.h"

struct ImGuiContext;
class CWinDialogRenderer;

// What one control of a running box holds.
struct DialogItemState {
  DialogItemTemplate tpl;
  std::string text;
  bool checked = false;
  bool enabled = true;
  std::vector<std::pair<std::string, LPARAM>> list;
  int selection = -1;
  unsigned widgetId = 0;  // the widget library's id of the control, once drawn
};

// One running modal box: its window, its controls' state, its widget context and, with a
// display, its renderer. Input messages of its window are queued and fed to the widgets one
// change of a key or button per frame, so a press and its release never fall into one frame.
class CWinDialogBox {
public:
  CWinDialogBox(const DialogTemplate& dialogTemplate, DLGPROC proc, LPARAM param);
  ~CWinDialogBox();
  CWinDialogBox(const CWinDialogBox&) = delete;
  CWinDialogBox& operator=(const CWinDialogBox&) = delete;

  bool Create(HWND owner);
  HWND GetHwnd() const { return m_hWnd; }
  bool HasDisplay() const { return m_pRenderer != nullptr; }

  // Sends WM_INITDIALOG.
  void Init();
  // Takes an input message of the box's window for the coming frames.
  void QueueInput(const MSG& msg);
  // Applies the queued input, runs one frame of the widgets, draws it with a display and
  // delivers the commands the frame produced. False once the box has ended.
  bool RunPass();
  bool HasQueuedInput() const { return m_nNextInput < m_Input.size(); }
  // The procedure's command with a control's notification.
  void SendCommand(int id, WORD code);
  int DefaultButtonId() const;

  void End(INT_PTR result);
  bool IsEnded() const { return m_bEnded; }
  INT_PTR GetResult() const { return m_nResult; }

  DialogItemState* FindItem(int id);
  // Sets an edit's text; the widget lets go of it when it was being edited, so the new text
  // shows instead of the typed one.
  void SetItemText(DialogItemState* item, const char* text);
  // Checks a radio button and clears the others of its group.
  void CheckRadioInGroup(DialogItemState* item);
  POINT ItemCenter(int id) const;
  HWND ControlHandle(int id) const;
  DialogItemState* FindItemByHandle(HWND control);

private:
  enum class EApplied { Applied, Deferred };
  EApplied ApplyInput(const MSG& msg);
  bool ApplyKey(int vk, bool down, bool system);
  bool PressMnemonic(int vk);
  void BuildFrame();
  void BuildItem(DialogItemState& item);
  void BuildEdit(DialogItemState& item);
  void BuildDropList(DialogItemState& item);
  void BuildGroup(const DialogItemState& item);
  void BuildLabel(const DialogItemState& item);
  void Deliver();

  DialogTemplate m_Template;
  DLGPROC m_pProc = nullptr;
  LPARAM m_nParam = 0;
  HWND m_hWnd = nullptr;
  std::vector<DialogItemState> m_Items;
  ImGuiContext* m_pContext = nullptr;
  ImGuiContext* m_pOuterContext = nullptr;
  std::unique_ptr<CWinDialogRenderer> m_pRenderer;
  std::vector<MSG> m_Input;
  size_t m_nNextInput = 0;
  std::vector<std::pair<int, WORD>> m_Commands;
  bool m_bKeyChanged[512] = {};
  bool m_bMouseChanged = false;
  bool m_bMouseMoved = false;
  bool m_bFocusPending = true;
  int m_nSettleFrames = 0;
  bool m_bEnded = false;
  INT_PTR m_nResult = 0;
};

// The running box of a window; null when none.
CWinDialogBox* FindRunningDialog(HWND dialog);

// Client pixels of dialog units.
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);
// The text without its mnemonic marks; *mnemonic (when given) gets the marked letter, upper
// case, or 0.
std::string StripMnemonic(const std::string& text, char* mnemonic = nullptr);
