#pragma once

#include <cstdint>

#include "platform/win32/WinTypes.h"

// Named, typed byte blocks compiled into the program in place of Windows resources. Names and
// types compare without case (ASCII). Lookups go through the program's module handle, which
// GetModuleHandleA(nullptr) gives; a null or foreign module handle makes every lookup fail.

// The program's own module handle for a null name; null for any other name.
HMODULE GetModuleHandleA(const char* moduleName);

HRSRC FindResourceA(HMODULE module, const char* name, const char* type);
// The block's size in bytes; 0 for a null module or resource.
DWORD SizeofResource(HMODULE module, HRSRC resource);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The block's first byte; the bytes stay valid for as long as the block is registered (the
// compiled-in ones for the whole run).
const void* LockResource(HGLOBAL loaded);

// Registers a block; the bytes are not copied. False, keeping the first, when a block of that
// type and name exists, or when type or name is null or empty.
bool RegisterEmbeddedResource(const char* type, const char* name, const void* data, DWORD size);
// Drops a block that tests registered; false when there was none.
bool UnregisterEmbeddedResource(const char* type, const char* name);

// A static object of this type registers its block before main runs (the build's generated
// resource sources use it).
struct ZanEmbeddedResourceRegistration {
  ZanEmbeddedResourceRegistration(const char* type, const char* name, const void* data,
                                  DWORD size) {
    RegisterEmbeddedResource(type, name, data, size);
  }
};
