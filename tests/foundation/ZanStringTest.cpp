/*
 * Checks the first storage step of an empty CZanString and where Insert puts text, reading results
 * back as UTF-8.
 */
#include "foundation/ZanString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Utf8(const CZanString& s) {
  char buf[256];
  return s.GetUtf8(buf, sizeof(buf));
}

TEST(ZanStringTest, InsertUtf8IntoEmptyStringGivesFirstStep) {
  CZanString s;
  EXPECT_EQ(s.GetCapacity(), 0);
  EXPECT_EQ(s.GetBuffer(), nullptr);
  ASSERT_TRUE(s.InsertUtf8("abc", kZanEnd));
  EXPECT_EQ(s.GetLength(), 3);
  EXPECT_EQ(s.GetCapacity(), 64);
  EXPECT_EQ(Utf8(s), "abc");
}

TEST(ZanStringTest, InsertAtPositions) {
  CZanString xy("XY");
  // Position 1 lands after the first character, 0 at the front, and 99, past the end, appends.
  for (auto [pos, want] : {std::pair{1, "aXYbc"}, {0, "XYabc"}, {99, "abcXY"}}) {
    CZanString s("abc");
    EXPECT_EQ(s.Insert(&xy, pos, 0, kZanEnd), 5);
    EXPECT_EQ(Utf8(s), want) << pos;
  }
}

}  // namespace
