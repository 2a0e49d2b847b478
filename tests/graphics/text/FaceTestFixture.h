#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/util/ZanStartupGlobals.h"
#include "graphics/text/ZanFontFace.h"
#include "support/FontFixtures.h"

// One face over a box font held in memory; the FreeType library the face makes is released
// after it.
class FaceTest : public ::testing::Test {
protected:
  void TearDown() override {
    m_pFace.reset();
    if (g_pFreeTypeLibrary != nullptr) {
      FT_Done_FreeType(g_pFreeTypeLibrary);
    }
    ZanResetStartupGlobals();
  }

  ZanFontFace& Load(const fontfix::BoxFont& font = fontfix::StandardBoxFont(),
                    int32_t gamma = 3000) {
    m_Bytes = fontfix::WriteBoxFont(font);
    m_pFace = std::make_unique<ZanFontFace>(nullptr);
    EXPECT_TRUE(
        m_pFace->LoadMemory(static_cast<int32_t>(m_Bytes.size()), m_Bytes.data(), 0, gamma));
    return *m_pFace;
  }

  std::vector<uint8_t> m_Bytes;
  std::unique_ptr<ZanFontFace> m_pFace;
};

// The standard box font with kerning A-B and a wide glyph 'w' that stretches the font box
// from -64 to 700.
inline fontfix::BoxFont KernedWideBoxFont(int16_t kern) {
  fontfix::BoxFont font = fontfix::StandardBoxFont();
  font.kerning.push_back({'A', 'B', kern});
  font.glyphs.push_back({'w', 640, -64, 0, 700, 512});
  return font;
}
