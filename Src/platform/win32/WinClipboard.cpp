/*
 * Forwards clipboard text calls to the window backend; a null pointer answers false without
 * reaching it.
 */
#include "platform/win32/WinClipboard.h"

#include "platform/win32/WinBackend.h"

bool GetClipboardTextUtf8(std::string* text) {
  return text != nullptr && GetWindowBackend().GetClipboardText(text);
}

bool SetClipboardTextUtf8(const char* text) {
  return text != nullptr && GetWindowBackend().SetClipboardText(text);
}
