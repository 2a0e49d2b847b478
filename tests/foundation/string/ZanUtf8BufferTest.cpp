/*
 * Checks that a CZanString converts to UTF-8 in full at any tested length, and to an empty text
 * when it has no UTF-8 form.
 */
#include "foundation/string/ZanUtf8Buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/string/ZanString.h"

namespace {

std::string Repeat(const std::string& piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    out += piece;
  }
  return out;
}

TEST(ZanUtf8Buffer, HoldsTheWholeTextInlineOrOnTheHeap) {
  // With a terminator, 255 bytes fill 256 and the next text needs one more. The last text has 65
  // code points but 64 * 4 + 1 = 257 bytes.
  const std::string texts[] = {
      "",
      "plain",
      std::string(255, 'a'),
      std::string(256, 'b'),
      std::string(5000, 'c'),
      // 200 code points but 600 bytes: sized by bytes, nothing is cut.
      Repeat("\xe2\x82\xac", 200),
      Repeat("\xf0\x9f\x98\x80", 64) + "!",
  };
  for (const auto& text : texts) {
    CZanString s(text.c_str());
    ZanUtf8Buffer buffer(&s);
    EXPECT_EQ(std::string(buffer.GetText()), text);
    EXPECT_EQ(buffer.GetLength(), static_cast<int32_t>(text.size()));
  }
}

TEST(ZanUtf8Buffer, TextWithoutAUtf8FormIsEmpty) {
  ZanUtf8Buffer none(nullptr);
  EXPECT_STREQ(none.GetText(), "");
  CZanString s("ab");
  // A lone surrogate empties the whole result; the valid "a" before it is not kept.
  s.GetBuffer()[1] = 0xD800;
  ZanUtf8Buffer surrogate(&s);
  EXPECT_STREQ(surrogate.GetText(), "");
  EXPECT_EQ(surrogate.GetLength(), 0);
}

}  // namespace
