/*
 * Tests a text buffer that starts with room for 127 characters inside the object and moves to the
 * heap when more is reserved. Capacity leaves out the terminator, so a buffer has one byte more
 * than it reports.
 */
#include "foundation/string/ZanSmallText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ZanSmallText, StartsInlineAndEmpty) {
  ZanSmallText text;
  EXPECT_EQ(text.GetCapacity(), 127);
  EXPECT_STREQ(text.GetText(), "");
  EXPECT_TRUE(text.Reserve(127));
  EXPECT_EQ(text.GetCapacity(), 127);
  EXPECT_FALSE(text.Reserve(-1));
}

TEST(ZanSmallText, ReserveMovesTheTextToTheHeap) {
  ZanSmallText text;
  const std::string inlineText(127, 'i');
  // Fills the inline buffer to its last byte: 127 characters and the terminator.
  std::memcpy(text.GetBuffer(), inlineText.c_str(), inlineText.size() + 1);
  const char* inlineBuffer = text.GetBuffer();
  ASSERT_TRUE(text.Reserve(500));
  EXPECT_EQ(text.GetCapacity(), 500);
  EXPECT_NE(text.GetBuffer(), inlineBuffer);
  EXPECT_EQ(std::string(text.GetText()), inlineText);
  // The whole new capacity is writable.
  std::memset(text.GetBuffer(), 'h', 500);
  // Index 500 is the byte kept for the terminator; the fill above has overwritten the one copied
  // from the inline text.
  text.GetBuffer()[500] = '\0';
  ASSERT_TRUE(text.Reserve(1000));
  EXPECT_EQ(std::string(text.GetText()), std::string(500, 'h'));
  const char* heap = text.GetBuffer();
  // Asking for less than the present capacity must not move or shrink the buffer.
  EXPECT_TRUE(text.Reserve(200));
  EXPECT_EQ(text.GetBuffer(), heap);
}

}  // namespace
