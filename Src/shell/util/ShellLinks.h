#pragma once

#include <string>

// Links, files, the clipboard and the messages shown before the game's own screens exist.

// Opens a web link or a folder with the desktop's opener; false when refused or not started.
bool OpenUrl(const char* text);
bool OpenUrlWithBrowser(const char* text);
bool FileExists(const char* path);
bool ReadClipboardText(std::string* text);
bool WriteClipboardText(const char* text);
bool CopyFileToClipboard(const char* path);
// The first of <name>.png, .jpg, .jp2 in the executable's folder.
bool FindPartnerImage(const char* name, std::string* path);
// An error box over the main window; the text also goes to standard error, so a run without a
// display still says why it stopped.
void ShowStartupError(const char* text);
// A progress box of a special-debugging run, captioned "Special Message #n" with n counting
// every such box of the run from 1; nothing without special debugging.
void ShowSpecialMessage(const char* text);
// The window's title; a text beyond printable ASCII is refused unless it is valid UTF-8 of at
// most 255 UTF-16 units.
bool SetWindowTitleText(const char* text);
// The localized game title on the window; the title screen is rebuilt to show it.
bool SetGameWindowTitle();
