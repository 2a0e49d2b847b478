/*
 * Checks that CompareNoCase finds Hello equal to hELLO but still orders A and a differently
 * against a non-letter.
 */
#include "foundation/ZanStringLocalizer.h"

#include <gtest/gtest.h>

namespace {

TEST(ZanStringLocalizerTest, FoldsOnlyAcrossCase) {
  CZanString hello("Hello");
  CZanString upper("hELLO");
  EXPECT_EQ(hello.CompareNoCase(&upper, 0, kZanEnd, 0), 0);
  CZanString a("A");
  CZanString lowerA("a");
  // The underscore, 0x5F, lies between A, 0x41, and a, 0x61.
  CZanString underscore("_");
  EXPECT_EQ(a.CompareNoCase(&underscore, 0, kZanEnd, 0), -1);
  EXPECT_EQ(lowerA.CompareNoCase(&underscore, 0, kZanEnd, 0), 1);
}

}  // namespace
