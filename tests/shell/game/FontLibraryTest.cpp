/*
 * Checks that StartFontLibrary makes one FreeType library however often it is called, and that
 * StopFontLibrary frees that one but leaves a library made elsewhere.
 */
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include "foundation/util/ZanStartupGlobals.h"
#include "shell/game/FontLibrary.h"
#include "support/ScopedGlobal.h"

namespace {

TEST(FontLibraryTest, TheGameReleasesOnlyTheLibraryItMade) {
  ASSERT_EQ(g_pFreeTypeLibrary, nullptr);
  StartFontLibrary();
  FT_LibraryRec_* made = g_pFreeTypeLibrary;
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(g_bFreeTypeLibraryExists);
  StartFontLibrary();
  EXPECT_EQ(g_pFreeTypeLibrary, made) << "made once";
  StopFontLibrary();
  EXPECT_EQ(g_pFreeTypeLibrary, nullptr);
  EXPECT_FALSE(g_bFreeTypeLibraryExists);

  FT_Library other = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&other), 0);
  {
    // The block closes before FT_Done_FreeType, so the globals no longer name this library when it
    // is freed.
    const ScopedGlobal library(g_pFreeTypeLibrary, other);
    const ScopedGlobal exists(g_bFreeTypeLibraryExists, true);
    StartFontLibrary();
    StopFontLibrary();
    EXPECT_EQ(g_pFreeTypeLibrary, other) << "one the text system made stays";
  }
  FT_Done_FreeType(other);
}

}  // namespace
