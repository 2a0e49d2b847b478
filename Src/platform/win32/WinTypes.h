#pragma once

#include <cstdint>

// Win32-shaped handle types: opaque pointers that are compared and passed on, never looked into.
struct HINSTANCE__;
struct HWND__;
struct HRSRC__;
struct HGLOBAL__;

using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
using HWND = HWND__*;
using HRSRC = HRSRC__*;
using HGLOBAL = HGLOBAL__*;
using DWORD = uint32_t;
