/*
 * Writes a box font to a file, starts a text system on it and installs that as g_pZanText until
 * Stop puts the former one back.
 */
#include "BoxTextSystem.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <string>
#include <vector>

#include "foundation/util/ZanStartupGlobals.h"
#include "FontFixtures.h"

bool CBoxTextSystem::Start(const std::filesystem::path& dir, const char* fontName) {
  return Start(dir, fontName, fontfix::StandardBoxFont());
}

bool CBoxTextSystem::Start(const std::filesystem::path& dir, const char* fontName,
                           const fontfix::BoxFont& glyphs) {
  const std::vector<uint8_t> font = fontfix::WriteBoxFont(glyphs);
  // The stream is a temporary, closed at the end of this statement, so the font file is complete
  // before Init runs.
  std::ofstream(dir / "box.ttf", std::ios::binary)
      .write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
  const std::string records =
      std::string("[font]\nname=") + fontName + "\nfile=box.ttf\nsystem=true\n";
  if (!m_Info.ParseText(records.data(), static_cast<int32_t>(records.size()), nullptr) ||
      !m_Text.Init(&m_Info, nullptr, (dir.string() + "/").c_str())) {
    return false;
  }
  // The global is replaced only after success, so a failed Start leaves it alone and Stop then
  // does nothing.
  m_pSavedText = g_pZanText;
  g_pZanText = &m_Text;
  m_bStarted = true;
  return true;
}

void CBoxTextSystem::Stop() {
  if (!m_bStarted) {
    return;
  }
  m_bStarted = false;
  g_pZanText = m_pSavedText;
  // Comes before FT_Done_FreeType, which also destroys the faces still open in the library.
  m_Text.Term();
  // The text system made the font library, as it does when the game has not.
  if (g_pFreeTypeLibrary != nullptr) {
    FT_Done_FreeType(g_pFreeTypeLibrary);
  }
  g_pFreeTypeLibrary = nullptr;
  g_bFreeTypeLibraryExists = false;
}
