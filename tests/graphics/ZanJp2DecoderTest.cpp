/*
 * Feeds damaged JPEG 2000 images to the JP2 decoder and expects each one to be refused. The tests
 * start from a valid 8x8 fixture, find its SIZ segment and overwrite one header field or more at a
 * fixed distance from it, so that the patched field is the only cause of the refusal.
 */
#include <gtest/gtest.h>

#include "CorruptInput.h"
#include "support/ImageFixtures.h"

namespace {

// Offset of the codestream's SIZ marker segment (after its start-of-codestream marker).
size_t FindSiz(const std::vector<uint8_t>& bytes) {
  // Adding 3 to i, rather than taking 3 from size(), keeps the unsigned arithmetic from wrapping
  // on inputs shorter than three bytes.
  for (size_t i = 0; i + 3 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0x4F && bytes[i + 2] == 0xFF && bytes[i + 3] == 0x51) {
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
    // Offsets count from the FF 51 marker. The precision byte holds the depth minus one, so 39
    // means 40 bits, and an origin of 9 lies past the 8-pixel width.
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
  // The width stays at 16384, so the height is the only side at 16385.
  big = Patched(big, {"", siz + 10, BigEndian32(16385)});
  big = Patched(big, {"", siz + 22, BigEndian32(16384)});
  ExpectSizeRefused(Patched(big, {"", siz + 26, BigEndian32(16385)}), CZanPicture::kTypeJp2,
                    "16384x16385");
}

}  // namespace
