/*
 * Connects SDL2 to the Win32-shaped window layer in both directions. Calls from the layer find
 * their SDL window through a map keyed by HWND; SDL events are polled in PumpEvents and passed by
 * Translate to the Input and Note functions or posted as messages. The video subsystem starts at
 * the first call that needs it, through EnsureVideo, and the same flag keeps the cursor and event
 * calls idle until then. The object owns its windows and cursors and releases them in Shutdown,
 * before video ends.
 */
#include "platform/win32/WinSdlBackend.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/win32/WinCursor.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinMessageBox.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinTouch.h"
#include "platform/win32/WinWindow.h"
#include "platform/win32/WinWindowTable.h"

namespace {

int Position(int value) {
  return value == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : value;
}

EMouseButton ButtonOf(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_RIGHT:
      return EMouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return EMouseButton::Middle;
    default:
      return EMouseButton::Left;
  }
}

// No driver, or one that draws nowhere, means nobody could answer a message box; ShowMessageBox
// then returns 0 instead of waiting.
bool IsHeadlessDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver == nullptr || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "offscreen") == 0;
}

// The mask keeps only the icon bits, since the button set sits in the low four: 0x34, a warning
// with Yes and No, gives 0x30. Icons other than error and warning are shown as information.
Uint32 MessageBoxFlags(UINT type) {
  switch (type & 0xF0) {
    case MB_ICONERROR:
      return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING:
      return SDL_MESSAGEBOX_WARNING;
    default:
      return SDL_MESSAGEBOX_INFORMATION;
  }
}

const char* ButtonText(int id) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "Abort";
    case IDRETRY: return "Retry";
    case IDIGNORE: return "Ignore";
    case IDYES: return "Yes";
    default: return "No";
  }
}

// The smallest client size the window's owner allows, asked as Windows asks before sizing.
void ApplyMinimumSize(HWND hwnd, SDL_Window* window) {
  const ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr) {
    return;
  }
  // The frame is the outer size less the client size, because SDL limits the client area while the
  // owner answers in outer sizes. With an outer width of 816 and a client width of 800 the frame
  // is 16, so a minimum of 656 becomes 640.
  const int frameWidth = (rec->windowRect.right - rec->windowRect.left) - rec->clientWidth;
  const int frameHeight = (rec->windowRect.bottom - rec->windowRect.top) - rec->clientHeight;
  // Starts at zero, so an owner that leaves the record alone yields no positive size and no limit
  // is set.
  MINMAXINFO info{};
  SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  const int width = info.ptMinTrackSize.x - frameWidth;
  const int height = info.ptMinTrackSize.y - frameHeight;
  if (width > 0 && height > 0) {
    SDL_SetWindowMinimumSize(window, width, height);
  }
}

SDL_Cursor* SystemCursorFor(std::map<int, SDL_Cursor*>& cursors, int shape) {
  // The lookup inserts a null slot for a new shape. A failed creation leaves it null, so the next
  // call tries again; a cursor once made stays in the map until Shutdown.
  SDL_Cursor*& slot = cursors[shape];
  if (slot == nullptr) {
    slot = SDL_CreateSystemCursor(shape == IDC_WAIT_ID ? SDL_SYSTEM_CURSOR_WAIT
                                                       : SDL_SYSTEM_CURSOR_ARROW);
  }
  return slot;
}

}  // namespace

CWinSdlBackend::~CWinSdlBackend() { Shutdown(); }

// Can run more than once, as the destructor calls it again: the maps are then empty and the flag
// is off. Windows and cursors go first because they belong to the video subsystem.
void CWinSdlBackend::Shutdown() {
  for (auto& [hwnd, window] : m_Windows) {
    SDL_DestroyWindow(window);
  }
  m_Windows.clear();
  for (auto& [shape, cursor] : m_Cursors) {
    SDL_FreeCursor(cursor);
  }
  m_Cursors.clear();
  if (m_bVideo) {
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // With the flag off, a later EnsureVideo starts video afresh.
    m_bVideo = false;
  }
  // Nothing else of SDL may be running (sound has its own subsystem): shut down what the
  // video part pulled in as well, such as the desktop-bus connection.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
    SDL_Quit();
  }
}

