/*
 * Keeps the window classes and the top-level windows in one table and mirrors windows to the
 * native backend. CreateWindowExA needs a registered class, copies what it needs from it into a
 * new record and announces the window with WM_CREATE; the other calls find that record by handle.
 * SendMessageA calls the window's procedure directly, so a procedure can change or destroy its
 * window before the sender goes on. The Note functions take in position and size changes without
 * calling the backend, while painting hangs on a single flag in the record.
 */
#include "platform/win32/WinWindow.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/win32/WinBackend.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/NameCase.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinSystem.h"
#include "platform/win32/WinTouch.h"
#include "platform/win32/WinWindowTable.h"

namespace {

// wc.lpszClassName points into name, so a filled record must stay where it is; the nodes of
// std::map do not move.
struct ClassRecord {
  WNDCLASSA wc{};
  std::string name;
};

// Class names compare without case, as Windows' do.
std::string ClassKey(const char* name) { return NameFoldedLower(name); }

// Both counters only go up, so a destroyed window's handle is not given out again until
// ResetWindowTableForTests.
struct WindowTable {
  std::map<std::string, ClassRecord> classes;
  // Keyed by handle value; records stay put while procedures run.
  std::map<uintptr_t, std::unique_ptr<ZanWindowRecord>> windows;
  uintptr_t nextHandle = 1;
  ATOM nextAtom = 0xC000;
};

WindowTable& Table() {
  static WindowTable s_Table;
  return s_Table;
}

uintptr_t HandleValue(HWND hwnd) { return reinterpret_cast<uintptr_t>(hwnd); }

// Frame thickness of a style on each side: left, top, right, bottom.
RECT FrameInsets(DWORD style) {
  // WS_CAPTION is made of two bits, one of them WS_BORDER, so the whole mask is compared; a plain
  // border must fall through to the next test. With the fixed metrics a caption with a sizing
  // frame gives 4, 27, 4, 4 and one without gives 3, 26, 3, 3.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    const int frame = GetSystemMetrics((style & WS_THICKFRAME) != 0 ? SM_CXFRAME : SM_CXDLGFRAME);
    return {frame, frame + GetSystemMetrics(SM_CYCAPTION), frame, frame};
  }
  if ((style & WS_BORDER) != 0) {
    const int border = GetSystemMetrics(SM_CXBORDER);
    return {border, border, border, border};
  }
  return {0, 0, 0, 0};
}

// Windows' default size for CW_USEDEFAULT.
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

// Works out the outer rectangle and the client area from rec.style, which must be set first. For a
// caption without a sizing frame, 640 x 480 at (100, 100) gives a client origin of (103, 126) and
// a client size of 634 x 451.
void PlaceWindow(ZanWindowRecord& rec, int x, int y, int width, int height) {
  const RECT insets = FrameInsets(rec.style);
  // A default width replaces the height as well, and a default x replaces y; the other value of
  // the pair is ignored.
  if (width == CW_USEDEFAULT) {
    width = kDefaultWidth;
    height = kDefaultHeight;
  }
  const bool defaultPosition = x == CW_USEDEFAULT;
  if (defaultPosition) {
    x = 0;
    y = 0;
  }
  rec.windowRect = {x, y, x + width, y + height};
  rec.clientOrigin = {x + insets.left, y + insets.top};
  // A window smaller than its frame gets an empty client area, not a negative one.
  rec.clientWidth = std::max(0, width - insets.left - insets.right);
  rec.clientHeight = std::max(0, height - insets.top - insets.bottom);
}

HWND NewHandle() { return reinterpret_cast<HWND>(Table().nextHandle++); }

}  // namespace

// Null for a handle not in the table, which includes the null handle because numbering starts at
// 1. The pointer lasts only until the window is destroyed, so look it up again after running a
// procedure.
ZanWindowRecord* FindWindowRecord(HWND hwnd) {
  auto& windows = Table().windows;
  const auto found = windows.find(HandleValue(hwnd));
  return found == windows.end() ? nullptr : found->second.get();
}

// Handles rise with creation, so the oldest visible window wins and the oldest hidden one is the
// fallback: with 1 hidden and 2 visible the answer is 2. Windows being destroyed are passed over.
HWND GetMainWindowHandle() {
  HWND first = nullptr;
  for (auto& [value, rec] : Table().windows) {
    if (rec->destroying) {
      continue;
    }
    if (rec->visible) {
      return rec->hwnd;
    }
    if (first == nullptr) {
      first = rec->hwnd;
    }
  }
  return first;
}

