/*
 * Feeds shortened and patched TGA files to the decoder and expects refusals. The fixtures cover
 * true colour, colour-mapped and grey-alpha pixels, since each has header rules of its own. TGA
 * headers have no checksum, so a patched field needs no further mending.
 */
#include <gtest/gtest.h>

#include "graphics/CorruptInput.h"
#include "support/ImageFixtures.h"

namespace {

TEST(TgaDecoder, EveryTruncationIsRefused) {
  // Run-length packets can be cut in the middle, which plain pixel data cannot, so both forms are
  // shortened.
  for (const bool runLength : {false, true}) {
    ExpectEveryTruncationRefused(MakeTgaFixture(TgaKind::Rgba32, runLength, false, 7, 5).bytes,
                                 CZanPicture::kTypeTga);
    ExpectEveryTruncationRefused(MakeTgaFixture(TgaKind::Mapped8, runLength, true, 7, 5).bytes,
                                 CZanPicture::kTypeTga);
    ExpectEveryTruncationRefused(MakeTgaFixture(TgaKind::GreyAlpha16, runLength, true, 7, 5).bytes,
                                 CZanPicture::kTypeTga);
  }
}

TEST(TgaDecoder, BadHeaderFieldsAreRefused) {
  const std::vector<uint8_t> rgb = MakeTgaFixture(TgaKind::Rgb24, false, false, 7, 5).bytes;
  const std::vector<uint8_t> mapped = MakeTgaFixture(TgaKind::Mapped8, true, false, 7, 5).bytes;
  const std::vector<uint8_t> greyAlpha =
      MakeTgaFixture(TgaKind::GreyAlpha16, false, false, 7, 5).bytes;
  // The cases hold references, so the three fixtures above must outlive this array. Patch offsets
  // count from the start of the file: colour map fields at 1 to 7, width at 12, height at 14,
  // pixel depth at 16.
  const struct {
    const std::vector<uint8_t>& file;
    Patch patch;
  } cases[] = {
      {rgb, {"image type 4", 2, {4}}},
      {rgb, {"image type 12", 2, {12}}},
      {rgb, {"image type 0 (no data)", 2, {0}}},
      {rgb, {"colour map type 2", 1, {2}}},
      {rgb, {"pixel depth 20", 16, {20}}},
      {rgb, {"width 0", 12, LittleEndian16(0)}},
      {rgb, {"height 0", 14, LittleEndian16(0)}},
      {rgb, {"id longer than the file", 0, {255}}},
      {mapped, {"no colour map", 1, {0}}},
      {mapped, {"colour map length 0", 5, LittleEndian16(0)}},
      {mapped, {"colour map depth 12", 7, {12}}},
      {mapped, {"indices below the map's first entry", 3, LittleEndian16(250)}},
      {mapped, {"mapped pixels of 16 bits", 16, {16}}},
      {greyAlpha, {"grey pixels of 24 bits", 16, {24}}},
  };
  for (const auto& c : cases) {
    ExpectRefused(Patched(c.file, c.patch), CZanPicture::kTypeTga, "CZanTgaDecoder", c.patch.name);
  }
}

TEST(TgaDecoder, SizesBeyondTheCapOrTheDataAreRefused) {
  const std::vector<uint8_t> rgb = MakeTgaFixture(TgaKind::Rgb24, true, false, 7, 5).bytes;
  ExpectSizeRefused(Patched(rgb, {"", 12, LittleEndian16(16385)}), CZanPicture::kTypeTga,
                    "16385x5");
  // Only the width is changed here. The height is patched separately below, once beyond the cap
  // and once exactly on it.
  auto big = Patched(rgb, {"", 12, LittleEndian16(16384)});
  ExpectSizeRefused(Patched(big, {"", 14, LittleEndian16(65535)}), CZanPicture::kTypeTga,
                    "16384x65535");
  LogCapture log;
  CZanPicture picture;
  // A run-length packet covers at most 128 pixels, so 16384x16384 needs at least 2097152 packets,
  // far more than a 7x5 file holds.
  const auto wide = Patched(big, {"", 14, LittleEndian16(16384)});
  EXPECT_FALSE(picture.Decode(wide.data(), wide.size(), CZanPicture::kTypeTga));
  EXPECT_NE(log.Text().find("too short for the size"), std::string::npos) << log.Text();
}

}  // namespace
