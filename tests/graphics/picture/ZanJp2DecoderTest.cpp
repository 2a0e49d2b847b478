/*
 * Feeds damaged, oversized and very compressible JPEG 2000 data to CZanPicture::Decode. Most tests
 * start from a valid fixture, locate its SIZ segment and patch fields at fixed distances from it,
 * so a refusal can be put down to the changed field. Both the boxed JP2 form and the bare
 * codestream go in under kTypeJp2. The sample cap is static state shared by all decodes, so the
 * test that lowers it has to set it again before it ends.
 */
#include "graphics/picture/ZanJp2Decoder.h"

#include <gtest/gtest.h>

#include <utility>

#include "graphics/CorruptInput.h"
#include "support/ImageFixtures.h"

namespace {

// Offset of the codestream's SIZ marker segment (after its start-of-codestream marker).
size_t FindSiz(const std::vector<uint8_t>& bytes) {
  // Matching the start-of-codestream marker together with SIZ finds the codestream behind any JP2
  // boxes. Adding 3 to i, instead of subtracting from size(), keeps short input from wrapping the
  // unsigned bound.
  for (size_t i = 0; i + 3 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0x4F && bytes[i + 2] == 0xFF && bytes[i + 3] == 0x51) {
      // Skips the two bytes of the start marker, so field offsets count from the SIZ marker
      // itself.
      return i + 2;
    }
  }
  ADD_FAILURE() << "no SIZ marker";
  return 0;
}

TEST(Jp2Decoder, EveryTruncationIsRefused) {
  ExpectEveryTruncationRefused(MakeJpeg2000Fixture(3, false, 8, 8).bytes, CZanPicture::kTypeJp2);
  ExpectEveryTruncationRefused(MakeJpeg2000Fixture(4, true, 8, 8).bytes, CZanPicture::kTypeJp2);
}

TEST(Jp2Decoder, BadHeaderFieldsAreRefused) {
  for (const bool jp2 : {false, true}) {
    const std::vector<uint8_t> bytes = MakeJpeg2000Fixture(3, jp2, 8, 8).bytes;
    const size_t siz = FindSiz(bytes);
    // Offsets include the marker's own two bytes, which puts the segment length at +2 and the
    // width at +6. The precision byte stores one less than the bit depth, so 39 means 40 bits. An
    // origin of 9 lies past the 8-pixel width.
    const Patch cases[] = {
        {"no signature", 0, {0x12, 0x34, 0x56, 0x78}},
        {"width 0", siz + 6, BigEndian32(0)},
        {"origin past the end", siz + 14, BigEndian32(9)},
        {"tile width 0", siz + 22, BigEndian32(0)},
        {"no components", siz + 38, BigEndian16(0)},
        {"five components", siz + 38, BigEndian16(5)},
        {"precision 40", siz + 40, {39}},
        {"subsampling 0", siz + 41, {0}},
        {"segment length too short", siz + 2, BigEndian16(10)},
    };
    for (const Patch& c : cases) {
      ExpectRefused(Patched(bytes, c), CZanPicture::kTypeJp2, "CZanJp2Decoder",
                    std::string(jp2 ? "JP2 " : "J2K ") + c.name);
    }
  }
}

TEST(Jp2Decoder, SizesBeyondTheCapAreRefused) {
  const std::vector<uint8_t> bytes = MakeJpeg2000Fixture(1, false, 8, 8).bytes;
  const size_t siz = FindSiz(bytes);
  ExpectSizeRefused(Patched(bytes, {"", siz + 6, BigEndian32(16385)}), CZanPicture::kTypeJp2,
                    "16385x8");
  // One tile over the whole area, so the tile count stays within the format's limit.
  auto big = Patched(bytes, {"", siz + 6, BigEndian32(16384)});
  // Offsets 6 and 10 hold the width and height, 22 and 26 the tile's width and height.
  big = Patched(big, {"", siz + 10, BigEndian32(16385)});
  big = Patched(big, {"", siz + 22, BigEndian32(16384)});
  ExpectSizeRefused(Patched(big, {"", siz + 26, BigEndian32(16385)}), CZanPicture::kTypeJp2,
                    "16384x16385");
}

