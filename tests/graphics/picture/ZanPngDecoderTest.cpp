/*
 * Feeds damaged PNG files to the decoder and expects each to be refused. The damage is made by
 * patching good fixtures: header fields one by one, the signature, a checksum, the compressed
 * data, or the length of the file. Header patches mend the CRC so that the decoder gets past the
 * checksum and has to judge the field itself.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "graphics/CorruptInput.h"
#include "support/ImageFixtures.h"

namespace {

constexpr size_t kIhdrData = 16;  // after the signature, the chunk length and "IHDR"
// The header data is 13 bytes long, which puts its CRC at offset 29.
constexpr size_t kIhdrCrc = kIhdrData + 13;

// A header patch with the chunk's CRC mended, so that only the field itself is wrong.
std::vector<uint8_t> PatchHeader(std::vector<uint8_t> png, size_t field,
                                 std::vector<uint8_t> value) {
  std::copy(value.begin(), value.end(),
            png.begin() + static_cast<std::ptrdiff_t>(kIhdrData + field));
  // A PNG chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes, starting at
  // the type.
  const uLong crc = crc32(0, png.data() + kIhdrData - 4, 17);
  const auto crcBytes = BigEndian32(static_cast<uint32_t>(crc));
  std::copy(crcBytes.begin(), crcBytes.end(), png.begin() + kIhdrCrc);
  return png;
}

TEST(PngDecoder, EveryTruncationIsRefused) {
  ExpectEveryTruncationRefused(MakePngFixture(PngKind::Rgba, 7, 5).bytes, CZanPicture::kTypePng);
  ExpectEveryTruncationRefused(MakePngFixture(PngKind::Interlaced, 9, 9).bytes,
                               CZanPicture::kTypePng);
}

TEST(PngDecoder, BadHeaderFieldsAreRefused) {
  const std::vector<uint8_t> png = MakePngFixture(PngKind::Rgb, 7, 5).bytes;
  // Offsets within the header data: width at 0, height at 4, then one byte each from 8 to 12.
  const struct {
    const char* name;
    size_t field;
    std::vector<uint8_t> value;
  } cases[] = {
      {"width 0", 0, BigEndian32(0)},
      {"height 0", 4, BigEndian32(0)},
      {"width with the top bit set", 0, BigEndian32(0x80000001u)},
      {"bit depth 3", 8, {3}},
      {"colour type 5", 9, {5}},
      {"compression 1", 10, {1}},
      {"filter 1", 11, {1}},
      {"interlace 2", 12, {2}},
  };
  for (const auto& c : cases) {
    ExpectRefused(PatchHeader(png, c.field, c.value), CZanPicture::kTypePng, "CZanPngDecoder",
                  c.name);
  }
  ExpectRefused(Patched(png, {"signature", 1, {'Q'}}), CZanPicture::kTypePng, "CZanPngDecoder",
                "signature");
  // Patched leaves the CRC alone, so here the checksum is the only thing wrong.
  ExpectRefused(Patched(png, {"header CRC", kIhdrCrc, {0, 0, 0, 0}}), CZanPicture::kTypePng,
                "CZanPngDecoder", "header CRC");
}

TEST(PngDecoder, DamagedImageDataIsRefused) {
  std::vector<uint8_t> png = MakePngFixture(PngKind::Rgb, 16, 16).bytes;
  // The header chunk ends at 8 + 4 + 4 + 13 + 4 = 33. Another 8 bytes of length and type put the
  // compressed data at 41.
  const size_t idat = 33 + 8;  // IDAT follows the header chunk directly
  ASSERT_EQ(std::string(png.begin() + 37, png.begin() + 41), "IDAT");
  // The first two bytes, the zlib header, are left intact so that the damage hits the deflate
  // data.
  for (size_t i = idat + 2; i < idat + 12; ++i) {
    png[i] ^= 0x5a;
  }
  ExpectRefused(png, CZanPicture::kTypePng, "CZanPngDecoder", "scrambled IDAT");
}

TEST(PngDecoder, SizesBeyondTheCapAreRefusedBeforeDecoding) {
  const std::vector<uint8_t> png = MakePngFixture(PngKind::Rgb, 7, 5).bytes;
  ExpectSizeRefused(PatchHeader(png, 0, BigEndian32(16385)), CZanPicture::kTypePng, "16385x5");
  // Each call mends the CRC again, so two nested patches still leave a valid checksum.
  ExpectSizeRefused(PatchHeader(PatchHeader(png, 0, BigEndian32(16384)), 4, BigEndian32(16385)),
                    CZanPicture::kTypePng, "16384x16385");
  ExpectRefused(PatchHeader(png, 4, BigEndian32(0x7fffffff)), CZanPicture::kTypePng,
                "CZanPngDecoder", "height 2^31 - 1");
}

// Within the cap but far more pixels than a file of this length can inflate to.
TEST(PngDecoder, SizesTheDataCannotHoldAreRefused) {
  const std::vector<uint8_t> png = MakePngFixture(PngKind::Rgb, 7, 5).bytes;
  // 16384x16384 in RGB needs about 805 million bytes, while deflate expands at most about 1032
  // times.
  const auto huge = PatchHeader(PatchHeader(png, 0, BigEndian32(16384)), 4, BigEndian32(16384));
  LogCapture log;
  CZanPicture picture;
  EXPECT_FALSE(picture.Decode(huge.data(), huge.size(), CZanPicture::kTypePng));
  EXPECT_NE(log.Text().find("too short for the size"), std::string::npos) << log.Text();
}

}  // namespace
