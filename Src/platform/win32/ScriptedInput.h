#pragma once

#include "platform/win32/WinInput.h"
#include "platform/win32/WinTouch.h"

// Input for tests and headless runs, aimed at the main window (the first visible one) and passed
// through the same translation as SDL's events. Mouse positions are client coordinates; touch
// positions are screen pixels.
void ScriptMouseMove(int x, int y);
void ScriptMouseButton(EMouseButton button, bool down, int x, int y);
// A press and a release at the same point.
void ScriptClick(EMouseButton button, int x, int y);
// vk: the left or right form for Shift, Ctrl and Alt.
void ScriptKey(int vk, bool down);
void ScriptKeyPress(int vk);
void ScriptText(const char* utf8);
void ScriptTouch(int64_t finger, ETouchPhase phase, float screenX, float screenY);
void ScriptActivate(bool active);
// The close button of the main window.
void ScriptClose();
