/*
 * Turns finger contacts from the window layer into WM_TOUCH messages and keeps the records behind
 * them until their handles are closed. InputTouch updates a finger's entry, builds a record from
 * it and passes that to PostTouch, which stores it under a new handle and queues the message;
 * GetTouchInputInfo and CloseTouchInputHandle then work on that handle. A window gets touch
 * messages only after RegisterTouchWindow has marked its record. The atoms and the run-time lookup
 * of user32 functions live in the same state object.
 */
#include "platform/win32/WinTouch.h"

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/win32/Clock.h"
#include "platform/win32/WinCursor.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinWindow.h"
#include "platform/win32/WinWindowTable.h"

namespace {

// One contact from its down to its up. hwnd is the window that got the down; later moves and the
// up go there too, whatever window InputTouch is given with them.
struct Finger {
  DWORD id;
  // Set only for a finger that lands while no other is down, and kept until it lifts. If the first
  // of two fingers lifts and lands again while the second stays, neither is primary.
  bool primary;
  HWND hwnd;
  LONG x;
  LONG y;
};

struct Atom {
  std::string name;
  int count;
};

struct TouchState {
  std::map<uintptr_t, std::vector<TOUCHINPUT>> handles;
  // Starts at 1, so a null HTOUCHINPUT matches no entry.
  uintptr_t nextHandle = 1;
  std::map<int64_t, Finger> fingers;
  DWORD nextContactId = 1;
  std::map<ATOM, Atom> atoms;
  ATOM nextAtom = 0xC000;
  std::set<std::string> missingFunctions;
};

TouchState& State() {
  static TouchState s_State;
  return s_State;
}

// Only its address is used, as a non-null module handle that nothing else shares.
char s_User32Token;
HMODULE User32() { return reinterpret_cast<HMODULE>(&s_User32Token); }

bool SameTextNoCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) {
      return false;
    }
  }
  // Both texts must end together; otherwise "user32" would match "user32.dll".
  return i == a.size() && b[i] == '\0';
}

struct NamedFunction {
  const char* name;
  FARPROC proc;
};

// The cast to FARPROC drops the signature, so a caller must cast proc back to the function's real
// type before calling it.
const NamedFunction kUser32Functions[] = {
    {"IsTouchWindow", reinterpret_cast<FARPROC>(&IsTouchWindow)},
    {"UnregisterTouchWindow", reinterpret_cast<FARPROC>(&UnregisterTouchWindow)},
    {"RegisterTouchWindow", reinterpret_cast<FARPROC>(&RegisterTouchWindow)},
    {"GetTouchInputInfo", reinterpret_cast<FARPROC>(&GetTouchInputInfo)},
    {"CloseTouchInputHandle", reinterpret_cast<FARPROC>(&CloseTouchInputHandle)},
    {"SetGestureConfig", reinterpret_cast<FARPROC>(&SetGestureConfig)},
};

// Rounds to the nearest hundredth: 10.5 pixels become 1050.
LONG Hundredths(float pixels) { return static_cast<LONG>(std::lround(pixels * 100.0f)); }

void PostTouch(HWND hwnd, const TOUCHINPUT& record) {
  const ZanWindowRecord* rec = FindWindowRecord(hwnd);
  // Checked before a handle is made, so an event that is not delivered leaves no open handle
  // behind.
  if (rec == nullptr || !rec->touchRegistered || rec->destroying) {
    return;
  }
  TouchState& state = State();
  const uintptr_t handle = state.nextHandle++;
  // One record per message, which is why wParam is 1 below.
  state.handles[handle] = {record};
  MSG msg{hwnd, WM_TOUCH, 1, static_cast<LPARAM>(handle), record.dwTime, {}};
  // The message's point is the cursor position; the finger's own position is only in the record.
  GetCursorPos(&msg.pt);
  QueueInputMessage(msg, 0);
}

TOUCHINPUT MakeRecord(const Finger& finger, DWORD flags) {
  TOUCHINPUT record{};
  record.x = finger.x;
  record.y = finger.y;
  record.dwID = finger.id;
  record.dwFlags = flags | (finger.primary ? TOUCHEVENTF_PRIMARY : 0);
  record.dwTime = timeGetTime();
  return record;
}

}  // namespace

BOOL RegisterTouchWindow(HWND hwnd, DWORD) {
  ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr) {
    return FALSE;
  }
  rec->touchRegistered = true;
  return TRUE;
}

BOOL UnregisterTouchWindow(HWND hwnd) {
  ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (rec == nullptr) {
    return FALSE;
  }
  rec->touchRegistered = false;
  return TRUE;
}

BOOL IsTouchWindow(HWND hwnd, DWORD* flags) {
  const ZanWindowRecord* rec = FindWindowRecord(hwnd);
  if (flags != nullptr) {
    *flags = 0;
  }
  return rec != nullptr && rec->touchRegistered ? TRUE : FALSE;
}