// Flat pictures compress to a few hundred bytes however large they are; none may be taken
// for damage.
TEST(Jp2Decoder, LargeFlatPicturesOfFewBytesDecode) {
  const struct {
    uint32_t width, height;
  } cases[] = {{2048, 2048}, {2048, 1536}};
  for (const auto& c : cases) {
    const std::vector<uint8_t> bytes = MakeFlatJpeg2000(c.width, c.height, 77);
    SCOPED_TRACE(testing::Message()
                 << c.width << "x" << c.height << ", " << bytes.size() << " bytes");
    // Guards the premise: with a larger file the test would no longer cover big pictures made from
    // very few bytes.
    EXPECT_LT(bytes.size(), 300u);
    CZanPicture picture;
    ASSERT_TRUE(picture.Decode(bytes.data(), bytes.size(), CZanPicture::kTypeJp2));
    ASSERT_EQ(picture.GetWidth(), c.width);
    ASSERT_EQ(picture.GetHeight(), c.height);
    // The first pixel, the last and one in between catch a decode that stopped part of the way.
    for (const auto& [x, y] : {std::pair{0u, 0u}, std::pair{c.width - 1, c.height - 1},
                              std::pair{c.width / 2, c.height / 3}}) {
      const ZanRgbQuad px = picture.GetPixelColor(static_cast<int32_t>(x), static_cast<int32_t>(y));
      EXPECT_EQ(px.rgbRed, 77);
      EXPECT_EQ(px.rgbBlue, 77);
    }
  }
}

// A caller may hold the decoder to fewer samples than the picture cap allows.
TEST(Jp2Decoder, ALoweredSampleCapRefusesLargerPictures) {
  const std::vector<uint8_t> bytes = MakeJpeg2000Fixture(3, true, 8, 8).bytes;
  // 8 x 8 pixels with 3 components are 192 samples, so a cap of 191 is one too few and 192 just
  // enough.
  CZanJp2Decoder::SetMaxSamples(8 * 8 * 3 - 1);
  LogCapture log;
  CZanPicture picture;
  const bool refused = !picture.Decode(bytes.data(), bytes.size(), CZanPicture::kTypeJp2);
  CZanJp2Decoder::SetMaxSamples(8 * 8 * 3);
  const bool decodedAtTheCap = picture.Decode(bytes.data(), bytes.size(), CZanPicture::kTypeJp2);
  // Both results are stored and checked only after this call, so the cap is back up before any
  // expectation runs.
  CZanJp2Decoder::SetMaxSamples(CZanPicture::kMaxPixels);
  EXPECT_TRUE(refused);
  EXPECT_NE(log.Text().find("too many samples"), std::string::npos) << log.Text();
  EXPECT_TRUE(decodedAtTheCap);
}

// A small codestream whose tile grid has more tiles than it has room for tile-part headers:
// refused before OpenJPEG builds its tables for them.
TEST(Jp2Decoder, TileGridsTheDataCannotHoldAreRefused) {
  const std::vector<uint8_t> bytes = MakeJpeg2000Fixture(1, true, 8, 8).bytes;
  const size_t siz = FindSiz(bytes);
  auto tall = Patched(bytes, {"", siz + 10, BigEndian32(16000)});
  // A height of 16000 in tiles 16 high gives 1000 rows of tiles, one tile across, which is the
  // count the log must name.
  tall = Patched(tall, {"", siz + 26, BigEndian32(16)});
  LogCapture log;
  CZanPicture picture;
  EXPECT_FALSE(picture.Decode(tall.data(), tall.size(), CZanPicture::kTypeJp2));
  EXPECT_NE(log.Text().find("too short for 1000 tiles"), std::string::npos) << log.Text();
}

}  // namespace
