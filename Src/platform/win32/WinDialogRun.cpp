/*
 * Runs modal dialog boxes and answers the Win32 dialog calls made on them. DialogBoxParamA finds a
 * template by name, builds the box on its own stack and lists it as running, then RunModal
 * alternates between draining the message queue and running a widget pass until the box ends. The
 * item calls find their box by window handle in that running list, so they only work between the
 * start of the box's Init and its removal from the list. One DialogLayer holds the templates, the
 * running list, the test hook and the beep count. A template has to be registered before a box
 * that names it is opened.
 */
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

#include "platform/win32/WinBackend.h"
#include "platform/win32/WinDialog.h"
#include "platform/win32/WinDialogBox.h"
#include "platform/win32/WinQueue.h"

// The template registry, the boxes that are running (innermost last) and the modal loop.

namespace {

// A scripted run that never ends its box is stopped after this many passes.
constexpr int kMaxHeadlessPasses = 5000;

struct DialogLayer {
  std::map<std::string, DialogTemplate> templates;
  std::vector<CWinDialogBox*> running;
  DialogTestHook hook;
  int beeps = 0;
};

DialogLayer& Layer() {
  // Built on first use, so a template registered from another file's static initialiser already
  // finds a working map.
  static DialogLayer s_Layer;
  return s_Layer;
}

CWinDialogBox* FindBox(HWND dialog) {
  for (CWinDialogBox* box : Layer().running) {
    if (box->GetHwnd() == dialog) {
      return box;
    }
  }
  return nullptr;
}

DialogItemState* FindItem(HWND dialog, int id) {
  CWinDialogBox* box = FindBox(dialog);
  return box != nullptr ? box->FindItem(id) : nullptr;
}

bool IsInputMessage(UINT message) {
  // WM_COMMAND and WM_SYSCOMMAND have numbers inside this keyboard range, so they are taken out by
  // name; otherwise Route would drop commands meant for other windows as if they were input.
  return (message >= WM_KEYDOWN && message <= WM_IME_CHAR && message != WM_COMMAND &&
          message != WM_SYSCOMMAND) ||
         (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) || message == WM_TOUCH;
}

bool IsCloseRequest(const MSG& msg) {
  // The system keeps the low four bits of a WM_SYSCOMMAND wParam for itself, so 0xF063 still has
  // to count as SC_CLOSE, 0xF060.
  return msg.message == WM_CLOSE ||
         (msg.message == WM_SYSCOMMAND && (msg.wParam & 0xFFF0) == SC_CLOSE);
}

// One message taken from the queue while box runs: the box's input is queued for its widgets,
// its commands go to its procedure, other windows' input is dropped, everything else is
// dispatched. False for the quit message, which is put back for the owner's loop.
bool Route(CWinDialogBox& box, const MSG& msg) {
  if (msg.message == WM_QUIT) {
    // The message has already been removed from the queue, so its exit code is carried over from
    // wParam.
    PostQuitMessage(static_cast<int>(msg.wParam));
    return false;
  }
  if (msg.hwnd == box.GetHwnd()) {
    if (IsCloseRequest(msg)) {
      box.SendCommand(IDCANCEL, BN_CLICKED);
    } else if (msg.message == WM_COMMAND) {
      box.SendCommand(LOWORD(msg.wParam), HIWORD(msg.wParam));
    } else if (IsInputMessage(msg.message)) {
      box.QueueInput(msg);
    } else {
      DispatchMessageA(&msg);
    }
    return true;
  }
  // This is what makes the box modal: the owner can still repaint, but it gets no clicks or keys.
  if (!IsInputMessage(msg.message)) {
    DispatchMessageA(&msg);
  }
  return true;
}

bool DrainQueue(CWinDialogBox& box) {
  MSG msg{};
  // Ended is checked before each message is taken, so whatever is still queued when the box ends
  // stays there for the next loop.
  while (!box.IsEnded() && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    if (!Route(box, msg)) {
      return false;
    }
  }
  return true;
}

// A pass pumps the backend, lets the test hook act, routes the queue and then runs the widgets, so
// messages queued by the pump or the hook can be handled in the same pass.
INT_PTR RunModal(CWinDialogBox& box) {
  DialogLayer& layer = Layer();
  const bool scripted = static_cast<bool>(layer.hook);
  if (!box.HasDisplay() && !scripted) {
    // With no display and no hook nobody can press a button, so the default one is sent once. If
    // that doesn't end the box, the button's id is returned as the result anyway.
    box.SendCommand(box.DefaultButtonId(), BN_CLICKED);
    return box.IsEnded() ? box.GetResult() : box.DefaultButtonId();
  }
  for (int pass = 0; !box.IsEnded(); ++pass) {
    if (!box.HasDisplay() && pass >= kMaxHeadlessPasses) {
      // The same value DialogBoxParamA returns for an unknown template.
      return -1;
    }
    GetWindowBackend().PumpEvents();
    if (scripted) {
      // Runs a copy, so a hook that calls SetDialogTestHook doesn't replace the callable it is
      // running in.
      DialogTestHook hook = layer.hook;
      hook(box.GetHwnd());
    }
    if (!DrainQueue(box)) {
      // The quit message itself sends no Cancel command to the procedure; the run just stops with
      // that result.
      return IDCANCEL;
    }
    // Read before the pass, which may use the queued input up. The loop skips its 10 ms rest after
    // a pass that had input waiting, and headless runs don't rest at all.
    const bool busy = box.HasQueuedInput();
    if (!box.RunPass()) {
      break;
    }
    if (box.HasDisplay() && !busy) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return box.GetResult();
}

}  // namespace

void RegisterDialogTemplate(const DialogTemplate& dialogTemplate) {
  // A second template of the same name replaces the first. Map entries don't move, so pointers
  // from FindDialogTemplate stay valid but then see the new contents.
  Layer().templates[dialogTemplate.name] = dialogTemplate;
}

const DialogTemplate* FindDialogTemplate(const char* name) {
  if (name == nullptr) {
    return nullptr;
  }
  const auto found = Layer().templates.find(name);
  return found != Layer().templates.end() ? &found->second : nullptr;
}

INT_PTR DialogBoxParamA(HINSTANCE, const char* templateName, HWND owner, DLGPROC proc,
                        LPARAM param) {
  const DialogTemplate* dialogTemplate = FindDialogTemplate(templateName);
  if (dialogTemplate == nullptr) {
    return -1;
  }
  CWinDialogBox box(*dialogTemplate, proc, param);
  if (!box.Create(owner)) {
    return -1;
  }
  DialogLayer& layer = Layer();
  // Listed before Init, so that item calls made during Init, EndDialog among them, can find the
  // box. If Init ends it, the modal loop is skipped.
  layer.running.push_back(&box);
  box.Init();
  const INT_PTR result = box.IsEnded() ? box.GetResult() : RunModal(box);
  // The list points at a local object, so the entry has to go before this function returns.
  std::erase(layer.running, &box);
  return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  CWinDialogBox* box = FindBox(dialog);
  if (box == nullptr) {
    return FALSE;
  }
  box->End(result);
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
  CWinDialogBox* box = FindBox(dialog);
  return box != nullptr ? box->ControlHandle(id) : nullptr;
}

// The result tells whether the control was disabled before the call, not whether the call worked;
// an unknown handle gives FALSE as well.
BOOL EnableWindow(HWND control, BOOL enable) {
  for (CWinDialogBox* box : Layer().running) {
    if (DialogItemState* item = box->FindItemByHandle(control)) {
      const bool wasDisabled = !item->enabled;
      item->enabled = enable != FALSE;
      return wasDisabled ? TRUE : FALSE;
    }
  }
  return FALSE;
}

BOOL SetDlgItemTextA(HWND dialog, int id, const char* text) {
  CWinDialogBox* box = FindBox(dialog);
  DialogItemState* item = box != nullptr ? box->FindItem(id) : nullptr;
  if (item == nullptr) {
    return FALSE;
  }
  box->SetItemText(item, text);
  return TRUE;
}

UINT GetDlgItemTextA(HWND dialog, int id, char* buffer, int size) {
  const DialogItemState* item = FindItem(dialog, id);
  if (buffer == nullptr || size <= 0) {
    return 0;
  }
  const std::string& text = item != nullptr ? item->text : std::string();
  // One byte is kept for the terminator: with size 4, "Hello" is copied as "Hel" and 3 is
  // returned. A missing item reads as empty text, so the buffer is still terminated.
  const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<UINT>(count);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  // The same bits give different text: 0xFFFFFFFF becomes "-1" when signed and "4294967295" when
  // not.
  const std::string text =
      isSigned != FALSE ? std::to_string(static_cast<int32_t>(value)) : std::to_string(value);
  return SetDlgItemTextA(dialog, id, text.c_str());
}

// Leading spaces are skipped, but after them the whole text has to be a number. Failure and a real
// zero both return 0, so only translated tells them apart.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  const DialogItemState* item = FindItem(dialog, id);
  // Set to failure first, so that the early returns below need not do it.
  if (translated != nullptr) {
    *translated = FALSE;
  }
  if (item == nullptr) {
    return 0;
  }
  const char* text = item->text.c_str();
  while (*text == ' ') {
    ++text;
  }
  const bool negative = isSigned != FALSE && *text == '-';
  const char* digits = negative ? text + 1 : text;
  int64_t value = 0;
  const char* p = digits;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // Stopping here keeps a long run of digits from overflowing the 64-bit value.
    if (value > 0xFFFFFFFFLL) {
      return 0;
    }
  }
  const int64_t signedValue = negative ? -value : value;
  // Tested with the sign applied, so signed "-2147483648" fits while "2147483648" doesn't;
  // unsigned, the latter is accepted.
  const bool fits = isSigned != FALSE ? signedValue >= INT32_MIN && signedValue <= INT32_MAX : true;
  if (p == digits || *p != '\0' || !fits) {
    return 0;
  }
  if (translated != nullptr) {
    *translated = TRUE;
  }
  return static_cast<UINT>(static_cast<uint32_t>(signedValue));
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  DialogItemState* item = FindItem(dialog, id);
  if (item == nullptr) {
    return FALSE;
  }
  item->checked = check == BST_CHECKED;
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  const DialogItemState* item = FindItem(dialog, id);
  return item != nullptr && item->checked ? BST_CHECKED : BST_UNCHECKED;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  if (FindBox(dialog) == nullptr) {
    return FALSE;
  }
  // Ids in the range that have no control are passed over, and a check outside the range clears
  // the whole group.
  for (int id = first; id <= last; ++id) {
    CheckDlgButton(dialog, id, id == check ? BST_CHECKED : BST_UNCHECKED);
  }
  return TRUE;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogItemState* item = FindItem(dialog, id);
  if (item == nullptr || item->tpl.kind != EDialogItemKind::DropList) {
    return CB_ERR;
  }
  auto& list = item->list;
  // wParam is unsigned, so an index of -1 becomes a huge number and is invalid. CB_SETCURSEL with
  // -1 therefore clears the selection and returns CB_ERR.
  const bool valid = wParam < list.size();
  switch (message) {
    case CB_ADDSTRING:
      // Entries are kept in the order added, each with item data that starts at 0.
      list.emplace_back(lParam != 0 ? reinterpret_cast<const char*>(lParam) : "", 0);
      return static_cast<LRESULT>(list.size() - 1);
    case CB_GETCOUNT:
      return static_cast<LRESULT>(list.size());
    case CB_GETCURSEL:
      return item->selection;
    case CB_SETCURSEL:
      item->selection = valid ? static_cast<int>(wParam) : -1;
      return valid ? item->selection : CB_ERR;
    case CB_GETITEMDATA:
      return valid ? list[wParam].second : CB_ERR;
    case CB_SETITEMDATA:
      if (valid) {
        list[wParam].second = lParam;
      }
      return valid ? 0 : CB_ERR;
    case CB_RESETCONTENT:
      list.clear();
      item->selection = -1;
      return 0;
    default:
      return CB_ERR;
  }
}

BOOL MessageBeep(UINT) {
  ++Layer().beeps;
  return TRUE;
}

int GetMessageBeepCount() { return Layer().beeps; }

void SetDialogTestHook(DialogTestHook hook) { Layer().hook = std::move(hook); }

BOOL IsDialogInputPending(HWND dialog) {
  CWinDialogBox* box = FindBox(dialog);
  return box != nullptr && box->HasQueuedInput() ? TRUE : FALSE;
}

POINT GetDlgItemCenter(HWND dialog, int id) {
  CWinDialogBox* box = FindBox(dialog);
  return box != nullptr ? box->ItemCenter(id) : POINT{-1, -1};
}

void ResetDialogsForTests() {
  DialogLayer& layer = Layer();
  // Templates stay registered and the running list is left alone, as it may still point at live
  // boxes.
  layer.hook = nullptr;
  layer.beeps = 0;
}

CWinDialogBox* FindRunningDialog(HWND dialog) { return FindBox(dialog); }
