/*
 * Checks how the two heap images, 32-bit colour and 8-bit mask, take on a size, clear their
 * pixels, lock and name themselves. A table of good and bad sizes runs through construction and,
 * for the colour image, through Resize, with ExpectSize stating what an image of each kind must
 * report. Single tests then cover the points where the two classes differ.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/image/ZanImageGray8Generic.h"
#include "graphics/image/ZanImageRGBA32Generic.h"
#include "foundation/string/ZanString.h"
#include "graphics/picture/ZanPicture.h"
#include "support/LogCapture.h"

namespace {

struct SizeCase {
  const char* name;
  int32_t width, height;
  bool valid;
};

class GenericSizeTest : public ::testing::TestWithParam<SizeCase> {};

// 16384 is the longest side accepted, as the logged refusal of 16385 further down confirms.
const SizeCase kSizes[] = {
    {"Ordinary", 4, 3, true},       {"ZeroWidth", 0, 10, false},
    {"NegativeHeight", 5, -1, false}, {"PastTheCap", 20000, 2, false},
    {"WholeCapSide", 16384, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Sizes, GenericSizeTest, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

template <class Image>
void ExpectSize(Image& image, const SizeCase& c) {
  EXPECT_EQ(image.IsValid(), c.valid);
  // A refused size must read as 0 by 0 with no bits. A valid one has no row padding, so 4 x 3
  // gives a pitch of 4 and a count of 12 for both classes.
  const int32_t w = c.valid ? c.width : 0, h = c.valid ? c.height : 0;
  EXPECT_EQ(image.GetWidth(), w);
  EXPECT_EQ(image.GetHeight(), h);
  EXPECT_EQ(image.GetPitch(), w);
  EXPECT_EQ(image.GetPixelCount(), w * h);
  EXPECT_EQ(image.GetBits() != nullptr, c.valid);
}

TEST_P(GenericSizeTest, ConstructedSizes) {
  const SizeCase& c = GetParam();
  LogCapture log;
  CZanImageRGBA32Generic argb(c.width, c.height);
  CZanImageGray8Generic gray(c.width, c.height);
  ExpectSize(argb, c);
  ExpectSize(gray, c);
}

TEST_P(GenericSizeTest, ResizedFromAnotherSize) {
  const SizeCase& c = GetParam();
  LogCapture log;
  CZanImageRGBA32Generic argb(2, 2);
  // The image starts valid at 2 x 2, so a refused size must empty it and not leave the old pixels.
  // The mask is absent here because it keeps its picture when a side is not positive.
  argb.Resize(c.width, c.height);
  ExpectSize(argb, c);
}

TEST(GenericImageTest, FreshPixelsAreZero) {
  CZanImageGray8Generic gray(4, 3);
  const uint8_t* bytes = gray.GetBytes();
  EXPECT_TRUE(std::all_of(bytes, bytes + 12, [](uint8_t b) { return b == 0; }));
  CZanImageRGBA32Generic argb(3, 2);
  const auto* pixels = static_cast<uint32_t*>(argb.GetBits());
  EXPECT_TRUE(std::all_of(pixels, pixels + 6, [](uint32_t p) { return p == 0; }));
}

TEST(GenericImageTest, ResizeKeepsPixelsOnlyAtTheSameSize) {
  CZanImageRGBA32Generic argb(3, 2);
  static_cast<uint32_t*>(argb.GetBits())[4] = 0x12345678;
  ASSERT_TRUE(argb.Resize(3, 2));
  EXPECT_EQ(static_cast<uint32_t*>(argb.GetBits())[4], 0x12345678u);
  // 2 x 3 has as many pixels as 3 x 2, so index 4 is still in range, and its zero shows that the
  // pixels are cleared even when the count is unchanged.
  ASSERT_TRUE(argb.Resize(2, 3));
  EXPECT_EQ(static_cast<uint32_t*>(argb.GetBits())[4], 0u);

  CZanImageGray8Generic gray(3, 2);
  gray.GetBytes()[5] = 9;
  EXPECT_TRUE(gray.Resize(3, 2));
  EXPECT_EQ(gray.GetBytes()[5], 9);
  // A size that is not positive leaves the mask as it was.
  EXPECT_FALSE(gray.Resize(0, 2));
  EXPECT_EQ(gray.GetWidth(), 3);
  EXPECT_EQ(gray.GetBytes()[5], 9);
}

TEST(GenericImageTest, LockSetsTheLockedBits) {
  CZanImageRGBA32Generic argb(2, 2);
  EXPECT_EQ(argb.m_pLockedBits, nullptr);
  EXPECT_TRUE(argb.Lock());
  EXPECT_EQ(argb.m_pLockedBits, argb.GetBits());
  argb.Unlock();
  EXPECT_EQ(argb.m_pLockedBits, nullptr);
  // The angle is in radians unless this flag is set, unlike in a texture view, where it starts as
  // true.
  EXPECT_FALSE(argb.m_bAngleInDegrees);
  EXPECT_TRUE(argb.HasAlpha());
  CZanImageGray8Generic gray(2, 2);
  EXPECT_EQ(gray.m_nOversample, 8);
  EXPECT_EQ(gray.GetBitsPerPixel(), 8);
  EXPECT_FALSE(gray.HasAlpha());
}

TEST(GenericImageTest, RefusedSizeIsLogged) {
  LogCapture log;
  CZanImageGray8Generic gray(CZanPicture::kMaxSide + 1, 1);
  EXPECT_FALSE(gray.IsValid());
  EXPECT_EQ(log.Text(), "CZanImageGray8Generic refused a picture of 16385x1\n");
}

TEST(GenericImageTest, ClassNames) {
  CZanImageRGBA32Generic argb(1, 1);
  CZanImageGray8Generic gray(1, 1);
  char buf[64];
  // One buffer serves both names because each comparison ends before the next call writes to it.
  EXPECT_STREQ(argb.GetClassName()->GetUtf8(buf, sizeof(buf)), "CZanImageRGBA32Generic");
  EXPECT_STREQ(gray.GetClassName()->GetUtf8(buf, sizeof(buf)), "CZanImageGray8Generic");
}

}  // namespace
