/*
 * Exercises the basic picture: creation and its size cap, single pixels, the separate alpha plane,
 * flips, and storing rows of four-byte pixels. Colour is kept as 24-bit rows and alpha in an
 * optional plane, so the tests look at both whenever pixels move. Row 0 is the bottom row. Where a
 * picture has no plane, its pixels read as alpha 255, and writes of alpha are dropped.
 */
#include "graphics/picture/ZanPicture.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/LogCapture.h"

namespace {

ZanRgbQuad Quad(uint8_t b, uint8_t g, uint8_t r, uint8_t a) { return ZanRgbQuad{b, g, r, a}; }

bool Same(ZanRgbQuad x, ZanRgbQuad y) {
  return x.rgbBlue == y.rgbBlue && x.rgbGreen == y.rgbGreen && x.rgbRed == y.rgbRed &&
         x.rgbReserved == y.rgbReserved;
}

// A 3x2 picture whose pixel (x, y) is blue x, green y, red 7, alpha 10x + y.
CZanPicture Numbered() {
  // EXPECT is used because ASSERT returns without a value, which does not compile in a function
  // that returns a picture. The plane has to exist before the loop, or the alphas would be lost.
  CZanPicture picture;
  EXPECT_TRUE(picture.Create(3, 2, 24, 9));
  EXPECT_TRUE(picture.AlphaCreate());
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      picture.SetPixelColor(x, y, Quad(uint8_t(x), uint8_t(y), 7, uint8_t(10 * x + y)), true);
    }
  }
  return picture;
}

TEST(Picture, CreateMakesABlackPictureWithoutAlpha) {
  CZanPicture picture;
  ASSERT_TRUE(picture.Create(5, 4, 24, 9));
  EXPECT_TRUE(picture.IsValid());
  EXPECT_EQ(picture.GetWidth(), 5u);
  EXPECT_EQ(picture.GetHeight(), 4u);
  EXPECT_EQ(picture.GetBpp(), 24u);
  EXPECT_EQ(picture.GetType(), 9u);
  // 5 pixels of 3 bytes, with no padding to a multiple of four.
  EXPECT_EQ(picture.GetRowBytes(), 15u);
  EXPECT_FALSE(picture.AlphaIsValid());
  EXPECT_TRUE(Same(picture.GetPixelColor(4, 3), Quad(0, 0, 0, 255)));
  // Passing false leaves alpha out, so it reads 0 instead of the 255 of an opaque pixel.
  EXPECT_TRUE(Same(picture.GetPixelColor(4, 3, false), Quad(0, 0, 0, 0)));
}

