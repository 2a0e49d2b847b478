/*
 * Checks that truncated, inconsistent and oversized PCX files are refused, by patching single
 * header fields of valid 7 x 5 fixtures. The header stores inclusive edges instead of a size, so
 * the sizes expected here are one more than the patched right and bottom values.
 */
#include <gtest/gtest.h>

#include "graphics/CorruptInput.h"
#include "support/ImageFixtures.h"

namespace {

TEST(PcxDecoder, EveryTruncationIsRefused) {
  ExpectEveryTruncationRefused(MakePcxFixture(PcxKind::Palette8, true, 7, 5).bytes,
                               CZanPicture::kTypePcx);
  ExpectEveryTruncationRefused(MakePcxFixture(PcxKind::Rgb24, true, 7, 5).bytes,
                               CZanPicture::kTypePcx);
  ExpectEveryTruncationRefused(MakePcxFixture(PcxKind::Ega16, false, 7, 5).bytes,
                               CZanPicture::kTypePcx);
}

TEST(PcxDecoder, BadHeaderFieldsAreRefused) {
  const std::vector<uint8_t> rgb = MakePcxFixture(PcxKind::Rgb24, true, 7, 5).bytes;
  const std::vector<uint8_t> palette = MakePcxFixture(PcxKind::Palette8, true, 7, 5).bytes;
  const struct {
    // Refers to one of the two vectors above, which must outlive the table.
    const std::vector<uint8_t>& file;
    Patch patch;
  } cases[] = {
      {rgb, {"maker 0x0B", 0, {0x0B}}},
      {rgb, {"encoding 2", 2, {2}}},
      {rgb, {"3 bits per pixel", 3, {3}}},
      {rgb, {"2 planes of 8 bits", 65, {2}}},
      {rgb, {"5 planes", 65, {5}}},
      {rgb, {"right edge left of the left edge", 4, LittleEndian16(9)}},
      {rgb, {"bottom edge above the top edge", 6, LittleEndian16(9)}},
      {rgb, {"line shorter than the width", 66, LittleEndian16(3)}},
      {rgb, {"line longer than the data", 66, LittleEndian16(4000)}},
      {palette, {"palette marker missing", palette.size() - 769, {0x00}}},
  };
  // The 7 x 5 picture has its right edge at 6 and its bottom at 4, so a left or top edge of 9
  // reverses them. The palette marker sits 769 bytes from the end: one byte, then 256 entries of 3
  // bytes.
  for (const auto& c : cases) {
    ExpectRefused(Patched(c.file, c.patch), CZanPicture::kTypePcx, "CZanPcxDecoder", c.patch.name);
  }
}

TEST(PcxDecoder, SizesBeyondTheCapOrTheDataAreRefused) {
  const std::vector<uint8_t> rgb = MakePcxFixture(PcxKind::Rgb24, true, 7, 5).bytes;
  ExpectSizeRefused(Patched(rgb, {"", 8, LittleEndian16(16384)}), CZanPicture::kTypePcx, "16385x5");
  // A right edge of 16383 makes the width 16384, leaving the height as the side that is too large.
  auto big = Patched(rgb, {"", 8, LittleEndian16(16383)});
  ExpectSizeRefused(Patched(big, {"", 10, LittleEndian16(65535)}), CZanPicture::kTypePcx,
                    "16384x65536");
  LogCapture log;
  CZanPicture picture;
  auto wide = Patched(big, {"", 10, LittleEndian16(16383)});
  // The line length must grow with the width, or the file would be refused for a line shorter than
  // its width before its size is weighed against its data.
  wide = Patched(wide, {"", 66, LittleEndian16(16384)});
  EXPECT_FALSE(picture.Decode(wide.data(), wide.size(), CZanPicture::kTypePcx));
  EXPECT_NE(log.Text().find("too short for the size"), std::string::npos) << log.Text();
}

}  // namespace
