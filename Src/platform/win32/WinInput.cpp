/*
 * Turns mouse, key, text and focus events into window messages and keeps two key tables. The
 * asynchronous table changes as soon as an event arrives; the message is queued together with its
 * key, and NoteInputRemoved applies that key to the synchronous table when the message leaves the
 * queue. GetAsyncKeyState can therefore report a press before GetKeyState does. Both tables store
 * Shift, Ctrl and Alt under their left and right keys, and the generic codes are worked out on
 * reading. Mouse events move the shared cursor first, and their messages carry the position read
 * back from it.
 */
#include "platform/win32/WinInput.h"

#include <array>
#include <cstdlib>

#include "platform/win32/Clock.h"
#include "platform/win32/KeyState.h"
#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinCursor.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinSystem.h"
#include "platform/win32/WinTouch.h"
#include "platform/win32/WinWindow.h"
#include "platform/win32/WinWindowTable.h"

namespace {

constexpr UINT kDoubleClickTimeMs = 500;

// The press that a following one may pair with to make a double click; valid is false when there
// is none.
struct LastClick {
  HWND hwnd = nullptr;
  EMouseButton button = EMouseButton::Left;
  DWORD time = 0;
  POINT pt{};
  bool valid = false;
};

// async holds plain down flags. sync holds key state bytes: 0x80 while down, 0x01 for the toggle.
struct InputState {
  std::array<bool, 256> async{};
  std::array<uint8_t, 256> sync{};
  LastClick lastClick;
  bool active = false;
};

InputState& State() {
  static InputState s_State;
  return s_State;
}

// The generic key that messages carry for a left or right modifier.
int GenericKey(int vk) {
  switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
      return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
      return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
      return VK_MENU;
    default:
      return vk;
  }
}

bool IsIndex(int vk) { return vk >= 0 && vk < 256; }

// Generic codes combine both sides, so letting go of one Shift while the other is held still reads
// as down. Codes outside 0 to 255 read as up.
bool AsyncDown(int vk) {
  const auto& async = State().async;
  switch (vk) {
    case VK_SHIFT:
      return async[VK_LSHIFT] || async[VK_RSHIFT];
    case VK_CONTROL:
      return async[VK_LCONTROL] || async[VK_RCONTROL];
    case VK_MENU:
      return async[VK_LMENU] || async[VK_RMENU];
    default:
      return IsIndex(vk) && async[vk];
  }
}

class CWinKeyState : public CKeyState {
public:
  int16_t GetAsyncKeyState(int vk) override {
    return AsyncDown(vk) ? static_cast<int16_t>(0x8000) : 0;
  }
};

// Constant-initialised, so it is ready before the dynamic initialiser below hands out its address.
constinit CWinKeyState g_WinKeyState;

// GetAsyncKeyState answers from this layer's tables from the start.
[[maybe_unused]] const bool g_bKeyStateInstalled = [] {
  SetKeyStateBackend(&g_WinKeyState);
  return true;
}();

int ButtonKey(EMouseButton button) {
  switch (button) {
    case EMouseButton::Left:
      return VK_LBUTTON;
    case EMouseButton::Right:
      return VK_RBUTTON;
    default:
      return VK_MBUTTON;
  }
}

// Uses the asynchronous table, which InputMouseButton updates before queueing, so a button's press
// message includes its own flag and its release doesn't.
WPARAM MouseKeyFlags() {
  WPARAM flags = 0;
  flags |= AsyncDown(VK_LBUTTON) ? MK_LBUTTON : 0;
  flags |= AsyncDown(VK_RBUTTON) ? MK_RBUTTON : 0;
  flags |= AsyncDown(VK_MBUTTON) ? MK_MBUTTON : 0;
  flags |= AsyncDown(VK_SHIFT) ? MK_SHIFT : 0;
  flags |= AsyncDown(VK_CONTROL) ? MK_CONTROL : 0;
  return flags;
}

// The window's record when the client point lies inside it; the cursor follows the point either
// way.
const ZanWindowRecord* ClientHit(HWND hwnd, int x, int y) {
  const ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr) {
    return nullptr;
  }
  POINT screen{rec->clientOrigin.x + x, rec->clientOrigin.y + y};
  NoteCursorAt(&screen);
  // NoteCursorAt takes the point by address, so the client position is worked out again from
  // whatever it leaves there.
  x = screen.x - rec->clientOrigin.x;
  y = screen.y - rec->clientOrigin.y;
  // The right and bottom edges are outside: a client width of 640 takes x from 0 to 639. A window
  // being destroyed counts as a miss.
  const bool inside = x >= 0 && y >= 0 && x < rec->clientWidth && y < rec->clientHeight;
  return inside && !rec->destroying ? rec : nullptr;
}