// visit must not destroy the window it is given, as that would erase the entry the loop stands on.
void ForEachWindow(const std::function<void(ZanWindowRecord&)>& visit) {
  for (auto& [value, rec] : Table().windows) {
    visit(*rec);
  }
}

void NoteWindowMoved(HWND hwnd, int clientX, int clientY) {
  if (ZanWindowRecord* rec = FindWindowRecord(hwnd)) {
    // The frame keeps its thickness, so the outer rectangle shifts by the same distance as the
    // client origin: from x 103 to 113, left and right both grow by 10.
    const int dx = clientX - rec->clientOrigin.x;
    const int dy = clientY - rec->clientOrigin.y;
    rec->clientOrigin = {clientX, clientY};
    rec->windowRect = {rec->windowRect.left + dx, rec->windowRect.top + dy,
                       rec->windowRect.right + dx, rec->windowRect.bottom + dy};
  }
}

void NoteWindowResized(HWND hwnd, int clientWidth, int clientHeight) {
  if (ZanWindowRecord* rec = FindWindowRecord(hwnd)) {
    // Only the right and bottom edges move, by the change in client size, so the top left corner
    // stays in place.
    rec->windowRect.right += clientWidth - rec->clientWidth;
    rec->windowRect.bottom += clientHeight - rec->clientHeight;
    rec->clientWidth = clientWidth;
    rec->clientHeight = clientHeight;
    rec->needsPaint = true;
  }
}

// Closes the native windows without sending WM_DESTROY, so no procedure runs. This has to come
// before the records are cleared, since the loop reads the handles from them.
void ResetWindowTableForTests() {
  WindowTable& table = Table();
  for (auto& [value, rec] : table.windows) {
    GetWindowBackend().DestroyNative(rec->hwnd);
  }
  table.windows.clear();
  table.classes.clear();
  table.nextHandle = 1;
  table.nextAtom = 0xC000;
}

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
  if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr ||
      windowClass->lpszClassName == nullptr || windowClass->lpszClassName[0] == '\0') {
    return 0;
  }
  WindowTable& table = Table();
  const std::string key = ClassKey(windowClass->lpszClassName);
  // A name already registered, in any case, is refused and the first class stays as it was.
  if (table.classes.contains(key)) {
    return 0;
  }
  ClassRecord& rec = table.classes[key];
  rec.wc = *windowClass;
  rec.name = windowClass->lpszClassName;
  // Points at the record's own copy, so the caller's string may go away after the call.
  rec.wc.lpszClassName = rec.name.c_str();
  rec.wc.lpszMenuName = nullptr;
  return table.nextAtom++;
}

// Existing windows keep working, because each record holds its own copy of the procedure and class
// style.
BOOL UnregisterClassA(const char* className, HINSTANCE) {
  if (className == nullptr) {
    return FALSE;
  }
  return Table().classes.erase(ClassKey(className)) != 0 ? TRUE : FALSE;
}

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void* param) {
  if (className == nullptr) {
    return nullptr;
  }
  WindowTable& table = Table();
  const auto cls = table.classes.find(ClassKey(className));
  if (cls == table.classes.end()) {
    return nullptr;
  }
  auto rec = std::make_unique<ZanWindowRecord>();
  rec->hwnd = NewHandle();
  rec->proc = cls->second.wc.lpfnWndProc;
  rec->classStyle = cls->second.wc.style;
  // Visibility is kept in rec->visible alone; GetWindowLongA puts the WS_VISIBLE bit back when
  // asked.
  rec->style = style & ~WS_VISIBLE;
  rec->exStyle = exStyle;
  rec->menu = menu;
  rec->title = title != nullptr ? title : "";
  PlaceWindow(*rec, x, y, width, height);
  const HWND hwnd = rec->hwnd;
  // A default position is passed on for the backend to choose, while the record starts as if the
  // window were at (0, 0).
  const int nativeX = x == CW_USEDEFAULT ? CW_USEDEFAULT : rec->clientOrigin.x;
  const int nativeY = x == CW_USEDEFAULT ? CW_USEDEFAULT : rec->clientOrigin.y;
  if (!GetWindowBackend().CreateNative(hwnd, rec->title.c_str(), nativeX, nativeY,
                                       rec->clientWidth, rec->clientHeight)) {
    // The record is not in the table yet, so it is simply dropped here; only its handle number is
    // used up.
    return nullptr;
  }
  // Must come before WM_CREATE: SendMessageA finds the procedure through the table, and the
  // procedure may call back with hwnd.
  table.windows.emplace(HandleValue(hwnd), std::move(rec));

  // Carries the caller's arguments unchanged, so the procedure sees CW_USEDEFAULT and WS_VISIBLE
  // as they were passed, not the resolved values.
  CREATESTRUCTA create{param, instance, menu, parent, height, width, y, x,
                       static_cast<LONG>(style), title, className, exStyle};
  if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  // Shown only after WM_CREATE has succeeded, so a window refused by its procedure never appears.
  if ((style & WS_VISIBLE) != 0) {
    ShowWindow(hwnd, SW_SHOW);
  }
  return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
  ZanWindowRecord* rec = FindWindowRecord(hwnd);
  // A procedure that calls DestroyWindow again from WM_DESTROY or WM_NCDESTROY gets FALSE, which
  // stops the recursion.
  if (rec == nullptr || rec->destroying) {
    return FALSE;
  }
  rec->destroying = true;
  SendMessageA(hwnd, WM_DESTROY, 0, 0);
  SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
  // Comes after the two messages so that anything their handlers queued for this window goes too.
  // The record is erased last, so lookups still work inside those handlers.
  PurgeWindowMessages(hwnd);
  GetWindowBackend().DestroyNative(hwnd);
  Table().windows.erase(HandleValue(hwnd));
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return FindWindowRecord(hwnd) != nullptr ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hwnd) {
  const ZanWindowRecord* rec = FindWindowRecord(hwnd);
  return rec != nullptr && rec->visible ? TRUE : FALSE;
}

