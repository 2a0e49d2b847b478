#pragma once

#include <functional>
#include <vector>

#include "platform/win32/WinDialog.h"

// Scripted input for dialog boxes on the null backend: each step runs on a pass of the box's
// loop once the box has settled for two passes and has taken in all input of the step before,
// and queues input at the box's window or looks at its controls.
using DialogStep = std::function<void(HWND dialog)>;

DialogStep DialogKey(int vk);
DialogStep DialogAltKey(int vk);
DialogStep DialogType(const char* text);
// A press and release of the left button on the control.
DialogStep DialogClick(int id);
// The text as if pasted: set directly, bypassing the field's filter.
DialogStep DialogPaste(int id, const char* text);
// Ctrl+A in the focused field, then the text typed over it.
DialogStep DialogRetype(const char* text);

// Installs the steps as the dialog test hook; later boxes run the same script from its start.
// Steps past the end do nothing, so the last step should close the box.
void ScriptDialog(std::vector<DialogStep> steps);
