/*
 * Exercises the text and binary body encodings and the form escaping by encoding, decoding and
 * comparing, with limits and refusals beside the round trips. The three helpers turn the
 * buffer-based calls into strings. Two of them fill their buffers with 'X' first, so a result
 * without its closing zero shows up as trailing letters. A decode that fails is expected to hand
 * back the reply as it came, cut to the buffer, so the tests look at the output as well as at the
 * returned flag.
 */
#include "online/encoding/ZanPostEncoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "online/encoding/ZanFormEncode.h"
#include "online/encoding/ZanPostTables.h"

namespace {

constexpr const char* kTextPrefix = "action=decrypt&type=zanenc1&key=0&data=";
constexpr const char* kBinaryPrefix = "action=decrypt&type=simpbin&key=0&data=";

// Gives back a marker on refusal, so a test can tell a refused text from an encoded one without a
// second result.
std::string EncodeText(const std::string& text, size_t size) {
  std::vector<char> buffer(size, 'X');
  if (!ZanEncodeText(static_cast<int32_t>(size), buffer.data(), text.c_str())) {
    return "<refused>";
  }
  return buffer.data();
}

// The decoder is told the size without the eight spare bytes behind it. The text is returned on
// failure too, because the copied raw reply is part of what the tests check.
std::string DecodeText(const std::string& reply, int32_t size, bool* ok) {
  std::vector<char> buffer(static_cast<size_t>(size) + 8, 'X');
  *ok = ZanDecodeText(size, reply.c_str(), buffer.data());
  return buffer.data();
}

// The 64 spare bytes leave room for the 39-character prefix. The string is built from the returned
// length, since binary output can hold zero bytes.
std::string EncodeBinary(const std::string& data) {
  std::vector<char> buffer(data.size() + 64);
  const int32_t n =
      ZanEncodeBinary(static_cast<int32_t>(data.size()), buffer.data(), data.data());
  return std::string(buffer.data(), static_cast<size_t>(n));
}

TEST(ZanPostTables, EveryTableIsAPermutationAndEveryAlphabetHasSixteenLetters) {
  for (const auto& positions : {kZanPostPositionsA, kZanPostPositionsB}) {
    std::vector<bool> seen(256, false);
    for (uint8_t p : positions) {
      seen[p] = true;
    }
    // All 256 byte values have to turn up; in a table of 256 entries that also rules out
    // duplicates.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 256);
  }
  for (const char* alphabet : {kZanPostHighAlphabet, kZanPostLowAlphabet}) {
    ASSERT_EQ(std::strlen(alphabet), 16u);
    for (int i = 0; i < 16; ++i) {
      EXPECT_TRUE(alphabet[i] >= 'a' && alphabet[i] <= 'z');
      // Searching just the letters after this one finds a repeat. Two equal letters would make a
      // letter stand for two values when decoding.
      EXPECT_EQ(std::strchr(alphabet + i + 1, alphabet[i]), nullptr) << alphabet;
    }
  }
}

TEST(ZanPostEncoding, TenCharactersGiveThePrefixTwentyTwoLettersAndAZero) {
  const std::string body = EncodeText("0123456789", 200);
  // Searching backwards from position 0 can match at the very start and nowhere else, so this is a
  // prefix test.
  ASSERT_EQ(body.rfind(kTextPrefix, 0), 0u);
  const std::string letters = body.substr(std::strlen(kTextPrefix));
  // Two letters per character and two for the check byte: 2 * 10 + 2 = 22.
  EXPECT_EQ(letters.size(), 22u);
  EXPECT_EQ(letters.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
}

TEST(ZanPostEncoding, TrailingLineBreakIsIgnoredAndABadCheckByteLeavesTheRawReply) {
  const std::string body = EncodeText("hello world", 200);
  bool ok = false;
  EXPECT_EQ(DecodeText(body + "\r\n", 64, &ok), "hello world");
  EXPECT_TRUE(ok);
  // The check byte follows the data's letters: change the last data letter pair.
  std::string damaged = body;
  const size_t last = damaged.size() - 3;
  // The third character from the end is the second letter of the last data pair. It is swapped for
  // a different letter of the low alphabet, so the reply is still well formed and just its check
  // byte disagrees.
  damaged[last] = damaged[last] == kZanPostLowAlphabet[0] ? kZanPostLowAlphabet[1]
                                                          : kZanPostLowAlphabet[0];
  EXPECT_EQ(DecodeText(damaged, 200, &ok), damaged);
  EXPECT_FALSE(ok);
}

TEST(ZanPostEncoding, TextRoundTripsAndRefusals) {
  bool ok = false;
  for (const char* text : {"a", "action=x&y=z", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac"}) {
    EXPECT_EQ(DecodeText(EncodeText(text, 256), 256, &ok), text);
    EXPECT_TRUE(ok) << text;
  }
  const std::string text = "abcdef";
  const size_t prefix = std::strlen(kTextPrefix);
  // The buffer has to hold the prefix, two letters per character and 4 bytes more: 39 + 12 + 4 =
  // 55 passes and 54 is refused.
  EXPECT_NE(EncodeText(text, prefix + 2 * text.size() + 4), "<refused>");
  EXPECT_EQ(EncodeText(text, prefix + 2 * text.size() + 3), "<refused>");
  EXPECT_EQ(EncodeText("", 256), "<refused>");
  // The caller's buffer must hold one byte per letter pair.
  const std::string body = EncodeText(text, 256);
  // Six characters and the check byte make seven pairs, so size 6 is one short. The fallback then
  // copies five characters of the reply and a zero.
  EXPECT_EQ(DecodeText(body, static_cast<int32_t>(text.size()), &ok), body.substr(0, 5));
  EXPECT_FALSE(ok);
  EXPECT_EQ(DecodeText(body, static_cast<int32_t>(text.size() + 1), &ok), text);
  EXPECT_TRUE(ok);
}

TEST(ZanPostEncoding, TextRepliesThatAreNotWrappedAreCopied) {
  // Starts as true, so the first decode has to write false itself.
  bool ok = true;
  for (const char* reply : {"short", "action=decrypt&", "ACTION=DECRYPT&data",
                                  "action=decrypt&data=", "action=decrypt&data=1234"}) {
    EXPECT_EQ(DecodeText(reply, 64, &ok), reply);
    EXPECT_FALSE(ok) << reply;
  }
}

TEST(ZanPostEncoding, BinaryRoundTrips) {
  std::string all;
  for (int i = 0; i < 256; ++i) {
    all += static_cast<char>(i);
  }
  for (const std::string& data : {std::string(1, '\0'), std::string("z"), all}) {
    const std::string body = EncodeBinary(data);
    ASSERT_EQ(body.size(), std::strlen(kBinaryPrefix) + data.size());
    // One byte more than the data, because the decoder turns away a buffer of just the data's
    // length, as the refusal test shows with ten bytes.
    std::vector<char> out(data.size() + 1, 'X');
    EXPECT_TRUE(ZanDecodeBinary(out.data(), static_cast<int32_t>(out.size()), body.data(),
                                static_cast<int32_t>(body.size())));
    EXPECT_EQ(std::string(out.data(), data.size()), data);
  }
  // No data gives length 0, without even the prefix, and the null pointers are accepted.
  EXPECT_EQ(ZanEncodeBinary(0, nullptr, nullptr), 0);
}

TEST(ZanPostEncoding, BinaryRefusalsCopyTheReply) {
  const std::string body = EncodeBinary("0123456789");
  struct Case {
    std::string reply;
    int32_t size;
  };
  // Long enough to be a wrapped reply, but with three equals signs where a real one has four, the
  // fourth standing right before the data.
  const std::string noFourth = "action=decrypt&type=simpbin&key" + std::string(40, 'x') + "=abc";
  for (const Case& c : {Case{"action=decrypt&", 64}, Case{noFourth, 200}, Case{body, 10}}) {
    std::vector<char> out(static_cast<size_t>(c.size), 'X');
    EXPECT_FALSE(ZanDecodeBinary(out.data(), c.size, c.reply.data(),
                                 static_cast<int32_t>(c.reply.size())));
    EXPECT_EQ(std::string(out.data()), c.reply.substr(0, static_cast<size_t>(c.size - 1)));
  }
}

TEST(ZanFormEncode, KeepsUnreservedAndEscapesTheRest) {
  // A literal plus has to become %2B because a plain plus stands for a space. Bytes above 127 are
  // escaped one by one, so a two-byte UTF-8 letter gives two escapes.
  EXPECT_EQ(ZanFormEncode("a&b=c+d%e"), "a%26b%3Dc%2Bd%25e");
  EXPECT_EQ(ZanFormEncode("Jo Bloggs"), "Jo+Bloggs");
  EXPECT_EQ(ZanFormEncode("-._~AZaz09"), "-._~AZaz09");
  EXPECT_EQ(ZanFormEncode("\xc3\xa9"), "%C3%A9");
}

}  // namespace