// Reads the position back from the cursor, so ClientHit has to have moved it first. vk goes along
// for the synchronous table; a move passes 0, as it changes no key.
void QueueMouse(HWND hwnd, UINT message, int vk) {
  POINT pt{};
  GetCursorPos(&pt);
  ScreenToClient(hwnd, &pt);
  MSG msg{hwnd, message, MouseKeyFlags(), MAKELPARAM(static_cast<uint32_t>(pt.x),
                                                     static_cast<uint32_t>(pt.y)),
          timeGetTime(), {}};
  GetCursorPos(&msg.pt);
  QueueInputMessage(msg, vk);
}

UINT ButtonMessage(EMouseButton button, bool down, bool doubleClick) {
  // The rows have to follow the order of EMouseButton; the columns are press, release and double
  // click.
  static constexpr UINT kMessages[3][3] = {
      {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
      {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
      {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
  };
  const auto& row = kMessages[static_cast<int>(button)];
  return !down ? row[1] : (doubleClick ? row[2] : row[0]);
}

// A second press of the same button, soon enough and close enough, on a class that asks for it.
bool IsDoubleClick(const ZanWindowRecord& rec, EMouseButton button, const POINT& pt) {
  LastClick& last = State().lastClick;
  const DWORD now = timeGetTime();
  // The time difference is unsigned and so survives the clock wrapping: from 0xFFFFFFF0 to 0x10 is
  // 32 ms. The metrics give the full size of an area centred on the first press, hence half of it
  // to each side.
  const bool isDouble = (rec.classStyle & CS_DBLCLKS) != 0 && last.valid && last.hwnd == rec.hwnd &&
                        last.button == button && now - last.time <= GetDoubleClickTime() &&
                        std::abs(pt.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                        std::abs(pt.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  // A double click starts a new pair, so three presses give a double click and a press.
  last = isDouble ? LastClick{} : LastClick{rec.hwnd, button, now, pt, true};
  return isDouble;
}

bool IsSystemKey(int generic, bool altDown, bool ctrlDown) {
  // Alt together with Ctrl, the pair AltGr produces on Windows, makes an ordinary key. F10 and Alt
  // itself are system keys whatever else is held.
  return (altDown && !ctrlDown) || generic == VK_F10 || generic == VK_MENU;
}

void SetSync(int vk, bool down) {
  auto& sync = State().sync;
  if (!IsIndex(vk)) {
    return;
  }
  const bool wasDown = (sync[vk] & 0x80) != 0;
  uint8_t value = sync[vk] & 0x01;
  // Only a change from up to down flips the toggle, so repeats leave it alone. Starting from 0x00,
  // a press gives 0x81, a repeat 0x81, the release 0x01 and the next press 0x80.
  if (down && !wasDown) {
    value ^= 0x01;
  }
  sync[vk] = static_cast<uint8_t>(value | (down ? 0x80 : 0));
}

bool SyncDown(int vk) { return IsIndex(vk) && (State().sync[vk] & 0x80) != 0; }

void ClearKeyTables() {
  InputState& state = State();
  state.async.fill(false);
  for (uint8_t& value : state.sync) {
    // The toggle bit is kept, so a lock key's state outlives a loss of focus, while no key stays
    // down because its release went elsewhere.
    value &= 0x01;
  }
  state.lastClick = LastClick{};
}

// Decodes one UTF-8 sequence at text[i]; 0xFFFD for a damaged one. i moves past it.
uint32_t NextCodePoint(const char* text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  int extra = 0;
  uint32_t cp = 0;
  if (lead < 0x80) {
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    const auto next = static_cast<unsigned char>(text[i]);
    // i stays on the offending byte, so the next call starts there. The terminating zero fails
    // this test too, which keeps a sequence cut short from reading past the end of the string.
    if ((next & 0xC0) != 0x80) {
      return 0xFFFD;
    }
    // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (next & 0x3F);
    ++i;
  }
  return cp;
}

// A generic modifier stands for its left key, as Windows' injected input does; the tables only
// know the left and right keys.
int SidedKey(int vk) {
  switch (vk) {
    case VK_SHIFT:
      return VK_LSHIFT;
    case VK_CONTROL:
      return VK_LCONTROL;
    case VK_MENU:
      return VK_LMENU;
    default:
      return vk;
  }
}

}  // namespace

int16_t GetKeyState(int vk) {
  bool down = false;
  switch (vk) {
    case VK_SHIFT:
      down = SyncDown(VK_LSHIFT) || SyncDown(VK_RSHIFT);
      break;
    case VK_CONTROL:
      down = SyncDown(VK_LCONTROL) || SyncDown(VK_RCONTROL);
      break;
    case VK_MENU:
      down = SyncDown(VK_LMENU) || SyncDown(VK_RMENU);
      break;
    default:
      down = SyncDown(vk);
      break;
  }
  const int toggled = IsIndex(vk) ? (State().sync[vk] & 0x01) : 0;
  // 0xFF80 sets the sign bit, so both a test for a negative value and a mask with 0x8000 see the
  // key as down.
  return static_cast<int16_t>((down ? 0xFF80 : 0) | toggled);
}

UINT GetDoubleClickTime() { return kDoubleClickTimeMs; }

void InputMouseMove(HWND hwnd, int x, int y) {
  if (ClientHit(hwnd, x, y) != nullptr) {
    QueueMouse(hwnd, WM_MOUSEMOVE, 0);
  }
}

void InputMouseButton(HWND hwnd, EMouseButton button, bool down, int x, int y) {
  const int vk = ButtonKey(button);
  // Recorded before the hit test, so a release outside the client area still clears the button.
  State().async[vk] = down;
  const ZanWindowRecord* rec = ClientHit(hwnd, x, y);
  if (rec == nullptr) {
    return;
  }
  POINT pt{};
  GetCursorPos(&pt);
  // IsDoubleClick also remembers the press, so it must run once per press and not for releases.
  const bool doubleClick = down && IsDoubleClick(*rec, button, pt);
  QueueMouse(hwnd, ButtonMessage(button, down, doubleClick), vk);
}

void InputKey(HWND hwnd, int vk, bool down) {
  if (!IsIndex(vk)) {
    return;
  }
  vk = SidedKey(vk);
  InputState& state = State();
  const bool wasDown = state.async[vk];
  state.async[vk] = down;
  const int generic = GenericKey(vk);
  // Read after the table has changed, so a press of Alt already counts as held and the release of
  // the last Alt doesn't.
  const bool alt = AsyncDown(VK_MENU);
  const bool ctrl = AsyncDown(VK_CONTROL);
  const bool system = IsSystemKey(generic, alt || (!down && generic == VK_MENU), ctrl);
  const UINT message =
      down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  // Bits 0 to 15 hold a repeat count of 1, bit 29 Alt, bit 30 that the key was down before, and
  // bit 31 a release. Without Alt, a first press is 0x00000001, a repeat 0x40000001 and a release
  // 0xC0000001.
  LPARAM lParam = 1;
  lParam |= alt ? (1 << 29) : 0;
  lParam |= (wasDown || !down) ? (1 << 30) : 0;
  lParam |= !down ? static_cast<LPARAM>(1u << 31) : 0;
  // Sign-extended from 32 bits, so a release is negative where LPARAM has 64 bits too.
  lParam = static_cast<LPARAM>(static_cast<int32_t>(static_cast<uint32_t>(lParam)));
  // Checked only now, so the asynchronous table follows the key even without a window to tell.
  if (!IsWindow(hwnd)) {
    return;
  }
  MSG msg{hwnd, message, static_cast<WPARAM>(generic), lParam, timeGetTime(), {}};
  GetCursorPos(&msg.pt);
  // The message carries the generic key, so the left or right one is passed beside it for the
  // synchronous table.
  QueueInputMessage(msg, vk);
}

void InputText(HWND hwnd, const char* utf8) {
  if (utf8 == nullptr || !IsWindow(hwnd)) {
    return;
  }
  // Ctrl and Alt combinations are keys, not text, as on Windows.
  if (AsyncDown(VK_CONTROL) || AsyncDown(VK_MENU)) {
    return;
  }
  for (size_t i = 0; utf8[i] != '\0';) {
    const uint32_t cp = NextCodePoint(utf8, i);
    // A code point above 0xFFFF isn't split into surrogates: U+1F600 goes out as one message with
    // wParam 0x1F600.
    MSG msg{hwnd, WM_CHAR, static_cast<WPARAM>(cp), 1, timeGetTime(), {}};
    GetCursorPos(&msg.pt);
    QueueInputMessage(msg, 0);
  }
}

void InputActivate(HWND hwnd, bool active) {
  InputState& state = State();
  if (state.active == active) {
    return;
  }
  // Set, and on a loss of focus the tables cleared, before the message is sent, so its handler
  // already sees the new state.
  state.active = active;
  if (!active) {
    ClearKeyTables();
    LiftAllFingers();
  }
  SendMessageA(hwnd, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
}

bool IsApplicationActive() { return State().active; }

void InputClose(HWND hwnd) {
  if (IsWindow(hwnd)) {
    // Posted, so it waits its turn behind messages already queued. For a running dialog box, Route
    // turns it into a Cancel command.
    PostMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
}

void NoteInputRemoved(const MSG& msg, int vk) {
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    // A double click message takes the place of the second press, so it has to mark the button
    // down as well.
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      SetSync(vk, true);
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      SetSync(vk, false);
      break;
    default:
      break;
  }
}

void ResetInputForTests() {
  State() = InputState{};
  // Puts this layer's tables back in charge if a test installed another backend.
  SetKeyStateBackend(&g_WinKeyState);
}
