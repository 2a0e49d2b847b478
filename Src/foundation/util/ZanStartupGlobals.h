#pragma once

#include <cstdint>

#include "platform/win32/WinTypes.h"

class CSoundDecoderBase;
struct FT_LibraryRec_;

// The globals of the game's start-up code that the engine reads. The game sets them; the engine
// never writes g_hInstance or g_hWnd.

// The program's module handle, set before anything is loaded; resources are found through it,
// and while it is null every resource load fails.
extern HINSTANCE g_hInstance;
// The one main window; the GUI controls post their commands to it.
extern HWND g_hWnd;
// The requested outer window size in pixels; written by the "RESOLUTION" and "ASPECTRATIO"
// switch readers when their switch is present and valid.
extern int32_t g_nWindowWidth;
extern int32_t g_nWindowHeight;
// The game's Ogg Vorbis decoder, created after the sprite library starts and registered with the
// sound table from here; null until then and after shutdown.
extern CSoundDecoderBase* g_pOggVorbisDecoder;
// The one FreeType library handle (an FT_Library). The game creates it before the text system
// starts and notes that it did, so that its shutdown releases only a handle it created; the
// text system creates it itself only when it is missing, and never releases it.
extern FT_LibraryRec_* g_pFreeTypeLibrary;
extern bool g_bFreeTypeLibraryExists;

// Back to the values before start-up, for tests.
void ZanResetStartupGlobals();
