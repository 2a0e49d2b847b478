/*
 * Defines the start-up globals and a reset to the same initial values; the reset releases nothing,
 * it only forgets the handles and pointers.
 */
#include "foundation/util/ZanStartupGlobals.h"

HINSTANCE g_hInstance = nullptr;
HWND g_hWnd = nullptr;
int32_t g_nWindowWidth = 0;
int32_t g_nWindowHeight = 0;
CSoundDecoderBase* g_pOggVorbisDecoder = nullptr;
FT_LibraryRec_* g_pFreeTypeLibrary = nullptr;
bool g_bFreeTypeLibraryExists = false;

void ZanResetStartupGlobals() {
  g_hInstance = nullptr;
  g_hWnd = nullptr;
  g_nWindowWidth = 0;
  g_nWindowHeight = 0;
  g_pOggVorbisDecoder = nullptr;
  g_pFreeTypeLibrary = nullptr;
  g_bFreeTypeLibraryExists = false;
}
