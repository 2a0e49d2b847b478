#pragma once

#include <cstdint>
#include <optional>

#include "platform/win32/WinMessages.h"

// What the program asks of the system about itself, its user and the machine.

// The program's full path (from /proc/self/exe) for a null module; 0 when it cannot be read or
// does not fit. Copies at most size - 1 bytes and a NUL; returns the bytes copied.
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);

// The user's login name: the password database's entry, else $USER. size holds the buffer's
// bytes on entry and the name's bytes with the terminator on success. FALSE when neither gives a
// name or it does not fit.
BOOL GetUserNameA(char* buffer, DWORD* size);

struct MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad;
  size_t dwTotalPhys;
  size_t dwAvailPhys;
  size_t dwTotalPageFile;
  size_t dwAvailPageFile;
  size_t dwTotalVirtual;
  size_t dwAvailVirtual;
};
// dwAvailPhys from MemAvailable and dwTotalPhys from MemTotal of /proc/meminfo; 0 for what
// cannot be read.
void GlobalMemoryStatus(MEMORYSTATUS* status);
// Makes GlobalMemoryStatus answer this many available bytes; nothing goes back to the system.
void SetAvailableMemoryOverride(std::optional<uint64_t> bytes);

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
using HRESULT_GUID = int32_t;
// A random (version 4) GUID from the kernel's random source; nonzero when none could be read.
HRESULT_GUID CoCreateGuid(GUID* guid);

// The number the layer gives for its system: 1830.
inline constexpr int kZanOsVersionCode = 1830;
