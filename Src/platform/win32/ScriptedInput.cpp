/*
 * Sends each scripted action straight to the matching input call of the window layer, looking up
 * the main window's handle anew every time, so a script holds no handle of its own.
 */
#include "platform/win32/ScriptedInput.h"

#include "platform/win32/WinWindowTable.h"

void ScriptMouseMove(int x, int y) { InputMouseMove(GetMainWindowHandle(), x, y); }

void ScriptMouseButton(EMouseButton button, bool down, int x, int y) {
  InputMouseButton(GetMainWindowHandle(), button, down, x, y);
}

// The release looks up the main window again, so it can reach another window when the press
// changed which one is main.
void ScriptClick(EMouseButton button, int x, int y) {
  ScriptMouseButton(button, true, x, y);
  ScriptMouseButton(button, false, x, y);
}

void ScriptKey(int vk, bool down) { InputKey(GetMainWindowHandle(), vk, down); }

void ScriptKeyPress(int vk) {
  ScriptKey(vk, true);
  ScriptKey(vk, false);
}

void ScriptText(const char* utf8) { InputText(GetMainWindowHandle(), utf8); }

void ScriptTouch(int64_t finger, ETouchPhase phase, float screenX, float screenY) {
  InputTouch(GetMainWindowHandle(), finger, phase, screenX, screenY);
}

void ScriptActivate(bool active) { InputActivate(GetMainWindowHandle(), active); }

void ScriptClose() { InputClose(GetMainWindowHandle()); }
