#pragma once

#include <string>

#include "platform/win32/WinMessages.h"

// The per-user registry, kept as a private-profile file: each key path is a section, each
// string value a key of it. The program only writes values.
struct HKEY__;
using HKEY = HKEY__*;
using LSTATUS = LONG;

inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u));
inline constexpr LSTATUS ERROR_SUCCESS = 0;
inline constexpr LSTATUS ERROR_ACCESS_DENIED = 5;
inline constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD KEY_ALL_ACCESS = 0xF003F;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// The file that holds the registry; until it is set every call fails with ERROR_ACCESS_DENIED.
void SetRegistryFile(const char* path);
const std::string& GetRegistryFile();

// Only HKEY_CURRENT_USER is known. The key exists once a value is written under it.
LSTATUS RegCreateKeyExA(HKEY key, const char* subKey, DWORD reserved, char* keyClass,
                        DWORD options, DWORD access, void* security, HKEY* result,
                        DWORD* disposition);
// REG_SZ only; data is the text with its terminator, size its bytes.
LSTATUS RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type,
                       const BYTE* data, DWORD size);
LSTATUS RegCloseKey(HKEY key);