// Does its work only once it succeeds; after a failure the flag stays false and the next call
// tries again.
bool CWinSdlBackend::EnsureVideo() {
  if (m_bVideo) {
    return true;
  }
  // The hints are set before video starts, so they hold from the first window on.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  // The click that brings the window to the front also reaches the game as a click.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Mesa's GL on the CPU (llvmpipe, where there is no GPU) hands each frame out to a thread per
  // core, which for a 2D game's frames costs more than the drawing. One drawing thread, unless
  // the user chose; read when the display's GL starts, so before the first window.
  setenv("LP_NUM_THREADS", "1", 0);
  m_bVideo = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (m_bVideo) {
    // SDL sends SDL_TEXTINPUT only while text input is on, and printable characters come by that
    // way alone.
    SDL_StartTextInput();
  }
  return m_bVideo;
}

// An ID that isn't in the map, such as the 0 of an event without a window, falls back to the main
// window, so the input still has a target.
HWND CWinSdlBackend::FindHwnd(uint32_t windowId) const {
  for (const auto& [hwnd, window] : m_Windows) {
    if (SDL_GetWindowID(window) == windowId) {
      return hwnd;
    }
  }
  return GetMainWindowHandle();
}

bool CWinSdlBackend::CreateNative(HWND hwnd, const char* title, int x, int y, int width,
                                  int height) {
  if (!EnsureVideo()) {
    return false;
  }
  // Created hidden, so that ShowNative decides when it appears; sizes of zero or less are raised
  // to 1.
  SDL_Window* window = SDL_CreateWindow(title, Position(x), Position(y), width > 0 ? width : 1,
                                        height > 0 ? height : 1, SDL_WINDOW_HIDDEN);
  if (window == nullptr) {
    return false;
  }
  // Stored only after success, so no entry is null and the other methods needn't check.
  m_Windows[hwnd] = window;
  return true;
}

void CWinSdlBackend::DestroyNative(HWND hwnd) {
  const auto found = m_Windows.find(hwnd);
  if (found != m_Windows.end()) {
    SDL_DestroyWindow(found->second);
    // The entry must go with the window, or later lookups would return a dangling pointer.
    m_Windows.erase(found);
  }
}

void CWinSdlBackend::ShowNative(HWND hwnd, bool show) {
  const auto found = m_Windows.find(hwnd);
  if (found == m_Windows.end()) {
    return;
  }
  if (show) {
    // Asked at each show and before the window appears, so the limit is already in force when the
    // user can first drag an edge.
    ApplyMinimumSize(hwnd, found->second);
    SDL_ShowWindow(found->second);
    // Showing also brings a minimised or covered window back, as a second copy asks for.
    if ((SDL_GetWindowFlags(found->second) & SDL_WINDOW_MINIMIZED) != 0) {
      SDL_RestoreWindow(found->second);
    }
    SDL_RaiseWindow(found->second);
    // The window system may have placed the window elsewhere than asked, above all with an
    // undefined position, so the actual place is read back and reported.
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(found->second, &x, &y);
    NoteWindowMoved(hwnd, x, y);
  } else {
    SDL_HideWindow(found->second);
  }
}

void CWinSdlBackend::SetNativeTitle(HWND hwnd, const char* title) {
  const auto found = m_Windows.find(hwnd);
  if (found != m_Windows.end()) {
    SDL_SetWindowTitle(found->second, title);
  }
}

void CWinSdlBackend::PumpEvents() {
  if (!m_bVideo) {
    return;
  }
  SDL_Event event;
  // Empties SDL's queue completely, so PeekMessageA sees all input that has arrived by now.
  while (SDL_PollEvent(&event) != 0) {
    Translate(event);
  }
}

