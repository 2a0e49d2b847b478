#pragma once

#include <string>

// The clipboard's text through the backend (UTF-8). False when it holds no text or cannot be
// reached.
bool GetClipboardTextUtf8(std::string* text);
bool SetClipboardTextUtf8(const char* text);
