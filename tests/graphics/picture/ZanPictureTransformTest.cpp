/*
 * Checks the lossless turns, deep copies and single alpha access on a 3x2 picture of six distinct
 * colours. Pixel lists run from the top row down, while pixel coordinates count y from the bottom,
 * so D, the fourth in the list, is pixel (0, 0).
 */
#include <gtest/gtest.h>

#include "graphics/picture/PictureRows.h"
#include "support/LogCapture.h"

namespace {

// Distinct colours and alphas: A B C over D E F.
constexpr uint32_t A = 0x10a00001, B = 0x20b00002, C = 0x30c00003, D = 0x40d00004,
                   E = 0x50e00005, F = 0x60f00006;

CZanPicture Letters() { return PictureOf(3, 2, {A, B, C, D, E, F}, true); }

TEST(PictureTurnTest, QuarterAndHalfTurnsMoveColourAndAlpha) {
  CZanPicture right = Letters(), left = Letters(), half = Letters();
  ASSERT_TRUE(right.RotateRight());
  ASSERT_TRUE(left.RotateLeft());
  ASSERT_TRUE(half.Rotate180());
  EXPECT_EQ(right.GetWidth(), 2u);
  EXPECT_EQ(right.GetHeight(), 3u);
  // The left column read upwards, D then A, becomes the top row.
  EXPECT_EQ(ArgbOf(right), (std::vector<uint32_t>{D, A, E, B, F, C}));
  EXPECT_EQ(ArgbOf(left), (std::vector<uint32_t>{C, F, B, E, A, D}));
  EXPECT_EQ(ArgbOf(half), (std::vector<uint32_t>{F, E, D, C, B, A}));
  EXPECT_EQ(half.GetType(), CZanPicture::kTypePng);
}

TEST(PictureTurnTest, FourQuarterTurnsComeBack) {
  // Without a plane the letters lose their alphas and read as opaque, so the result is compared
  // with a picture built the same way.
  CZanPicture p = PictureOf(3, 2, {A, B, C, D, E, F}, false);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(p.RotateLeft());
  }
  EXPECT_FALSE(p.AlphaIsValid());
  EXPECT_EQ(ArgbOf(p), ArgbOf(PictureOf(3, 2, {A, B, C, D, E, F}, false)));
}

TEST(PictureTurnTest, AnEmptyPictureDoesNotTurn) {
  CZanPicture empty;
  EXPECT_FALSE(empty.RotateRight());
  EXPECT_FALSE(empty.Rotate180());
}

TEST(PictureCopyTest, CopyIsDeepAndKeepsAlpha) {
  const CZanPicture original = Letters();
  // The target starts smaller and without alpha, so Copy has to replace its size and add a plane.
  CZanPicture copy = PictureOf(1, 1, {0}, false);
  ASSERT_TRUE(copy.Copy(original));
  EXPECT_EQ(ArgbOf(copy), ArgbOf(original));
  EXPECT_EQ(copy.GetType(), original.GetType());
  copy.SetPixelColor(0, 0, ZanRgbQuad{1, 2, 3, 4}, true);
  EXPECT_EQ(ArgbOf(original)[3], D);
  // Copying onto itself must not free the pixels before they are read.
  ASSERT_TRUE(copy.Copy(copy));
  EXPECT_EQ(ArgbOf(copy)[3], 0x04030201u);
  CZanPicture none;
  // Copying an empty picture counts as success and empties the target.
  ASSERT_TRUE(copy.Copy(none));
  EXPECT_FALSE(copy.IsValid());
}

TEST(PictureAlphaTest, GetAndSetOneAlpha) {
  CZanPicture p = Letters();
  EXPECT_EQ(p.AlphaGet(0, 1), 0x10);
  EXPECT_EQ(p.AlphaGet(3, 0), 0);
  p.AlphaSet(2, 0, 0x99);
  p.AlphaSet(-1, 0, 0x99);
  EXPECT_EQ(p.AlphaGet(2, 0), 0x99);
  CZanPicture opaque = PictureOf(2, 1, {A, B}, false);
  // Setting alpha does not create a plane, so the call has no effect.
  opaque.AlphaSet(0, 0, 1);
  EXPECT_EQ(opaque.AlphaGet(0, 0), 255);
  EXPECT_FALSE(opaque.AlphaIsValid());
}

}  // namespace