// Any command other than SW_HIDE counts as show; minimized and maximized states are not told
// apart.
BOOL ShowWindow(HWND hwnd, int command) {
  ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr) {
    return FALSE;
  }
  const BOOL wasVisible = rec->visible ? TRUE : FALSE;
  const bool show = command != SW_HIDE;
  rec->visible = show;
  GetWindowBackend().ShowNative(hwnd, show);
  if (show) {
    rec->needsPaint = true;
    // Without a window manager no focus event ever comes; showing a top-level window is what
    // activates the application on Windows, so it does here.
    InputActivate(hwnd, true);
  }
  return wasVisible;
}

BOOL UpdateWindow(HWND hwnd) {
  ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr) {
    return FALSE;
  }
  if (rec->needsPaint && rec->visible) {
    SendMessageA(hwnd, WM_PAINT, 0, 0);
    // The procedure may have destroyed the window during WM_PAINT, so the old pointer cannot be
    // used. The flag is cleared whether or not the procedure called ValidateRect.
    if ((rec = FindWindowRecord(hwnd)) != nullptr) {
      rec->needsPaint = false;
    }
  }
  return TRUE;
}

// Runs the procedure at once, without the queue. An unknown window answers 0, the same as a
// procedure that returns 0.
LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr) {
    return 0;
  }
  // Nothing may read rec after this call, because the procedure can destroy the window.
  return rec->proc(hwnd, message, wParam, lParam);
}

// Alt+F4 closes a window in steps: WM_SYSKEYDOWN leads to WM_SYSCOMMAND, then WM_CLOSE, then
// DestroyWindow. The messages go through SendMessageA, so the window's own procedure can stop the
// chain at any of them.
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_PAINT:
      ValidateRect(hwnd, nullptr);
      return 0;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of wParam internally, so they are masked off before the
      // comparison.
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        SendMessageA(hwnd, WM_CLOSE, 0, 0);
      }
      return 0;
    case WM_TOUCH:
      CloseTouchInputHandle(reinterpret_cast<HTOUCHINPUT>(lParam));
      return 0;
    case WM_SYSKEYDOWN:
      // Bit 29 of lParam is set while Alt is held.
      if (wParam == static_cast<WPARAM>(VK_F4) && (lParam & (1 << 29)) != 0) {
        SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    default:
      return 0;
  }
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  const ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr || rect == nullptr) {
    return FALSE;
  }
  *rect = {0, 0, rec->clientWidth, rec->clientHeight};
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  const ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr || rect == nullptr) {
    return FALSE;
  }
  *rect = rec->windowRect;
  return TRUE;
}

LONG GetWindowLongA(HWND hwnd, int index) {
  const ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr) {
    return 0;
  }
  if (index == GWL_STYLE) {
    return static_cast<LONG>(rec->style | (rec->visible ? WS_VISIBLE : 0));
  }
  return index == GWL_EXSTYLE ? static_cast<LONG>(rec->exStyle) : 0;
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
  ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr || (index != GWL_STYLE && index != GWL_EXSTYLE)) {
    return 0;
  }
  // Read before any change, so the returned style still shows the old visibility.
  const LONG old = GetWindowLongA(hwnd, index);
  if (index == GWL_EXSTYLE) {
    rec->exStyle = static_cast<DWORD>(value);
    return old;
  }
  // The frame is not measured again here; the client area follows the new style at the next
  // SetWindowPos.
  rec->style = static_cast<DWORD>(value) & ~WS_VISIBLE;
  const bool show = (static_cast<DWORD>(value) & WS_VISIBLE) != 0;
  // ShowWindow runs only on a real change, so setting other style bits does not activate or
  // repaint the window.
  if (show != rec->visible) {
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
  }
  return old;
}

