// Writes the seeds of the font fuzz target with the project's font writer: the standard box font,
// one with kerning and a glyph outside the basic plane, one without names and with 2048 units
// to the EM, and one with a single glyph:
//   build/test/font_fuzz_seeds tests/fuzz/corpus/font_fuzz
#include <cstdio>
#include <string>

#include "support/FontFixtures.h"
#include "support/SeedFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  const fontfix::BoxFont standard = fontfix::StandardBoxFont();
  fontfix::BoxFont kerned = standard;
  kerned.kerning.push_back({'A', 'V', -200});
  kerned.glyphs.push_back({0x1F600, 700, -100, -300, 800, 900});
  fontfix::BoxFont unnamed = standard;
  unnamed.family.clear();
  unnamed.style.clear();
  unnamed.unitsPerEm = 2048;
  unnamed.ascender = 1600;
  unnamed.descender = -448;
  fontfix::BoxFont single;
  single.glyphs.push_back({'A', 640, 0, 0, 512, 512});
  const std::string folder = argv[1];
  const bool ok = WriteSeedFile(folder, "standard.ttf", fontfix::WriteBoxFont(standard)) &&
                  WriteSeedFile(folder, "kerned.ttf", fontfix::WriteBoxFont(kerned)) &&
                  WriteSeedFile(folder, "unnamed.ttf", fontfix::WriteBoxFont(unnamed)) &&
                  WriteSeedFile(folder, "single.ttf", fontfix::WriteBoxFont(single));
  return ok ? 0 : 1;
}
