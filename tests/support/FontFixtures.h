#pragma once

#include <cstdint>
#include <string>
#include <vector>

// TrueType fonts written here, in memory, whose glyphs are plain rectangles: the exact tests of
// the text system know every pen position and pixel they should see. With 1024 units per EM a
// size of 1024 (16 pixels) makes one font unit one 1/64 pixel.
namespace fontfix {

struct Glyph {
  char32_t code = 0;
  int16_t advance = 0;
  // The rectangle in font units, y upward from the baseline; no outline when it is empty.
  int16_t xMin = 0;
  int16_t yMin = 0;
  int16_t xMax = 0;
  int16_t yMax = 0;
};

struct KernPair {
  char32_t left = 0;
  char32_t right = 0;
  int16_t value = 0;
};

struct BoxFont {
  std::vector<Glyph> glyphs;
  std::vector<KernPair> kerning;  // no kern table when empty
  std::string family = "Box";     // each name is left out of the name table when empty
  std::string style = "Regular";
  uint16_t unitsPerEm = 1024;
  int16_t ascender = 768;
  int16_t descender = -256;
};

// The font file: head, hhea, maxp, cmap (formats 4 and 12), loca, glyf, hmtx, name, post and
// kern. Glyph 0 is an empty .notdef; the glyphs follow in the order given.
std::vector<uint8_t> WriteBoxFont(const BoxFont& font);

// A font of the glyphs "A" to "Z", "a" and the blank with the usual shapes of the tests: capitals
// 512 units wide and 512 high on the baseline with an advance of 640, the blank 256 wide.
BoxFont StandardBoxFont();

}  // namespace fontfix
