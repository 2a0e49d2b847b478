// Writes the seed files of the image fuzz target when ZAN_IMAGE_FUZZ_SEEDS names a folder:
//   ZAN_IMAGE_FUZZ_SEEDS=tests/fuzz/corpus/image_fuzz build/test/test_graphics --gtest_filter=ImageFuzzSeeds.*
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "graphics/ZanPngWriter.h"
#include "support/ImageFixtures.h"

namespace {

// Generates small pictures in PNG, JPEG, JPEG 2000, TGA and PCX form, in several variants each,
// and writes one file per table row. In an ordinary run it is skipped, so it leaves no files
// behind.
TEST(ImageFuzzSeeds, WriteWhenAsked) {
  const char* folder = std::getenv("ZAN_IMAGE_FUZZ_SEEDS");
  // An empty value counts as unset; otherwise the joined paths would begin with a slash and point
  // at the root folder.
  if (folder == nullptr || *folder == '\0') {
    GTEST_SKIP() << "ZAN_IMAGE_FUZZ_SEEDS is not set";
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
  for (const auto& seed : seeds) {
    // An expectation rather than an assertion, so one failed write is reported and the remaining
    // seeds are still written.
    EXPECT_TRUE(CZanPngWriter::SaveFile((std::string(folder) + "/" + seed.name).c_str(),
                                        seed.fixture.bytes));
  }
}

}  // namespace
