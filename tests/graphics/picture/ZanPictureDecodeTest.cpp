// The decoder matrix: every fixture kind through CZanPicture::Decode, pixels compared exactly
// for lossless formats and within a tolerance for JPEG.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "graphics/picture/ZanPicture.h"
#include "support/ImageFixtures.h"

namespace {

// The fixture is held as a function, so it is built when its test runs and not while tests are
// being registered. The type is both what Decode is told and what GetType must report afterwards.
struct MatrixCase {
  std::string name;
  uint32_t type;
  std::function<ImageFixture()> make;
};

// gtest finds this by argument-dependent lookup and prints the case's name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const MatrixCase& c, std::ostream* os) { *os << c.name; }

// The makers outlive this function, so they capture the sizes by copy; references to w and h would
// dangle.
std::vector<MatrixCase> MatrixCases() {
  const uint32_t w = 13, h = 9;  // odd sizes catch row-padding and stride faults
  using P = CZanPicture;
  // The J2k rows differ from the Jp2 rows in the flag passed to the fixture maker, yet both decode
  // as kTypeJp2. The interlaced PNG is 33 x 17, one past a multiple of 8 each way, so the 8 x 8
  // interlace pattern ends in partial cells on both sides.
  return {
      {"PngRgb", P::kTypePng, [=] { return MakePngFixture(PngKind::Rgb, w, h); }},
      {"PngRgba", P::kTypePng, [=] { return MakePngFixture(PngKind::Rgba, w, h); }},
      {"PngInterlaced", P::kTypePng, [=] { return MakePngFixture(PngKind::Interlaced, 33, 17); }},
      {"PngPaletteTransparent", P::kTypePng,
       [=] { return MakePngFixture(PngKind::PaletteTransparent, w, h); }},
      {"PngGrey16", P::kTypePng, [=] { return MakePngFixture(PngKind::Grey16, w, h); }},
      {"JpegColour", P::kTypeJpg, [=] { return MakeJpegFixture(JpegKind::Colour, 32, 24); }},
      {"JpegGrey", P::kTypeJpg, [=] { return MakeJpegFixture(JpegKind::Grey, w, h); }},
      {"JpegProgressive", P::kTypeJpg,
       [=] { return MakeJpegFixture(JpegKind::Progressive, 40, 30); }},
      {"JpegCmykAdobe", P::kTypeJpg, [=] { return MakeJpegFixture(JpegKind::CmykAdobe, w, h); }},
      {"JpegCmykPlain", P::kTypeJpg, [=] { return MakeJpegFixture(JpegKind::CmykPlain, w, h); }},
      {"Jp2Grey", P::kTypeJp2, [=] { return MakeJpeg2000Fixture(1, true, w, h); }},
      {"Jp2GreyAlpha", P::kTypeJp2, [=] { return MakeJpeg2000Fixture(2, true, w, h); }},
      {"Jp2Rgb", P::kTypeJp2, [=] { return MakeJpeg2000Fixture(3, true, w, h); }},
      {"Jp2Rgba", P::kTypeJp2, [=] { return MakeJpeg2000Fixture(4, true, w, h); }},
      {"J2kRgb", P::kTypeJp2, [=] { return MakeJpeg2000Fixture(3, false, w, h); }},
      {"J2kGrey", P::kTypeJp2, [=] { return MakeJpeg2000Fixture(1, false, w, h); }},
      {"Jp2Sycc444", P::kTypeJp2, [=] { return MakeSyccJpeg2000Fixture(1, 1, w, h); }},
      {"Jp2Sycc420", P::kTypeJp2, [=] { return MakeSyccJpeg2000Fixture(2, 2, w, h); }},
      {"Jp2Sycc422", P::kTypeJp2, [=] { return MakeSyccJpeg2000Fixture(2, 1, w, h); }},
      {"TgaRgb24", P::kTypeTga, [=] { return MakeTgaFixture(TgaKind::Rgb24, false, false, w, h); }},
      {"TgaRgba32TopDown", P::kTypeTga,
       [=] { return MakeTgaFixture(TgaKind::Rgba32, false, true, w, h); }},
      {"TgaRgb16", P::kTypeTga, [=] { return MakeTgaFixture(TgaKind::Rgb16, false, false, w, h); }},
      {"TgaGrey8Rle", P::kTypeTga,
       [=] { return MakeTgaFixture(TgaKind::Grey8, true, false, w, h); }},
      {"TgaMapped8", P::kTypeTga,
       [=] { return MakeTgaFixture(TgaKind::Mapped8, false, true, w, h); }},
      {"TgaRgba32Rle", P::kTypeTga,
       [=] { return MakeTgaFixture(TgaKind::Rgba32, true, true, w, h); }},
      {"TgaRgb24Rle", P::kTypeTga,
       [=] { return MakeTgaFixture(TgaKind::Rgb24, true, false, w, h); }},
      {"TgaGreyAlpha16", P::kTypeTga,
       [=] { return MakeTgaFixture(TgaKind::GreyAlpha16, false, false, w, h); }},
      {"TgaGreyAlpha16RleTopDown", P::kTypeTga,
       [=] { return MakeTgaFixture(TgaKind::GreyAlpha16, true, true, w, h); }},
      {"PcxPalette8", P::kTypePcx, [=] { return MakePcxFixture(PcxKind::Palette8, true, w, h); }},
      {"PcxRgb24", P::kTypePcx, [=] { return MakePcxFixture(PcxKind::Rgb24, true, w, h); }},
      {"PcxRgb24Raw", P::kTypePcx, [=] { return MakePcxFixture(PcxKind::Rgb24, false, w, h); }},
      {"PcxRgba32", P::kTypePcx, [=] { return MakePcxFixture(PcxKind::Rgba32, true, w, h); }},
      {"PcxEga16", P::kTypePcx, [=] { return MakePcxFixture(PcxKind::Ega16, true, 19, h); }},
  };
}

class DecoderMatrix : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(DecoderMatrix, DecodesToTheExpectedPixels) {
  const ImageFixture f = GetParam().make();
  // Stops here if no fixture was built, so that the decoder is not blamed for it.
  ASSERT_FALSE(f.bytes.empty());
  CZanPicture picture;
  ASSERT_TRUE(picture.Decode(f.bytes.data(), f.bytes.size(), GetParam().type));
  EXPECT_EQ(picture.GetType(), GetParam().type);
  // Stays 24 for pictures with transparency too, because alpha is reported separately through
  // AlphaIsValid.
  EXPECT_EQ(picture.GetBpp(), 24u);
  EXPECT_EQ(picture.AlphaIsValid(), f.hasAlpha);
  const int difference = MaxPictureDifference(picture, f.expected, f.hasAlpha);
  // Needed beside the upper bound: a negative result would otherwise pass as being within the
  // tolerance.
  EXPECT_GE(difference, 0);
  EXPECT_LE(difference, f.tolerance);
}

// The names become part of the gtest test names, so each must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(AllFormats, DecoderMatrix, ::testing::ValuesIn(MatrixCases()),
                         [](const auto& info) { return info.param.name; });

