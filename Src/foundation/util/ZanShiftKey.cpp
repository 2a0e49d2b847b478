/*
 * Polls both Shift keys; a held key sets the result's sign bit, making it negative.
 */
#include "foundation/util/ZanShiftKey.h"

#include "platform/win32/KeyState.h"

bool IsShiftKeyDown() { return GetAsyncKeyState(VK_LSHIFT) < 0 || GetAsyncKeyState(VK_RSHIFT) < 0; }
