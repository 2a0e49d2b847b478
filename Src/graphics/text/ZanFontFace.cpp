/*
 * Opens a font face through FreeType and turns glyph coverage into drawing strength. Both loads go
 * the same way: Prepare checks the arguments, makes the library if needed and closes the old face,
 * FreeType opens the new one, and Finish accepts or drops it and builds the gamma table that
 * Strength reads.
 */
#include "graphics/text/ZanFontFace.h"

#include <cmath>

#include "foundation/log/ZanLogFile.h"
#include "foundation/util/ZanStartupGlobals.h"

namespace {

// The program's one library, made here when the game has not made it yet.
bool EnsureLibrary() {
  if (g_bFreeTypeLibraryExists && g_pFreeTypeLibrary != nullptr) {
    return true;
  }
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    return false;
  }
  // Set only after success, so a failed start is tried again at the next load.
  g_pFreeTypeLibrary = library;
  g_bFreeTypeLibraryExists = true;
  return true;
}

}  // namespace

ZanFontFace::~ZanFontFace() { Close(); }

void ZanFontFace::Close() {
  if (m_pFace != nullptr) {
    FT_Done_Face(m_pFace);
    m_pFace = nullptr;
  }
  m_bLoaded = false;
}

// A negative index is FreeType's query form, which opens a face without glyphs or units; a gamma
// of 0 or less has no curve.
bool ZanFontFace::Prepare(int32_t index, int32_t gamma) {
  // These checks precede Close, so a rejected call keeps the open face; past them the old face is
  // gone, even if the new one fails to open.
  if (gamma <= 0 || index < 0 || !EnsureLibrary()) {
    return false;
  }
  Close();
  return true;
}

bool ZanFontFace::LoadFile(const char* path, int32_t index, int32_t gamma) {
  if (path == nullptr || !Prepare(index, gamma)) {
    return false;
  }
  FT_Face face = nullptr;
  const FT_Error error = FT_New_Face(g_pFreeTypeLibrary, path, index, &face);
  return Finish(error, face, gamma);
}

bool ZanFontFace::LoadMemory(int32_t size, const uint8_t* bytes, int32_t index, int32_t gamma) {
  if (bytes == nullptr || size <= 0 || !Prepare(index, gamma)) {
    return false;
  }
  FT_Face face = nullptr;
  const FT_Error error = FT_New_Memory_Face(g_pFreeTypeLibrary, bytes, size, index, &face);
  return Finish(error, face, gamma);
}

bool ZanFontFace::Finish(FT_Error error, FT_Face face, int32_t gamma) {
  if (error != 0) {
    return false;
  }
  // ScaleFontUnits divides by this value. The face is freed here because m_pFace does not hold it
  // yet.
  if (face->units_per_EM == 0) {
    FT_Done_Face(face);
    return false;
  }
  m_pFace = face;
  SetGamma(gamma);
  if (m_pLog != nullptr) {
    m_pLog->Printf("Load font family = %s xMin=%i yMin=%i xMax=%i yMax=%i maxAdvance=%i\n",
                   face->family_name != nullptr ? face->family_name : "(null)",
                   static_cast<int>(face->bbox.xMin), static_cast<int>(face->bbox.yMin),
                   static_cast<int>(face->bbox.xMax), static_cast<int>(face->bbox.yMax),
                   static_cast<int>(face->max_advance_width));
  }
  m_bLoaded = true;
  return true;
}

// Entry i is 255 * (i / 255)^(1000 / gamma), cut to a whole number: with gamma 3000, 128 becomes
// 202, while 0 and 255 stay. Gamma must be above 0, as the exponent is its inverse.
void ZanFontFace::SetGamma(int32_t gamma) {
  m_dGamma = gamma / 1000.0;
  const long double exponent = 1.0L / (static_cast<long double>(gamma) / 1000.0L);
  for (int i = 0; i < 256; ++i) {
    const long double value = std::pow(static_cast<long double>(i) / 255.0L, exponent) * 255.0L;
    m_Gamma[static_cast<size_t>(i)] = static_cast<uint8_t>(std::trunc(value));
  }
}

int64_t ZanFontFace::ScaleFontUnits(int64_t value) const {
  if (m_pFace == nullptr || m_pFace->units_per_EM == 0 || m_pFace->size == nullptr) {
    return 0;
  }
  const double ppem = m_pFace->size->metrics.x_ppem;
  // At 16 pixels per EM of 2048 units, 1024 units give 512, which is 8 pixels in 26.6.
  return static_cast<int64_t>(ppem / m_pFace->units_per_EM * static_cast<double>(value) * 64.0);
}

uint8_t ZanFontFace::Strength(uint8_t coverage, uint32_t opacity, uint32_t lineFlags) const {
  const uint32_t alpha = opacity & 0xff;
  uint32_t c = coverage;
  if ((lineFlags & kLineNoAntialias) != 0) {
    // The curve's value is cut to all or nothing, then opacity and curve apply again below. With
    // gamma 3000 and opacity 255, coverage 128 reads 202, becomes 255 and ends as 254.
    c = m_Gamma[c * alpha / 256] >= 128 ? 255 : 0;
  }
  return m_Gamma[c * alpha / 256];
}

void ZanFontFace::AddKerning(FT_UInt previous, FT_UInt index, int64_t& penX, int64_t& penY) const {
  if (!FT_HAS_KERNING(m_pFace)) {
    return;
  }
  FT_Vector kern{};
  // Takes glyph indices, left one first; the kerning is in 26.6, and a failed query leaves the pen
  // where it was.
  if (FT_Get_Kerning(m_pFace, previous, index, FT_KERNING_DEFAULT, &kern) == 0) {
    penX += kern.x;
    penY += kern.y;
  }
}
