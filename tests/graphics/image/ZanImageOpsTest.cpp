/*
 * Runs the pixel operations on small images and compares every result with hand-worked values.
 * Each table row holds a function that builds its images with the given row padding, performs one
 * operation and returns success followed by the destination's pixels, so a refusal also proves
 * what was left untouched. The last two tests cover what the table does not: single-pixel access
 * under a lock, and images that are null or of the wrong depth.
 */
#include "graphics/image/ZanImageOps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/image/TestImages.h"

namespace {

using Pixels = std::vector<uint32_t>;


// The operation's answer, then the destination's pixels.
Pixels Result(bool ok, TestArgb& dst) {
  // The braces make one element holding 1 or 0; parentheses would use the flag as the vector's
  // length.
  Pixels out{ok};
  const Pixels p = dst.Pixels();
  out.insert(out.end(), p.begin(), p.end());
  return out;
}

const PixelCase kCases[] = {
    {"CompositeHalfOverHalf",
     [](int32_t pad) {
       // Three source alphas in one row: half gives red 191 and blue 64 with alpha still 0x80,
       // zero leaves the destination alone, and full replaces it.
       TestArgb src(3, 1, pad, {0x80ff0000, 0x00123456, 0xff00ff00});
       TestArgb dst(3, 1, pad, {0x800000ff, 0x80808080, 0x80808080});
       return Result(ZanImageCompositeOver(&dst, &src), dst);
     },
     {1, 0x80bf0040, 0x80808080, 0xff00ff00}},
    {"CompositeOntoTransparent",
     [](int32_t pad) {
       // The destination's white must not leak in where its alpha is 0, so the source arrives
       // unchanged, alpha included.
       TestArgb src(2, 1, pad, {0x40102030, 0x01020304});
       TestArgb dst(2, 1, pad, {0x00ffffff, 0x00ffffff});
       return Result(ZanImageCompositeOver(&dst, &src), dst);
     },
     {1, 0x40102030, 0x01020304}},
    {"CompositeNeedsEqualSizes",
     [](int32_t pad) {
       // Both images have six pixels, so comparing counts would not be enough to refuse them.
       TestArgb src(2, 3, pad), dst(3, 2, pad, Pixels(6, 7));
       return Result(ZanImageCompositeOver(&dst, &src), dst);
     },
     {0, 7, 7, 7, 7, 7, 7}},
    {"CopyWhole",
     [](int32_t pad) {
       TestArgb src(2, 2, pad, {1, 2, 3, 4});
       TestArgb dst(2, 2, pad);
       return Result(ZanImageCopy(&dst, &src), dst);
     },
     {1, 1, 2, 3, 4}},
    {"CopyKeyedSkipsTheKeyColourWhateverItsAlpha",
     [](int32_t pad) {
       // Only the low 24 bits are compared with the key; the third pixel is one step of blue away
       // and is copied with its zero alpha.
       TestArgb src(3, 1, pad, {0xffff00ff, 0x00ff00ff, 0x00ff00fe});
       TestArgb dst(3, 1, pad, {5, 5, 5});
       return Result(ZanImageCopyKeyed(&dst, &src, 0x00ff00ff, nullptr, nullptr), dst);
     },
     {1, 5, 5, 0x00ff00fe}},
    {"CopyKeyedBetweenRectangles",
     [](int32_t pad) {
       TestArgb src(3, 2, pad, {1, 2, 3, 4, 5, 6});
       TestArgb dst(4, 3, pad);
       // Rectangles are left, top, right, bottom with the last column and row included: columns 1
       // to 2 and rows 0 to 1 hold 2, 3, 5, 6.
       const ZanRect from{1, 0, 2, 1}, to{2, 1, 3, 2};
       return Result(ZanImageCopyKeyed(&dst, &src, 0xff000000, &from, &to), dst);
     },
     {1, 0, 0, 0, 0, 0, 0, 2, 3, 0, 0, 5, 6}},
    {"CopyKeyedTrimsAtTheDestinationEdge",
     [](int32_t pad) {
       TestArgb src(3, 2, pad, {1, 2, 3, 4, 5, 6});
       TestArgb dst(2, 2, pad);
       // Three columns from -1 and two rows from 1 meet a 2 x 2 destination, so column -1 and row
       // 2 drop out and only the source's 2 and 3 remain.
       const ZanRect to{-1, 1, 1, 2};
       return Result(ZanImageCopyKeyed(&dst, &src, 0xff000000, nullptr, &to), dst);
     },
     {1, 0, 0, 2, 3}},
    {"SourceRectangleOutsideTheSourceIsRefused",
     [](int32_t pad) {
       TestArgb src(3, 2, pad, {1, 2, 3, 4, 5, 6});
       TestArgb dst(4, 3, pad);
       // Column 3 is past the source's last column, 2.
       const ZanRect from{2, 0, 3, 1};
       return Result(ZanImageCopyKeyed(&dst, &src, 0, &from, nullptr), dst);
     },
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"RectanglesOfDifferentSizesFail",
     [](int32_t pad) {
       TestArgb src(3, 2, pad, {1, 2, 3, 4, 5, 6});
       TestArgb dst(2, 2, pad);
       // Null rectangles stand for the whole images, here 3 x 2 against 2 x 2.
       return Result(ZanImageAlphaMax(&dst, &src, nullptr, nullptr), dst);
     },
     {0, 0, 0, 0, 0}},
    {"AlphaMaxKeepsColour",
     [](int32_t pad) {
       TestArgb src(2, 1, pad, {0x90ffffff, 0x10ffffff});
       TestArgb dst(2, 1, pad, {0x20123456, 0x20123456});
       return Result(ZanImageAlphaMax(&dst, &src, nullptr, nullptr), dst);
     },
     {1, 0x90123456, 0x20123456}},
    {"AlphaBlendKeepsAlpha",
     [](int32_t pad) {
       TestArgb src(1, 1, pad, {0x80ff0000});
       TestArgb dst(1, 1, pad, {0x330000ff});
       return Result(ZanImageAlphaBlend(&dst, &src, nullptr, nullptr), dst);
     },
     // red 255 * 128 / 255 = 128, blue 255 * 127 / 255 = 127.
     {1, 0x3380007f}},
    {"AlphaFromColourNearRed",
     [](int32_t pad) {
       // The alpha is the mean of the three channel scores: 638 / 3 = 212 = 0xd4 and 510 / 3 = 170
       // = 0xaa. It replaces the source's own alpha, as the green pixel shows.
       TestArgb src(3, 1, pad, {0x00800000, 0x00000000, 0xff00ff00});
       TestArgb dst(3, 1, pad);
       return Result(ZanImageAlphaFromColor(0xff0000, &dst, &src, 255, nullptr, nullptr), dst);
     },
     // 128 and two 255s (not black); black 0; green: 0 + 255 + 255.
     {1, 0xd4800000, 0x00000000, 0xaa00ff00}},
    {"AlphaFromWhiteIsTheMean",
     [](int32_t pad) {
       // With no source the destination is read and written in place: (48 + 96 + 144) / 3 = 96 =
       // 0x60.
       TestArgb dst(1, 1, pad, {0x00306090});
       return Result(ZanImageAlphaFromColor(0xffffff, &dst, nullptr, 255, nullptr, nullptr), dst);
     },
     {1, 0x60306090}},
    {"AlphaFromColourScaledByOpacity",
     [](int32_t pad) {
       // An opacity above 255 must stop at alpha 0xff and not spill over.
       TestArgb dst(1, 1, pad, {0x00ffffff});
       return Result(ZanImageAlphaFromColor(0x808080, &dst, nullptr, 1000, nullptr, nullptr), dst);
     },
     {1, 0xffffffff}},
    {"AlphaFromColourHalfOpacity",
     [](int32_t pad) {
       TestArgb dst(1, 1, pad, {0x00ffffff});
       return Result(ZanImageAlphaFromColor(0xffffff, &dst, nullptr, 128, nullptr, nullptr), dst);
     },
     {1, 0x80ffffff}},
};

using ImageOpTest = PixelCaseTest;

INSTANTIATE_TEST_SUITE_P(Ops, ImageOpTest, CasesWithPads(kCases), CaseAndPadName<PixelCase>);

TEST_P(ImageOpTest, GivesTheExpectedPixels) { Check(); }

TEST(ImageOpsTest, PixelAccessNeedsALockAndStaysInside) {
  TestArgb image(3, 2, 2);
  // Without a lock the write is dropped, so the pixel still reads 0.
  ZanImageSetPixel(&image, 1, 1, 0x11);
  EXPECT_EQ(image.At(1, 1), 0u);
  ASSERT_TRUE(image.Lock());
  ZanImageSetPixel(&image, 1, 1, 0x22);
  // One past the last column falls into the row's padding, so the bound has to be the width and
  // not the pitch.
  ZanImageSetPixel(&image, 3, 0, 0x33);
  ZanImageSetPixel(&image, -1, 0, 0x33);
  ZanImageSetPixel(&image, 0, 2, 0x33);
  EXPECT_EQ(image.At(1, 1), 0x22u);
  EXPECT_EQ(ZanImageGetPixel(&image, 1, 1), 0x22u);
  EXPECT_EQ(ZanImageGetPixel(&image, 3, 1), 0u);
  image.Unlock();
  // The pixel still holds 0x22, but reading it without a lock gives 0.
  EXPECT_EQ(ZanImageGetPixel(&image, 1, 1), 0u);
}

// Each call gets either a null image or an 8-bit mask where a 32-bit picture is needed.
TEST(ImageOpsTest, MasksAndMissingImagesAreRefused) {
  TestArgb argb(2, 2, 0);
  TestGray gray(2, 2, 0);
  EXPECT_FALSE(ZanImageCopy(&argb, &gray));
  EXPECT_FALSE(ZanImageCopy(&argb, nullptr));
  EXPECT_FALSE(ZanImageCompositeOver(nullptr, &argb));
  EXPECT_FALSE(ZanImageCompositeRotated(&gray, &argb, 0, 0, 0));
}

}  // namespace
