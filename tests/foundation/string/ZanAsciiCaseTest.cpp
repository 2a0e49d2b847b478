/*
 * Checks case folding that touches ASCII letters alone: equality, lower and upper copies and
 * ordering must leave other bytes as they are and give the same answer whatever the process locale
 * is.
 */
#include "foundation/string/ZanAsciiCase.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(ZanAsciiCase, FoldsOnlyAsciiLetters) {
  EXPECT_TRUE(ZanAsciiEqualNoCase("Frame0001.PNG", "FRAME0001.png"));
  EXPECT_FALSE(ZanAsciiEqualNoCase("\xc3\x84", "\xc3\xa4"));  // UTF-8 letters keep their case
  EXPECT_FALSE(ZanAsciiEqualNoCase("[", "{"));                // 0x5B is not 'Z' + 1 folded
  EXPECT_EQ(ZanAsciiLowerCopy("A_z-\xc9"), "a_z-\xc9");
  EXPECT_EQ(ZanAsciiUpperCopy("a_Z-\xe9"), "A_Z-\xe9");
}

TEST(ZanAsciiCase, OrdersLikeStrcmpOnFoldedBytes) {
  EXPECT_LT(ZanAsciiCompareNoCase("abc", "ABD"), 0);
  EXPECT_GT(ZanAsciiCompareNoCase("b", "A"), 0);
  EXPECT_LT(ZanAsciiCompareNoCase("ab", "ABC"), 0);
  EXPECT_GT(ZanAsciiCompareNoCase("\xff", "a"), 0);  // bytes compare unsigned
  EXPECT_EQ(ZanAsciiCompareNoCase("", ""), 0);
}

TEST(ZanAsciiCase, IgnoresTheLocale) {
  const char* turkish = std::setlocale(LC_ALL, "tr_TR.ISO-8859-9");
  EXPECT_TRUE(ZanAsciiEqualNoCase("INFO", "info"));
  if (turkish != nullptr) {
    // The locale belongs to the whole process, so it is put back for the tests that run later.
    std::setlocale(LC_ALL, "C");
  }
}

}  // namespace