// The type given by the caller decides which decoder runs: valid PNG bytes under another type must
// fail, not be recognised and decoded anyway.
TEST(PictureDecode, WrongTypeOrNoBytesFailsAndLeavesThePictureEmpty) {
  const ImageFixture png = MakePngFixture(PngKind::Rgba, 4, 4);
  CZanPicture picture;
  // Fills the picture, alpha included, so the first failure below has something to clear. The
  // later types then check that an already empty picture stays empty.
  ASSERT_TRUE(picture.Decode(png.bytes.data(), png.bytes.size(), CZanPicture::kTypePng));
  for (const uint32_t type :
       {CZanPicture::kTypeJpg, CZanPicture::kTypeJp2, CZanPicture::kTypeUnknown, uint32_t{9}}) {
    EXPECT_FALSE(picture.Decode(png.bytes.data(), png.bytes.size(), type)) << type;
    EXPECT_FALSE(picture.IsValid());
    EXPECT_FALSE(picture.AlphaIsValid());
    EXPECT_EQ(picture.GetBpp(), 0u);
  }
  // A null pointer with a length and a valid pointer with no length are separate cases, and each
  // must fail.
  EXPECT_FALSE(picture.Decode(nullptr, 10, CZanPicture::kTypePng));
  EXPECT_FALSE(picture.Decode(png.bytes.data(), 0, CZanPicture::kTypePng));
}

}  // namespace
