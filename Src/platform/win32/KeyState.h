#pragma once

#include <cstdint>

#include "platform/win32/VirtualKeys.h"

// Where GetAsyncKeyState reads the keyboard. The window layer installs the backend that follows
// its input; without one every key is up.
class CKeyState {
public:
  virtual ~CKeyState() = default;
  // Windows' answer: the high bit (0x8000) set while the key is down.
  virtual int16_t GetAsyncKeyState(int vk) = 0;
};

// Makes backend the one GetAsyncKeyState asks; null restores the backend with every key up. The
// caller keeps the backend alive while it is installed.
void SetKeyStateBackend(CKeyState* backend);
void ResetKeyStateForTests();

int16_t GetAsyncKeyState(int vk);
// Whether the key is down now (the high bit of GetAsyncKeyState).
inline bool IsKeyHeld(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }
