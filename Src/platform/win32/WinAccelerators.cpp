/*
 * Keeps accelerator tables in two maps, registered ones by lower-cased name and usable ones by
 * numeric handle, and matches messages against them. LoadAcceleratorsA copies a registered table
 * under a new handle, so registering the name again leaves loaded tables as they were.
 * TranslateAcceleratorA finds the table by handle and lets the first matching entry send its
 * command.
 */
#include "platform/win32/WinAccelerators.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/VirtualKeys.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinWindow.h"

namespace {

struct AcceleratorState {
  std::map<std::string, std::vector<ACCEL>> registered;
  std::map<uintptr_t, std::vector<ACCEL>> tables;
  // Starts at 1, since 0 would be the null handle that means failure. Numbers are not reused after
  // a table is destroyed, so an old handle finds nothing.
  uintptr_t nextHandle = 1;
};

AcceleratorState& State() {
  static AcceleratorState s_State;
  return s_State;
}

// Lowers ASCII letters only, whatever the locale: 'A' (65) becomes 'a' (97), and other bytes stay
// as they are.
std::string NameKey(const char* name) {
  std::string key(name);
  for (char& c : key) {
    c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  }
  return key;
}

HACCEL NewTable(std::vector<ACCEL> entries) {
  AcceleratorState& state = State();
  const uintptr_t handle = state.nextHandle++;
  state.tables[handle] = std::move(entries);
  return reinterpret_cast<HACCEL>(handle);
}

// The high bit tells whether the key is down; the low bit is the toggle state and is masked out.
bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// Each modifier must agree both ways: an entry with FCONTROL alone does not match while Shift is
// held as well.
bool ModifiersMatch(BYTE fVirt) {
  return Down(VK_SHIFT) == ((fVirt & FSHIFT) != 0) &&
         Down(VK_CONTROL) == ((fVirt & FCONTROL) != 0) && Down(VK_MENU) == ((fVirt & FALT) != 0);
}

bool EntryMatches(const ACCEL& entry, const MSG& msg) {
  if ((entry.fVirt & FVIRTKEY) != 0) {
    return (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == entry.key &&
           ModifiersMatch(entry.fVirt);
  }
  return msg.message == WM_CHAR && msg.wParam == entry.key;
}

}  // namespace

void RegisterAcceleratorTable(const char* name, std::span<const ACCEL> entries) {
  if (name == nullptr || name[0] == '\0') {
    return;
  }
  State().registered[NameKey(name)] = std::vector<ACCEL>(entries.begin(), entries.end());
}

HACCEL LoadAcceleratorsA(HINSTANCE, const char* name) {
  if (name == nullptr || name[0] == '\0') {
    return nullptr;
  }
  const auto& registered = State().registered;
  const auto found = registered.find(NameKey(name));
  return found == registered.end() ? nullptr : NewTable(found->second);
}

HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count) {
  if (entries == nullptr || count <= 0) {
    return nullptr;
  }
  return NewTable(std::vector<ACCEL>(entries, entries + count));
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  return State().tables.erase(reinterpret_cast<uintptr_t>(table)) != 0 ? TRUE : FALSE;
}

int TranslateAcceleratorA(HWND hwnd, HACCEL table, const MSG* msg) {
  if (msg == nullptr || !IsWindow(hwnd)) {
    return 0;
  }
  const auto& tables = State().tables;
  const auto found = tables.find(reinterpret_cast<uintptr_t>(table));
  if (found == tables.end()) {
    return 0;
  }
  for (const ACCEL& entry : found->second) {
    if (EntryMatches(entry, *msg)) {
      // entry.cmd is read before the send and the loop ends right after it, so a handler may
      // destroy this table without disturbing the search.
      SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
      return 1;
    }
  }
  return 0;
}

void ResetAcceleratorsForTests() { State() = AcceleratorState{}; }
