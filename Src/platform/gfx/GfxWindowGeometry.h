#pragma once

struct SDL_Window;

// The window's geometry as the display server has it. SDL records the size it asked for: on an X
// server without a window manager a full-screen request changes nothing, yet SDL then reports the
// display's size, so the picture would be laid out for a window that is not there.

// The window's client size as the server reports it; SDL's own record where the server cannot be
// asked (another video driver). False without a window.
bool GfxTrueWindowSize(SDL_Window* window, int* width, int* height);
// Places the window where SDL believes it is (in full screen: over the whole display) when nobody
// else did, and waits a bounded time for the server to answer.
void GfxPlaceWindowAsRecorded(SDL_Window* window);