int CWinSdlBackend::PollWithoutTranslation() {
  SDL_Event event;
  int count = 0;
  while (SDL_PollEvent(&event) != 0) {
    // The event is gone after this; the game never gets it.
    ++count;
  }
  return count;
}

void CWinSdlBackend::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      InputMouseMove(FindHwnd(event.motion.windowID), event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      InputMouseButton(FindHwnd(event.button.windowID), ButtonOf(event.button.button),
                       event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Scancodes name physical keys, so bindings stay in place whatever the keyboard layout: the
      // key right of Tab gives 'Q' on a French keyboard too. A key without a match is passed on as
      // 0.
      InputKey(FindHwnd(event.key.windowID), VirtualKeyFromScancode(event.key.keysym.scancode),
               event.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      InputText(FindHwnd(event.text.windowID), event.text.text);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      TranslateFinger(event);
      break;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(event);
      break;
    case SDL_QUIT:
      // A quit names no window, so the main one is asked to close.
      InputClose(GetMainWindowHandle());
      break;
    default:
      break;
  }
}

void CWinSdlBackend::TranslateWindowEvent(const SDL_Event& event) {
  const HWND hwnd = FindHwnd(event.window.windowID);
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      InputActivate(hwnd, true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      InputActivate(hwnd, false);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      InputClose(hwnd);
      break;
    case SDL_WINDOWEVENT_MOVED:
      NoteWindowMoved(hwnd, event.window.data1, event.window.data2);
      break;
    // SDL sends this for size changes by the user and by the program alike, so it alone is enough;
    // handling SDL_WINDOWEVENT_RESIZED as well would report a user's change twice.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      NoteWindowResized(hwnd, event.window.data1, event.window.data2);
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      TranslateMaximize(hwnd, event.window.windowID);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      // The null rectangle stands for the whole client area. No painting happens here; the queue
      // makes the WM_PAINT later.
      InvalidateRect(hwnd, nullptr, FALSE);
      break;
    default:
      break;
  }
}

void CWinSdlBackend::TranslateMaximize(HWND hwnd, uint32_t windowId) {
  // The window keeps its size, as a window whose owner answers the maximize command does; the
  // owner hears the command and decides what maximizing means.
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    SDL_RestoreWindow(window);
  }
  // Posted rather than sent, so the owner's code runs from its own message loop and not in the
  // middle of the event pump.
  PostMessageA(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
}

void CWinSdlBackend::TranslateFinger(const SDL_Event& event) {
  const HWND hwnd = FindHwnd(event.tfinger.windowID);
  const ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr) {
    return;
  }
  // SDL reports fingers in fractions of the window; Windows in screen pixels.
  const float x = static_cast<float>(rec->clientOrigin.x) +
                  event.tfinger.x * static_cast<float>(rec->clientWidth);
  // With a client origin at y = 50 and a height of 600, a finger at 0.5 lands at 50 + 300 = 350.
  const float y = static_cast<float>(rec->clientOrigin.y) +
                  event.tfinger.y * static_cast<float>(rec->clientHeight);
  const ETouchPhase phase = event.type == SDL_FINGERDOWN   ? ETouchPhase::Down
                            : event.type == SDL_FINGERUP   ? ETouchPhase::Up
                                                           : ETouchPhase::Move;
  // The finger ID ties the down, move and up of one finger together while others are on the
  // screen.
  InputTouch(hwnd, static_cast<int64_t>(event.tfinger.fingerId), phase, x, y);
}

bool CWinSdlBackend::GetScreenSize(int* width, int* height) {
  SDL_Rect bounds;
  // The order matters: the pointers are checked first, and video has to run before SDL can be
  // asked about display 0. On failure the outputs stay untouched.
  if (width == nullptr || height == nullptr || !EnsureVideo() ||
      SDL_GetDisplayBounds(0, &bounds) != 0) {
    return false;
  }
  *width = bounds.w;
  *height = bounds.h;
  return true;
}

