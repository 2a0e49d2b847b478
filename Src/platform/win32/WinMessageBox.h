#pragma once

#include <string>
#include <vector>

#include "platform/win32/WinMessages.h"

inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// A modal message box through the backend. Where none can be shown (no display), the scripted
// answer is given, or the box's default button when no answer is scripted.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

// The buttons of a box type, in order, and its default one.
int MessageBoxButtonCount(UINT type);
int MessageBoxButtonId(UINT type, int index);
int MessageBoxDefaultId(UINT type);

// The answer headless boxes give; 0 goes back to the default button.
void SetScriptedMessageBoxAnswer(int answer);
// What the last box said, and how many were shown, for tests.
const std::string& GetLastMessageBoxText();
const std::string& GetLastMessageBoxCaption();
// Every box's text since the last reset, in the order shown.
const std::vector<std::string>& GetMessageBoxTexts();
int GetMessageBoxCount();
void ResetMessageBoxForTests();
