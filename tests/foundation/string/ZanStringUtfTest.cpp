/*
 * Checks the conversions from UTF-8 to UTF-32 and UTF-16, and from UTF-32 to UTF-8 and UTF-16, at
 * the edges of each sequence length and of the target buffer. One decode table drives both
 * decoders, while the encoders have tables of their own. Sizes count target units with the
 * terminator included, and after a failure with a usable buffer the output is still terminated
 * behind whatever was converted before the fault.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/string/ZanString.h"

namespace {

struct DecodeCase {
  const char* text;
  bool ok32;
  bool ok16;
  // Surrogates are built from a count and a value because a universal character name in a literal
  // may not denote one.
  std::u32string decoded;  // when ok32
};

const DecodeCase kDecodeCases[] = {
    {"abc", true, true, U"abc"},
    {"\xC2\x80", true, true, U"\u0080"},
    {"\xDF\xBF", true, true, U"\u07FF"},
    {"\xC0\x80", false, false, {}},  // overlong NUL
    {"\xC1\xBF", false, false, {}},
    {"\xE0\x9F\xBF", false, false, {}},  // overlong three-byte form
    {"\xE0\xA0\x80", true, true, U"\u0800"},
    {"\xED\x9F\xBF", true, true, U"\uD7FF"},
    {"\xED\xA0\x80", true, false, std::u32string(1, 0xD800)},  // a surrogate: UTF-32 only
    {"\xED\xBF\xBF", true, false, std::u32string(1, 0xDFFF)},
    {"\xEF\xBF\xBF", true, true, U"\uFFFF"},
    {"\xF0\x8F\xBF\xBF", false, false, {}},  // overlong four-byte form
    {"\xF0\x90\x80\x80", true, true, U"\U00010000"},
    {"\xF4\x8F\xBF\xBF", true, true, U"\U0010FFFF"},
    {"\xF4\x90\x80\x80", false, false, {}},  // above U+10FFFF
    {"\xF5\x80\x80\x80", false, false, {}},
    {"\xF7\xBF\xBF\xBF", false, false, {}},
    {"\xF8\x88\x80\x80\x80", false, false, {}},
    {"\xFF", false, false, {}},
    {"\x80", false, false, {}},  // continuation without a lead
    {"a\xBF", false, false, {}},
    {"\xE2\x82", false, false, {}},  // truncated by the end of the text
    {"\xE2\x82z", false, false, {}},
    {"\xC3\xA9\xC3", false, false, {}},
    {"\xF0\x9F\x98", false, false, {}},
    {"x\xE2\x82\xAC\xF0\x9F\x98\x80", true, true, U"x\u20AC\U0001F600"},
    {"", true, true, U""},
};

TEST(ZanStringUtfTest, Utf8ToUtf32AcceptsExactlyTheLegalSequences) {
  for (const DecodeCase& c : kDecodeCases) {
    // Filled with a non-zero pattern, so that cells the decoder is expected to clear can be told
    // from cells it never touched.
    std::vector<char32_t> out(16, 0xAAAA);
    EXPECT_EQ(Utf8ToUtf32(out.data(), c.text, 16), c.ok32) << testing::PrintToString(c.text);
    if (c.ok32) {
      EXPECT_EQ(std::u32string(out.data()), c.decoded);
    }
    // Holds for failed rows too: the last cell is zeroed even when the text ends long before it,
    // which also keeps the terminator search on the next line inside the buffer.
    EXPECT_EQ(out.back(), 0u);
    EXPECT_EQ(out[std::u32string(out.data()).size()], 0u);
  }
}

TEST(ZanStringUtfTest, Utf8ToUtf16RejectsSurrogatesAndBuildsPairs) {
  for (const DecodeCase& c : kDecodeCases) {
    std::vector<char16_t> out(16, 0xAAAA);
    EXPECT_EQ(Utf8ToUtf16(out.data(), c.text, 16), c.ok16) << testing::PrintToString(c.text);
    EXPECT_EQ(out.back(), 0u);
  }
  char16_t pair[3];
  // U+10000 and U+10FFFF are the first and last code points that need a pair. Subtracting 0x10000
  // leaves 0 and 0xFFFFF, so the ten-bit halves are all zeros or all ones, giving D800 DC00 and
  // DBFF DFFF.
  ASSERT_TRUE(Utf8ToUtf16(pair, "\xF0\x90\x80\x80", 3));
  EXPECT_EQ(pair[0], 0xD800);
  EXPECT_EQ(pair[1], 0xDC00);
  EXPECT_EQ(pair[2], 0);
  ASSERT_TRUE(Utf8ToUtf16(pair, "\xF4\x8F\xBF\xBF", 3));
  EXPECT_EQ(pair[0], 0xDBFF);
  EXPECT_EQ(pair[1], 0xDFFF);
}

TEST(ZanStringUtfTest, DecodingKeepsTheLastUnitForTheTerminator) {
  char32_t out32[3];
  EXPECT_FALSE(Utf8ToUtf32(out32, "abc", 3));
  // The explicit length of 3 brings the terminator cell into the comparison: "abc" fails, but "ab"
  // remains and is properly ended.
  EXPECT_EQ(std::u32string(out32, 3), std::u32string(U"ab\0", 3));
  EXPECT_TRUE(Utf8ToUtf32(out32, "ab", 3));
  EXPECT_FALSE(Utf8ToUtf32(out32, "a", 0));
  EXPECT_FALSE(Utf8ToUtf32(nullptr, "a", 4));
  EXPECT_FALSE(Utf8ToUtf32(out32, nullptr, 3));

  char16_t out16[3] = {1, 1, 1};
  // After 'a' one unit is left besides the terminator and the pair needs two. Neither half may be
  // written, or a lone surrogate would remain.
  EXPECT_FALSE(Utf8ToUtf16(out16, "a\xF0\x90\x80\x80", 3));  // the pair no longer fits
  EXPECT_EQ(out16[0], u'a');
  EXPECT_EQ(out16[1], 0);
  EXPECT_EQ(out16[2], 0);
}

struct EncodeCase {
  std::u32string text;
  int32_t size;
  bool ok;
  std::string bytes;
};

// Surrogates stop the conversion with a failure, but a value above 0x1FFFFF is replaced by U+FFFD,
// three bytes, and still counts as success.
TEST(ZanStringUtfTest, Utf32ToUtf8EncodesUpTo0x1FFFFFAndReplacesLarger) {
  const EncodeCase cases[] = {
      {U"\x7F", 2, true, "\x7F"},
      {U"\x80", 3, true, "\xC2\x80"},
      {U"\x7FF", 3, true, "\xDF\xBF"},
      {U"\x800", 4, true, "\xE0\xA0\x80"},
      {U"\xFFFF", 4, true, "\xEF\xBF\xBF"},
      {U"\x10000", 5, true, "\xF0\x90\x80\x80"},
      {U"\x10000", 4, false, ""},  // the last byte is kept for the terminator
      {U"\x10FFFF", 5, true, "\xF4\x8F\xBF\xBF"},
      {U"\x110000", 5, true, "\xF4\x90\x80\x80"},
      {U"\x1FFFFF", 5, true, "\xF7\xBF\xBF\xBF"},
      {U"\x200000", 4, true, "\xEF\xBF\xBD"},
      {U"\xFFFFFFFF", 4, true, "\xEF\xBF\xBD"},
      {U"\xD800", 8, false, ""},
      {U"\xDFFF", 8, false, ""},
      {U"a\xDBFFz", 8, false, "a"},  // what came before the fault stays
      {U"ab\x10000", 5, false, "ab"},
      {U"abc", 3, false, "ab"},
      {U"", 1, true, ""},
  };
  for (const EncodeCase& c : cases) {
    // Sized to exactly the capacity passed in, so out.back() is the last byte the encoder may use.
    std::vector<char> out(static_cast<size_t>(c.size), '#');
    EXPECT_EQ(Utf32ToUtf8(c.text.c_str(), out.data(), c.size), c.ok)
        << testing::PrintToString(c.text);
    EXPECT_EQ(std::string(out.data()), c.bytes) << testing::PrintToString(c.text);
    EXPECT_EQ(out.back(), '\0');
  }
  char out[4];
  EXPECT_FALSE(Utf32ToUtf8(U"a", out, 0));
  EXPECT_FALSE(Utf32ToUtf8(nullptr, out, 4));
}

// Unlike the UTF-8 encoder, a value above U+10FFFF is left out here and makes the result false,
// yet the conversion goes on: 'a', 0x110000, 'b' gives "ab". A surrogate ends it at once.
TEST(ZanStringUtfTest, Utf32ToUtf16PairsSkipsTooLargeAndFailsOnSurrogates) {
  struct Case {
    std::u32string text;
    int32_t size;
    bool ok;
    std::u16string units;
  };
  // One literal is split before its 'b' because a hex escape takes in every hex digit that follows
  // and would swallow the letter.
  const Case cases[] = {
      {U"\x10000", 3, true, u"\xD800\xDC00"},
      {U"\x10FFFF", 3, true, u"\xDBFF\xDFFF"},
      {U"\x10000", 2, false, u""},
      {U"a\x10000", 3, false, u"a"},
      {U"\xFFFF", 2, true, u"\xFFFF"},
      {U"a\xD800", 4, false, u"a"},
      {U"a\x110000" U"b", 4, false, u"ab"},  // skipped, the rest still converted
      {U"\x200000", 2, false, u""},
      {U"abc", 3, false, u"ab"},
      {U"", 1, true, u""},
  };
  for (const Case& c : cases) {
    std::vector<char16_t> out(static_cast<size_t>(c.size), 0x2222);
    EXPECT_EQ(Utf32ToUtf16(c.text.c_str(), out.data(), c.size), c.ok)
        << testing::PrintToString(c.text);
    EXPECT_EQ(std::u16string(out.data()), c.units) << testing::PrintToString(c.text);
    EXPECT_EQ(out.back(), 0);
  }
}

}  // namespace
