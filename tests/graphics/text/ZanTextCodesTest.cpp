/*
 * Checks Zan_DecodeUtf8 against a table of byte strings that lie on either side of the limits of
 * each sequence length. A row goes in as a zero-terminated string and comes back as 32-bit codes
 * or as a null pointer. One bad sequence refuses the whole text, even when legal characters come
 * before it.
 */
#include "graphics/text/ZanTextCodes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u32string codes;  // expected; ignored when the text must fail
  bool ok;
};

class DecodeUtf8Test : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8Test, DecodesOrRefusesTheWholeText) {
  const DecodeCase& c = GetParam();
  const ZanTextCodes codes = Zan_DecodeUtf8(c.bytes.c_str());
  if (!c.ok) {
    EXPECT_EQ(codes, nullptr);
    return;
  }
  ASSERT_NE(codes, nullptr);
  // The expected string is compared with one read up to a zero code, so the decoder has to
  // terminate its result.
  EXPECT_EQ(std::u32string(codes.get()), c.codes);
}

// Surrogates are let through: ED A0 80 gives 0xD000 + 0x800 + 0 = 0xD800.
const DecodeCase kDecodeCases[] = {
    {"Ascii", "Ab 1", U"Ab 1", true},
    {"TwoBytes", "\xC2\xA9\xDF\xBF", U"\u00A9\u07FF", true},
    {"ThreeBytes", "\xE0\xA0\x80\xEF\xBF\xBF", U"\u0800\uFFFF", true},
    {"FourBytes", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", U"\U00010000\U0010FFFF", true},
    {"Surrogate", "\xED\xA0\x80", std::u32string(1, char32_t{0xD800}), true},
    {"Empty", "", U"", true},
    {"LeadC0", "\xC0\x80", U"", false},
    {"LeadC1", "\xC1\xBF", U"", false},
    {"LeadF5", "\xF5\x80\x80\x80", U"", false},
    {"LeadFF", "\xFF", U"", false},
    {"FiveByteForm", "\xF8\x88\x80\x80\x80", U"", false},
    {"LoneContinuation", "A\x80", U"", false},
    {"OverlongThree", "\xE0\x9F\xBF", U"", false},
    {"OverlongFour", "\xF0\x8F\xBF\xBF", U"", false},
    {"AboveMax", "\xF4\x90\x80\x80", U"", false},
    {"BadContinuation", "\xC2\x41", U"", false},
    {"CutOffByEnd", "A\xE2\x82", U"", false},
};

INSTANTIATE_TEST_SUITE_P(Sequences, DecodeUtf8Test, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeUtf8, NullTextFails) { EXPECT_EQ(Zan_DecodeUtf8(nullptr), nullptr); }

}  // namespace