bool CWinSdlBackend::GetWorkArea(RECT* area) {
  SDL_Rect bounds;
  // The usable bounds leave out task bars and panels. SDL gives a size, RECT wants edges: y = 40
  // with a height of 1040 becomes top 40 and bottom 1080.
  if (area == nullptr || !EnsureVideo() || SDL_GetDisplayUsableBounds(0, &bounds) != 0) {
    return false;
  }
  *area = {bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
  return true;
}

void CWinSdlBackend::SetCursorVisible(bool visible) {
  // Without video there is no cursor to change, and this call is no reason to start it.
  if (m_bVideo) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }
}

void CWinSdlBackend::SetCursorShape(int shape) {
  if (m_bVideo) {
    // If the cursor can't be made, the present one stays.
    if (SDL_Cursor* cursor = SystemCursorFor(m_Cursors, shape)) {
      SDL_SetCursor(cursor);
    }
  }
}

void CWinSdlBackend::WarpCursor(HWND hwnd, int x, int y) {
  const auto found = m_Windows.find(hwnd);
  if (found != m_Windows.end()) {
    SDL_WarpMouseInWindow(found->second, x, y);
  }
}

void CWinSdlBackend::ConfineCursor(HWND hwnd, const RECT* clientRect) {
  const auto found = m_Windows.find(hwnd);
  if (found == m_Windows.end()) {
    return;
  }
  // Null lifts the confinement.
  if (clientRect == nullptr) {
    SDL_SetWindowMouseRect(found->second, nullptr);
    return;
  }
  // Turns edges into origin and size: {10, 20, 110, 70} becomes 100 by 50 at (10, 20).
  const SDL_Rect rect{clientRect->left, clientRect->top, clientRect->right - clientRect->left,
                      clientRect->bottom - clientRect->top};
  SDL_SetWindowMouseRect(found->second, &rect);
}

bool CWinSdlBackend::GetClipboardText(std::string* text) {
  if (!EnsureVideo() || SDL_HasClipboardText() != SDL_TRUE) {
    return false;
  }
  char* clip = SDL_GetClipboardText();
  if (clip == nullptr) {
    return false;
  }
  *text = clip;
  // SDL allocated this string, so it must be released with SDL_free, and only after the copy
  // above.
  SDL_free(clip);
  return true;
}

bool CWinSdlBackend::SetClipboardText(const char* text) {
  return EnsureVideo() && SDL_SetClipboardText(text) == 0;
}

int CWinSdlBackend::ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  if (!EnsureVideo() || IsHeadlessDriver()) {
    return 0;
  }
  // Three is the largest button count of a Win32 message box; MessageBoxButtonCount must not
  // return more, or the loop would write past the end.
  SDL_MessageBoxButtonData buttons[3] = {};
  const int count = MessageBoxButtonCount(type);
  const int defaultId = MessageBoxDefaultId(type);
  for (int i = 0; i < count; ++i) {
    const int id = MessageBoxButtonId(type, i);
    // The Win32 button ID doubles as SDL's, so the answer needs no translation back.
    buttons[i].buttonid = id;
    buttons[i].text = ButtonText(id);
    buttons[i].flags = id == defaultId ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
  }
  const auto found = m_Windows.find(owner);
  const SDL_MessageBoxData data{MessageBoxFlags(type),
                                found != m_Windows.end() ? found->second : nullptr,
                                caption, text, count, buttons, nullptr};
  int pressed = 0;
  // SDL reports -1 when the box is closed without a choice; like a failure, that becomes 0, which
  // no button uses.
  if (SDL_ShowMessageBox(&data, &pressed) != 0 || pressed <= 0) {
    return 0;
  }
  return pressed;
}

// Before video starts this reports no devices rather than starting it.
int CWinSdlBackend::GetTouchDeviceCount() { return m_bVideo ? SDL_GetNumTouchDevices() : 0; }

// The pointer is an SDL_Window that the backend still owns; it is dead after DestroyNative or
// Shutdown.
void* CWinSdlBackend::GetNativeWindow(HWND hwnd) {
  const auto found = m_Windows.find(hwnd);
  return found == m_Windows.end() ? nullptr : found->second;
}
