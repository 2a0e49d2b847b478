#pragma once

#include "platform/gfx/GfxTypes.h"

// Fault injection for tests, shared by both backends: the named device call ("CreateDevice",
// "Reset", "BeginScene", "LockRect", "D3DXCreateSprite", ...) fails with the given result the
// next `times` times it is made, after `skip` calls that succeed.
void GfxInjectFault(const char* call, HRESULT result, int times, int skip = 0);
// D3D_OK, or the injected result (using up one of its times).
HRESULT GfxTakeFault(const char* call);
void GfxClearFaults();
