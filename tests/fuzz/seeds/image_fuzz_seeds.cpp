// Writes the seed files of the image fuzz target with the project's own fixture writers:
//   build/test/image_fuzz_seeds tests/fuzz/corpus/image_fuzz
#include <cstdio>
#include <string>

#include "graphics/picture/ZanPngWriter.h"
#include "support/ImageFixtures.h"

// Encodes a set of small pictures in several formats and writes each one under the folder in
// argv[1]. The whole table is built before the first write, so the loop only joins paths and saves
// bytes. A failed save is reported and counted without stopping the loop, and one failure is
// enough for exit status 1.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const struct {
    const char* name;
    ImageFixture fixture;
  } seeds[] = {
      {"rgba.png", MakePngFixture(PngKind::Rgba, 6, 5)},
      {"interlaced.png", MakePngFixture(PngKind::Interlaced, 9, 9)},
      {"palette.png", MakePngFixture(PngKind::PaletteTransparent, 6, 5)},
      {"grey16.png", MakePngFixture(PngKind::Grey16, 6, 5)},
      {"colour.jpg", MakeJpegFixture(JpegKind::Colour, 16, 8)},
      {"progressive.jpg", MakeJpegFixture(JpegKind::Progressive, 16, 8)},
      {"cmyk.jpg", MakeJpegFixture(JpegKind::CmykAdobe, 8, 8)},
      {"rgba.jp2", MakeJpeg2000Fixture(4, true, 8, 8)},
      {"grey.j2k", MakeJpeg2000Fixture(1, false, 8, 8)},
      {"rgba_rle.tga", MakeTgaFixture(TgaKind::Rgba32, true, true, 6, 5)},
      {"mapped.tga", MakeTgaFixture(TgaKind::Mapped8, false, false, 4, 3)},
      {"palette.pcx", MakePcxFixture(PcxKind::Palette8, true, 6, 5)},
      {"ega.pcx", MakePcxFixture(PcxKind::Ega16, true, 9, 4)},
  };
  int failures = 0;
  for (const auto& seed : seeds) {
    const std::string path = std::string(argv[1]) + "/" + seed.name;
    // SaveFile gets the encoded bytes of each fixture, so the PNG writer's file routine serves the
    // JPEG, TGA and PCX seeds too.
    if (!CZanPngWriter::SaveFile(path.c_str(), seed.fixture.bytes)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