// Reading leaves the handle open, so the same records can be read again until
// CloseTouchInputHandle drops them.
BOOL GetTouchInputInfo(HTOUCHINPUT input, UINT count, TOUCHINPUT* records, int size) {
  auto& handles = State().handles;
  const auto found = handles.find(reinterpret_cast<uintptr_t>(input));
  if (found == handles.end() || records == nullptr ||
      size != static_cast<int>(sizeof(TOUCHINPUT)) || count == 0) {
    return FALSE;
  }
  const size_t n = std::min<size_t>(count, found->second.size());
  for (size_t i = 0; i < n; ++i) {
    records[i] = found->second[i];
  }
  return TRUE;
}

BOOL CloseTouchInputHandle(HTOUCHINPUT input) {
  return State().handles.erase(reinterpret_cast<uintptr_t>(input)) != 0 ? TRUE : FALSE;
}

// Only checks its arguments; no configuration is stored.
BOOL SetGestureConfig(HWND hwnd, DWORD, UINT count, GESTURECONFIG* config, UINT size) {
  return IsWindow(hwnd) && config != nullptr && count > 0 && size == sizeof(GESTURECONFIG) ? TRUE
                                                                                           : FALSE;
}

ATOM GlobalAddAtomA(const char* name) {
  if (name == nullptr || name[0] == '\0') {
    return 0;
  }
  TouchState& state = State();
  for (auto& [atom, entry] : state.atoms) {
    // A name that differs only in case shares the atom and raises its count, so two adds need two
    // deletes before the atom goes away.
    if (SameTextNoCase(entry.name, name)) {
      ++entry.count;
      return atom;
    }
  }
  const ATOM atom = state.nextAtom++;
  state.atoms[atom] = {name, 1};
  return atom;
}

ATOM GlobalDeleteAtom(ATOM atom) {
  auto& atoms = State().atoms;
  const auto found = atoms.find(atom);
  if (found == atoms.end()) {
    return atom;
  }
  if (--found->second.count == 0) {
    atoms.erase(found);
  }
  return 0;
}

HMODULE LoadLibraryA(const char* name) {
  if (name == nullptr) {
    return nullptr;
  }
  return SameTextNoCase("user32.dll", name) || SameTextNoCase("user32", name) ? User32() : nullptr;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
  if (module != User32() || name == nullptr || State().missingFunctions.contains(name)) {
    return nullptr;
  }
  for (const NamedFunction& function : kUser32Functions) {
    if (std::string(function.name) == name) {
      return function.proc;
    }
  }
  return nullptr;
}

// No load count is kept, so the module handle still works with GetProcAddress afterwards.
BOOL FreeLibrary(HMODULE module) { return module == User32() ? TRUE : FALSE; }

void SetSystemFunctionAvailable(const char* name, bool available) {
  if (available) {
    State().missingFunctions.erase(name);
  } else {
    State().missingFunctions.insert(name);
  }
}

void InputTouch(HWND hwnd, int64_t fingerId, ETouchPhase phase, float screenX, float screenY) {
  TouchState& state = State();
  auto found = state.fingers.find(fingerId);
  if (phase == ETouchPhase::Down) {
    // A repeated down for a tracked finger is dropped, which keeps its contact id and window.
    if (found != state.fingers.end()) {
      return;
    }
    const Finger finger{state.nextContactId++, state.fingers.empty(), hwnd, Hundredths(screenX),
                        Hundredths(screenY)};
    state.fingers.emplace(fingerId, finger);
    PostTouch(hwnd, MakeRecord(finger, TOUCHEVENTF_DOWN));
    return;
  }
  if (found == state.fingers.end()) {
    return;
  }
  Finger& finger = found->second;
  finger.x = Hundredths(screenX);
  finger.y = Hundredths(screenY);
  // The record and the window are copied out before an up erases the entry, because finger refers
  // into the map.
  const TOUCHINPUT record =
      MakeRecord(finger, phase == ETouchPhase::Move ? TOUCHEVENTF_MOVE : TOUCHEVENTF_UP);
  const HWND target = finger.hwnd;
  if (phase == ETouchPhase::Up) {
    state.fingers.erase(found);
  }
  PostTouch(target, record);
}

void LiftAllFingers() {
  TouchState& state = State();
  // Empties the map before posting, so a finger that lands next counts as the first one again. The
  // ups carry the last known positions.
  const auto fingers = std::move(state.fingers);
  state.fingers.clear();
  for (const auto& [id, finger] : fingers) {
    PostTouch(finger.hwnd, MakeRecord(finger, TOUCHEVENTF_UP));
  }
}

int GetOpenTouchHandleCount() { return static_cast<int>(State().handles.size()); }

// Also forgets the atoms and the functions marked missing, and restarts handles at 1. The message
// queue is not touched.
void ResetTouchForTests() { State() = TouchState{}; }
