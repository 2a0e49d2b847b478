/*
 * Creates the shared FreeType library unless one already exists, and remembers who made it so that
 * shutdown releases only the game's own.
 */
#include "shell/game/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "foundation/util/ZanStartupGlobals.h"

namespace {

bool g_bMadeByTheGame = false;

}  // namespace

void StartFontLibrary() {
  if (g_bFreeTypeLibraryExists && g_pFreeTypeLibrary != nullptr) {
    return;
  }
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    // On failure the globals stay as they were, and a later call may try again.
    return;
  }
  g_pFreeTypeLibrary = library;
  g_bFreeTypeLibraryExists = true;
  g_bMadeByTheGame = true;
}

void StopFontLibrary() {
  if (!g_bMadeByTheGame) {
    return;
  }
  if (g_pFreeTypeLibrary != nullptr) {
    FT_Done_FreeType(g_pFreeTypeLibrary);
  }
  // Cleared so that nobody picks up the released library and a new start can make another.
  g_pFreeTypeLibrary = nullptr;
  g_bFreeTypeLibraryExists = false;
  g_bMadeByTheGame = false;
}
