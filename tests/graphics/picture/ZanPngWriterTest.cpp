/*
 * Writes pictures and raw ARGB buffers as PNG, decodes the bytes again and expects the same
 * pixels, then checks that bad input and bad paths are refused. Reading back through the decoder
 * means a fault on either side can fail these tests.
 */
#include "graphics/picture/ZanPngWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "graphics/picture/ZanPicture.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"

namespace {

TEST(PngWriter, PicturesWithAndWithoutAlphaReadBackExactly) {
  for (const PngKind kind : {PngKind::Rgba, PngKind::Rgb}) {
    const ImageFixture f = MakePngFixture(kind, 11, 6);
    CZanPicture picture;
    ASSERT_TRUE(picture.Decode(f.bytes.data(), f.bytes.size(), CZanPicture::kTypePng));
    std::vector<uint8_t> again;
    // Interlacing changes only the order in which pixels are stored, so the picture read back must
    // still be identical.
    ASSERT_TRUE(CZanPngWriter::WritePicture(picture, again, {.interlaced = true}));
    CZanPicture copy;
    ASSERT_TRUE(copy.Decode(again.data(), again.size(), CZanPicture::kTypePng));
    EXPECT_EQ(copy.AlphaIsValid(), f.hasAlpha);
    EXPECT_EQ(MaxPictureDifference(copy, f.expected, f.hasAlpha), 0);
  }
}

// A padded pitch, as locked textures have, must not leak the padding into the image.
TEST(PngWriter, ArgbBuffersHonourThePitch) {
  const uint32_t width = 3, height = 2;
  const size_t pitch = 5 * 4;
  // Each row has room for 5 pixels but uses 3, so the pitch is 20 bytes. The last two keep the
  // filler value, which would appear in the result if rows were read without the pitch.
  std::vector<uint32_t> pixels(5 * height, 0xDEADBEEF);
  const uint32_t argb[2][3] = {{0x80102030, 0xFF405060, 0x00708090},
                               {0x01A0B0C0, 0x02D0E0F0, 0x03112233}};
  for (uint32_t y = 0; y < height; ++y) {
    std::copy_n(argb[y], width, &pixels[y * 5]);
  }
  std::vector<uint8_t> png;
  ASSERT_TRUE(CZanPngWriter::WriteArgb(pixels.data(), width, height, pitch, true, png));
  CZanPicture picture;
  ASSERT_TRUE(picture.Decode(png.data(), png.size(), CZanPicture::kTypePng));
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      // The buffer starts with the top row while picture rows count from the bottom, so buffer row
      // 0 is picture row 1.
      const ZanRgbQuad c = picture.GetPixelColor(int(x), int(height - 1 - y));
      const uint32_t got = uint32_t{c.rgbReserved} << 24 | uint32_t{c.rgbRed} << 16 |
                           uint32_t{c.rgbGreen} << 8 | c.rgbBlue;
      EXPECT_EQ(got, argb[y][x]) << x << "," << y;
    }
  }
  // The vector still holds the first PNG. It must be replaced, not appended to, or the decoder
  // would find the earlier image with its alpha.
  ASSERT_TRUE(CZanPngWriter::WriteArgb(pixels.data(), width, height, pitch, false, png));
  ASSERT_TRUE(picture.Decode(png.data(), png.size(), CZanPicture::kTypePng));
  EXPECT_FALSE(picture.AlphaIsValid());
}

TEST(PngWriter, InvalidInputIsRefused) {
  LogCapture log;
  // Starting with content shows that a failed write empties the output.
  std::vector<uint8_t> out = {1, 2, 3};
  CZanPicture empty;
  EXPECT_FALSE(CZanPngWriter::WritePicture(empty, out));
  EXPECT_TRUE(out.empty());
  const uint32_t pixel = 0;
  EXPECT_FALSE(CZanPngWriter::WriteArgb(nullptr, 1, 1, 4, false, out));
  EXPECT_FALSE(CZanPngWriter::WriteArgb(&pixel, 0, 1, 4, false, out));
  EXPECT_FALSE(CZanPngWriter::WriteArgb(&pixel, 1, 0, 4, false, out));
  // Two pixels need 8 bytes, but the pitch is only 4.
  EXPECT_FALSE(CZanPngWriter::WriteArgb(&pixel, 2, 1, 4, false, out));  // pitch below the width
  EXPECT_NE(log.Text().find("CZanPngWriter::WriteArgb failed"), std::string::npos);
}

TEST(PngWriter, SaveFileWritesTheBytesOrSaysWhyNot) {
  const std::string path = ::testing::TempDir() + "png_writer_save.png";
  const std::vector<uint8_t> bytes = MakePngFixture(PngKind::Rgb, 2, 2).bytes;
  ASSERT_TRUE(CZanPngWriter::SaveFile(path.c_str(), bytes));
  std::ifstream in(path, std::ios::binary);
  // The file is compared byte for byte, which is why it is opened in binary mode.
  EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), bytes);
  std::remove(path.c_str());
  LogCapture log;
  // A missing folder makes the open fail, and a null path must be refused without being used.
  EXPECT_FALSE(CZanPngWriter::SaveFile("/nonexistent-folder/x.png", bytes));
  EXPECT_FALSE(CZanPngWriter::SaveFile(nullptr, bytes));
  EXPECT_NE(log.Text().find("cannot be opened"), std::string::npos);
}

}  // namespace
