#pragma once

#include "platform/win32/WinMessages.h"

// The program's start: the start-up file, the one-copy guard, the folders, the window size,
// the application with its game manager, the message loop and the application's end. Answers
// the exit code: 0 after a run, when another copy was handed the start or the options were
// cancelled; 1 when start-up failed.
int WinMain(HINSTANCE instance, HINSTANCE previous, const char* cmdLine, int show);

// What the program does once WinMain returned, while every object still lives: the services'
// last releases in their order, the manager's later (short) Terms, the window and the
// application. Safe to run after any kind of start.
void RunExitSteps();

// "-ADV" or "-adv" anywhere in the command line (Shift cannot be read before a window exists).
bool AsksForStartupOptions(const char* cmdLine);
