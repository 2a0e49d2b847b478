#pragma once

// Hands a link or a folder to the desktop's opener ("xdg-open", found on PATH) as its one
// argument, without a shell, so no character of the text can become a command. The child is
// reaped by a helper thread; the caller never waits. Refused (false): an empty text, one that
// starts with '-' (it would read as an option) or one holding control characters.
bool LaunchUrlHandler(const char* text);