HMENU GetMenu(HWND hwnd) {
  const ZanWindowRecord* rec = FindWindowRecord(hwnd);
  return rec != nullptr ? rec->menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr) {
    return FALSE;
  }
  rec->menu = menu;
  return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr) {
    return FALSE;
  }
  const RECT old = rec->windowRect;
  // Kept values are taken from the old outer rectangle: edges at 100 and 740 give back a width of
  // 640.
  if ((flags & SWP_NOMOVE) != 0) {
    x = old.left;
    y = old.top;
  }
  if ((flags & SWP_NOSIZE) != 0) {
    width = old.right - old.left;
    height = old.bottom - old.top;
  }
  // Runs even when neither position nor size changes, which brings the client area in line with a
  // style set by SetWindowLongA.
  PlaceWindow(*rec, x, y, std::max(0, width), std::max(0, height));
  if ((flags & SWP_NOZORDER) == 0 && insertAfter == HWND_TOPMOST) {
    rec->exStyle |= WS_EX_TOPMOST;
  } else if ((flags & SWP_NOZORDER) == 0 && insertAfter == HWND_NOTOPMOST) {
    rec->exStyle &= ~WS_EX_TOPMOST;
  }
  // Showing wins when both flags are set.
  if ((flags & SWP_SHOWWINDOW) != 0) {
    ShowWindow(hwnd, SW_SHOW);
  } else if ((flags & SWP_HIDEWINDOW) != 0) {
    ShowWindow(hwnd, SW_HIDE);
  }
  return TRUE;
}

BOOL SetWindowTextA(HWND hwnd, const char* text) {
  ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr) {
    return FALSE;
  }
  rec->title = text != nullptr ? text : "";
  GetWindowBackend().SetNativeTitle(hwnd, rec->title.c_str());
  return TRUE;
}

int GetWindowTextA(HWND hwnd, char* buffer, int size) {
  const ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr || buffer == nullptr || size <= 0) {
    return 0;
  }
  // Leaves room for the terminator: with size 5, "Window" is cut to "Wind" and the result is 4.
  const int n = std::min(static_cast<int>(rec->title.size()), size - 1);
  std::memcpy(buffer, rec->title.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD) {
  if (rect == nullptr) {
    return FALSE;
  }
  // The reverse of PlaceWindow: a 640 x 480 client at (0, 0) with a caption and no sizing frame
  // becomes (-3, -26, 643, 483), and taking the insets off again gives 640 x 480. The menu
  // argument is ignored, so no menu bar height is added.
  const RECT insets = FrameInsets(style);
  *rect = {rect->left - insets.left, rect->top - insets.top, rect->right + insets.right,
           rect->bottom + insets.bottom};
  return TRUE;
}

HMENU LoadMenuA(HINSTANCE, const char*) { return nullptr; }

// Marks the whole window, whatever rectangle is given, and sends nothing itself; UpdateWindow
// sends WM_PAINT if the window is visible.
BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
  ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr) {
    return FALSE;
  }
  rec->needsPaint = true;
  return TRUE;
}

// Clears the mark for the whole window, even when only a part is named.
BOOL ValidateRect(HWND hwnd, const RECT*) {
  ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr) {
    return FALSE;
  }
  rec->needsPaint = false;
  return TRUE;
}

BOOL SetPropA(HWND hwnd, const char* name, uintptr_t data) {
  ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr || name == nullptr) {
    return FALSE;
  }
  // Setting a name again replaces its old value.
  rec->props[name] = data;
  return TRUE;
}

uintptr_t GetPropA(HWND hwnd, const char* name) {
  const ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr || name == nullptr) {
    return 0;
  }
  const auto found = rec->props.find(name);
  // 0 can mean a missing name or a stored 0; callers cannot tell the two apart.
  return found == rec->props.end() ? 0 : found->second;
}

uintptr_t RemovePropA(HWND hwnd, const char* name) {
  ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr || name == nullptr) {
    return 0;
  }
  const auto found = rec->props.find(name);
  if (found == rec->props.end()) {
    return 0;
  }
  // Copied before the erase, which ends the life of the entry.
  const uintptr_t data = found->second;
  rec->props.erase(found);
  return data;
}
