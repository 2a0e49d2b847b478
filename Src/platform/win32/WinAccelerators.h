#pragma once

#include <span>

#include "platform/win32/WinMessages.h"

// Keyboard accelerators. Tables are registered by name from code (standing in for accelerator
// resources) and loaded with LoadAcceleratorsA.
struct HACCEL__;
using HACCEL = HACCEL__*;

struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};

inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FNOINVERT = 0x02;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

// Registers (or replaces) the named table; names compare without case.
void RegisterAcceleratorTable(const char* name, std::span<const ACCEL> entries);
// A new table from the registered one of that name; null when there is none. Any instance is
// accepted: the tables belong to the program.
HACCEL LoadAcceleratorsA(HINSTANCE instance, const char* name);
HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// For WM_KEYDOWN and WM_SYSKEYDOWN: an entry whose key and modifiers (Shift, Ctrl, Alt, exactly,
// as they stood when the message was removed) match sends WM_COMMAND (code 1, the entry's id)
// to hwnd and answers TRUE. Entries without FVIRTKEY match the character of WM_CHAR.
int TranslateAcceleratorA(HWND hwnd, HACCEL table, const MSG* msg);
void ResetAcceleratorsForTests();
