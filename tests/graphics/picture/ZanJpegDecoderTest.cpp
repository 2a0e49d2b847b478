/*
 * Patches valid JPEG fixtures and checks that the decoder refuses damaged headers, truncated data,
 * excessive sizes and arithmetic coding, while still skipping stray bytes between segments.
 * FindMarker gives the position from which header fields are counted, so each patch hits one known
 * field. Size tests come in two sorts: those over the picture cap, and those within it that the
 * compressed data is too short to fill.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "graphics/CorruptInput.h"
#include "support/ImageFixtures.h"

namespace {

// Offset of the first marker 0xFF code.
size_t FindMarker(const std::vector<uint8_t>& jpeg, uint8_t code) {
  // Takes the first matching byte pair without walking the segments, so it relies on no earlier
  // segment holding the same pair.
  for (size_t i = 0; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == code) {
      return i;
    }
  }
  ADD_FAILURE() << "no marker " << int{code};
  return 0;
}

TEST(JpegDecoder, EveryTruncationIsRefused) {
  ExpectEveryTruncationRefused(MakeJpegFixture(JpegKind::Colour, 16, 16).bytes,
                               CZanPicture::kTypeJpg);
  ExpectEveryTruncationRefused(MakeJpegFixture(JpegKind::Progressive, 16, 16).bytes,
                               CZanPicture::kTypeJpg);
}

TEST(JpegDecoder, BadHeaderFieldsAreRefused) {
  const std::vector<uint8_t> jpeg = MakeJpegFixture(JpegKind::Colour, 16, 16).bytes;
  const size_t sof = FindMarker(jpeg, 0xC0);
  const size_t dht = FindMarker(jpeg, 0xC4);
  const size_t sos = FindMarker(jpeg, 0xDA);
  // Offsets count from the 0xFF of the marker: two marker bytes and two length bytes come first,
  // so the frame header's precision is at +4, height at +5 and width at +7. The code counts at dht
  // + 5 claim 255 codes of one bit, where only two can exist.
  const Patch cases[] = {
      {"no start marker", 1, {0xD9}},
      {"height 0 and no lines", sof + 5, BigEndian16(0)},
      {"width 0", sof + 7, BigEndian16(0)},
      {"no components", sof + 9, {0}},
      {"sample precision 7", sof + 4, {7}},
      {"sampling factor 0", sof + 11, {0x00}},
      {"quantisation table 9", sof + 12, {9}},
      {"huffman table class 7", dht + 4, {0x70}},
      {"huffman code counts overflow", dht + 5, {0xFF, 0xFF}},
      {"scan of an unknown component", sos + 5, {0x77}},
      {"marker inside the entropy data", jpeg.size() - 20, {0xFF, 0xD0, 0xFF, 0xD0}},
  };
  for (const Patch& c : cases) {
    ExpectRefused(Patched(jpeg, c), CZanPicture::kTypeJpg, "CZanJpegDecoder", c.name);
  }
}

TEST(JpegDecoder, StrayBytesBeforeAMarkerAreSkipped) {
  const std::vector<uint8_t> jpeg = MakeJpegFixture(JpegKind::Colour, 16, 16).bytes;
  std::vector<uint8_t> stray = jpeg;
  const auto dqt = static_cast<std::ptrdiff_t>(FindMarker(jpeg, 0xDB));
  // None of the inserted bytes is 0xFF, so they cannot be taken for the start of a marker.
  stray.insert(stray.begin() + dqt, {0x12, 0x34, 0x56});

  CZanPicture clean;
  CZanPicture skipped;
  ASSERT_TRUE(clean.Decode(jpeg.data(), jpeg.size(), CZanPicture::kTypeJpg));
  ASSERT_TRUE(
      skipped.Decode(stray.data(), stray.size(), CZanPicture::kTypeJpg));
  for (uint32_t y = 0; y < 16; ++y) {
    // JPEG is lossy, but both files carry the same compressed data, so the rows must match to the
    // byte.
    EXPECT_EQ(0, std::memcmp(clean.GetRow(y), skipped.GetRow(y), clean.GetRowBytes())) << y;
  }
}

TEST(JpegDecoder, SizesBeyondTheCapAreRefused) {
  const std::vector<uint8_t> jpeg = MakeJpegFixture(JpegKind::Grey, 16, 16).bytes;
  const size_t sof = FindMarker(jpeg, 0xC0);
  ExpectSizeRefused(Patched(jpeg, {"", sof + 7, BigEndian16(16385)}), CZanPicture::kTypeJpg,
                    "16385x16");
  // Height is stored before width in the frame header, while the expected text names width first.
  auto wide = Patched(jpeg, {"", sof + 5, BigEndian16(16384)});
  ExpectSizeRefused(Patched(wide, {"", sof + 7, BigEndian16(65000)}), CZanPicture::kTypeJpg,
                    "65000x16384");
}

// Within the cap but more blocks than the data has bits: refused before anything is allocated.
// Just within that bound, the decode still ends at the first missing byte.
TEST(JpegDecoder, SizesTheDataCannotHoldAreRefused) {
  const std::vector<uint8_t> jpeg = MakeJpegFixture(JpegKind::Grey, 16, 16).bytes;
  const size_t sof = FindMarker(jpeg, 0xC0);
  auto big = Patched(jpeg, {"", sof + 5, BigEndian16(16000)});
  // 16000 x 16000 is 2000 x 2000 blocks of 8 x 8. Even one bit for each of these 4 million blocks
  // would take 500,000 bytes.
  big = Patched(big, {"", sof + 7, BigEndian16(16000)});
  {
    LogCapture log;
    CZanPicture picture;
    EXPECT_FALSE(picture.Decode(big.data(), big.size(), CZanPicture::kTypeJpg));
    EXPECT_NE(log.Text().find("too short for the size"), std::string::npos) << log.Text();
  }
  // At one bit per 64-pixel block, a byte covers 8 * 64 = 512 pixels. A file of 1000 bytes would
  // give the square root of 512,000, cut to 715, less 1: a side of 714.
  const uint32_t side = static_cast<uint32_t>(std::sqrt(jpeg.size() * 512.0)) - 1;
  auto edge = Patched(jpeg, {"", sof + 5, BigEndian16(side)});
  ExpectRefused(Patched(edge, {"", sof + 7, BigEndian16(side)}), CZanPicture::kTypeJpg,
                "CZanJpegDecoder", "the largest size the data might hold");
}

TEST(JpegDecoder, ArithmeticCodingIsRefused) {
  std::vector<uint8_t> jpeg = MakeJpegFixture(JpegKind::Grey, 16, 16).bytes;
  // Changes just the marker's code byte; the entropy data stays Huffman coded, so the refusal has
  // to come from the marker.
  jpeg[FindMarker(jpeg, 0xC0) + 1] = 0xC9;
  ExpectRefused(jpeg, CZanPicture::kTypeJpg, "arithmetic coding", "SOF9");
}

}  // namespace