TEST(Picture, CreateRefusesOtherDepthsAndSizesBeyondTheCap) {
  const struct {
    uint32_t width, height, bpp;
    const char* log;
  } cases[] = {
      {4, 4, 8, "is not 24"},
      {4, 4, 32, "is not 24"},
      {0, 4, 24, "refused a picture of 0x4"},
      {4, 0, 24, "refused a picture of 4x0"},
      {16385, 1, 24, "refused a picture of 16385x1"},
      {1, 16385, 24, "refused a picture of 1x16385"},
      {0xffffffffu, 0xffffffffu, 24, "refused a picture of 4294967295x4294967295"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    CZanPicture picture;
    // Starting from a valid picture shows that a refused Create also discards what was there
    // before.
    ASSERT_TRUE(picture.Create(2, 2, 24, 0));
    EXPECT_FALSE(picture.Create(c.width, c.height, c.bpp, 0)) << c.log;
    EXPECT_FALSE(picture.IsValid());
    EXPECT_NE(log.Text().find(c.log), std::string::npos) << log.Text();
  }
}

// The cap applies to each side: 16385x1 is refused although it has few pixels. For 2^32 by 2^32
// even a 64-bit product would wrap to 0, so a test of the pixel count alone would not be enough.
TEST(Picture, SizeCapAllowsTheLargestSquareAndCountsIn64Bits) {
  EXPECT_TRUE(CZanPicture::IsSizeAllowed(16384, 16384, "test"));
  EXPECT_TRUE(CZanPicture::IsSizeAllowed(16384, 1, "test"));
  LogCapture log;
  EXPECT_FALSE(CZanPicture::IsSizeAllowed(uint64_t{1} << 32, uint64_t{1} << 32, "test"));
  EXPECT_FALSE(CZanPicture::IsSizeAllowed(16385, 16384, "test"));
}

// The four positions lie one step beyond each edge. Outside reads give alpha 0 too, unlike pixels
// inside a picture without a plane.
TEST(Picture, PixelsOutsideArePassedOverAndReadAsZero) {
  CZanPicture picture = Numbered();
  for (const auto& [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
    picture.SetPixelColor(x, y, Quad(1, 2, 3, 4), true);
    EXPECT_TRUE(Same(picture.GetPixelColor(x, y), Quad(0, 0, 0, 0)));
  }
  EXPECT_TRUE(Same(picture.GetPixelColor(2, 1), Quad(2, 1, 7, 21)));
  EXPECT_EQ(picture.GetRow(2), nullptr);
  EXPECT_EQ(picture.GetAlphaRow(2), nullptr);
}

TEST(Picture, SettingAColourLeavesAlphaUnlessAsked) {
  CZanPicture picture = Numbered();
  // Without the flag the alpha stays at 10 * 1 + 1 = 11.
  picture.SetPixelColor(1, 1, Quad(9, 9, 9, 99));
  EXPECT_TRUE(Same(picture.GetPixelColor(1, 1), Quad(9, 9, 9, 11)));
  picture.SetPixelColor(1, 1, Quad(9, 9, 9, 99), true);
  EXPECT_EQ(picture.GetPixelColor(1, 1).rgbReserved, 99);
}

TEST(Picture, AlphaPlaneIsCreatedOpaqueAndCanBeRemoved) {
  CZanPicture picture;
  // There is no picture yet, so there is no size to make a plane for.
  EXPECT_FALSE(picture.AlphaCreate());
  ASSERT_TRUE(picture.Create(2, 2, 24, 0));
  ASSERT_TRUE(picture.AlphaCreate());
  EXPECT_EQ(picture.GetAlphaRow(1)[1], 255);
  // The value 5 would turn back into 255 if the second AlphaCreate made a fresh plane.
  picture.GetAlphaRow(0)[0] = 5;
  EXPECT_TRUE(picture.AlphaCreate());  // an existing plane is kept
  EXPECT_EQ(picture.GetAlphaRow(0)[0], 5);
  picture.AlphaDelete();
  EXPECT_FALSE(picture.AlphaIsValid());
  EXPECT_EQ(picture.GetPixelColor(0, 0).rgbReserved, 255);
}

// The mirror works on the flipped picture, so (0, 0) ends up with the original (2, 1), alpha 21,
// and (1, 1) with the original (1, 0), alpha 10.
TEST(Picture, FlipAndMirrorMoveColourAndAlphaTogether) {
  CZanPicture picture = Numbered();
  picture.Flip();
  EXPECT_TRUE(Same(picture.GetPixelColor(0, 0), Quad(0, 1, 7, 1)));
  EXPECT_TRUE(Same(picture.GetPixelColor(2, 1), Quad(2, 0, 7, 20)));
  picture.Mirror();
  EXPECT_TRUE(Same(picture.GetPixelColor(0, 0), Quad(2, 1, 7, 21)));
  EXPECT_TRUE(Same(picture.GetPixelColor(1, 1), Quad(1, 0, 7, 10)));
}

TEST(Picture, StoreBgraRowWritesAlphaOnlyWithAPlane) {
  CZanPicture picture;
  ASSERT_TRUE(picture.Create(2, 1, 24, 0));
  const uint8_t row[] = {1, 2, 3, 4, 5, 6, 7, 8};
  // With no plane, the fourth byte of each pixel is dropped and the pixel reads as opaque. The
  // same row is stored again once a plane exists.
  picture.StoreBgraRow(0, row);
  EXPECT_TRUE(Same(picture.GetPixelColor(1, 0), Quad(5, 6, 7, 255)));
  ASSERT_TRUE(picture.AlphaCreate());
  picture.StoreBgraRow(0, row);
  EXPECT_TRUE(Same(picture.GetPixelColor(1, 0), Quad(5, 6, 7, 8)));
  picture.StoreBgraRow(1, row);  // past the top: nothing
}

// Every width, down to one pixel, gets every colour and alpha byte, and the row stored first
// (above in memory) is left as it was.
TEST(Picture, StoreBgraRowSplitsEveryPixelAndStaysInsideItsRow) {
  // 17 leaves one pixel over after a group of 16, and the small widths are shorter than such a
  // group, so code working on several pixels at once meets its edge cases.
  for (uint32_t width : {1u, 2u, 3u, 17u}) {
    CZanPicture picture;
    ASSERT_TRUE(picture.Create(width, 2, 24, 0));
    ASSERT_TRUE(picture.AlphaCreateForEveryRow());
    std::vector<uint8_t> above(size_t{width} * 4, 0xEE);
    std::vector<uint8_t> row(size_t{width} * 4);
    for (size_t i = 0; i < row.size(); ++i) {
      // The widest row has 68 bytes, so the values are distinct and none equals the 0xEE of the
      // other row. A swapped or misplaced byte shows up.
      row[i] = static_cast<uint8_t>(i + 1);
    }
    // Row 1 has to be stored first: bytes written past the end of row 0 would then overwrite its
    // 0xEE.
    picture.StoreBgraRow(1, above.data());
    picture.StoreBgraRow(0, row.data());
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = row.data() + size_t{x} * 4;
      EXPECT_TRUE(
          Same(picture.GetPixelColor(static_cast<int32_t>(x), 0), Quad(p[0], p[1], p[2], p[3])))
          << "width " << width << " x " << x;
      EXPECT_TRUE(
          Same(picture.GetPixelColor(static_cast<int32_t>(x), 1), Quad(0xEE, 0xEE, 0xEE, 0xEE)))
          << "width " << width << " x " << x;
    }
  }
}

}  // namespace
