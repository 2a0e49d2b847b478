/*
 * Checks wildcard matching, the trimming copy and two case-blind comparisons on C strings. Tables
 * hold the ordinary inputs, and a failed row prints its own strings. Nulls, very long texts and a
 * length shorter than the string have tests of their own.
 */
#include "foundation/string/ZanTextHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct WildcardCase {
  const char* pattern;
  const char* text;
  bool match;
};

// The pattern must cover the whole text, so "ABC" fails on "ABCD". A star may take nothing but '?'
// needs one character, which is why "*?" fails on "".
TEST(WildcardMatch, Table) {
  const WildcardCase cases[] = {
      {"B*.PNG", "BACK.PNG", true},
      {"B?.PNG", "BACK.PNG", false},
      {"B??K.PNG", "BACK.PNG", true},
      {"*", "", true},
      {"", "", true},
      {"", "A", false},
      {"?", "", false},
      {"**", "ABC", true},
      {"*.PNG", "A.PNG.PNG", true},
      {"*.PNG", "A.PNG.JPG", false},
      {"A*B*C", "AXXBYYC", true},
      {"A*B*C", "AXXBYYCZ", false},
      {"*AB", "AAB", true},
      {"A*", "A", true},
      {"ABC", "ABC", true},
      {"ABC", "ABCD", false},
      {"ABCD", "ABC", false},
      {"abc", "ABC", false},
      {"*?", "", false},
      {"*?", "X", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WildcardMatch(c.pattern, c.text), c.match) << c.pattern << " vs " << c.text;
  }
}

TEST(WildcardMatch, NullFails) {
  EXPECT_FALSE(WildcardMatch(nullptr, "A"));
  EXPECT_FALSE(WildcardMatch("*", nullptr));
}

TEST(WildcardMatch, PathologicalPatternFinishesAtOnce) {
  // A recursive matcher takes exponential time here; the test run's time limit catches that.
  const std::string text(20000, 'a');
  EXPECT_FALSE(WildcardMatch("*a*a*a*a*a*a*b", text.c_str()));
  EXPECT_TRUE(WildcardMatch("*a*a*a*a*a*a*a", text.c_str()));
}

struct TrimCase {
  const char* source;
  // Counts the terminator: 4 leaves room for "abc", 1 for none of the text.
  int32_t destSize;
  const char* expected;
};

TEST(TrimCopy, Table) {
  const TrimCase cases[] = {
      {"  Val\t", 64, "Val"},
      {"\r\n x y \n", 64, "x y"},
      {"   ", 64, ""},
      {"", 64, ""},
      {"abcdef", 4, "abc"},
      {"  abcdef  ", 1, ""},
      // Bytes 0x80 and above are text: the last letter of a UTF-8 name stays.
      {" Caf\xc3\xa9 ", 64, "Caf\xc3\xa9"},
      {"\xc3\xa9", 64, "\xc3\xa9"},
  };
  for (const auto& c : cases) {
    char dest[64];
    // Filled with non-zero bytes, so a terminator found later was written by TrimCopy.
    std::memset(dest, 'Z', sizeof dest);
    TrimCopy(static_cast<int32_t>(std::strlen(c.source)), c.source, dest, c.destSize);
    EXPECT_STREQ(dest, c.expected) << '"' << c.source << "\" size " << c.destSize;
  }
}

TEST(TrimCopy, UsesOnlyTheGivenLength) {
  char dest[16];
  // The first four bytes are " ab ", so trimming applies to the cut text.
  TrimCopy(4, " ab cd", dest, sizeof dest);
  EXPECT_STREQ(dest, "ab");
}

TEST(TrimCopy, BadArgumentsWriteSafely) {
  char dest[4] = {'Z', 'Z', 'Z', 'Z'};
  // Size 0 has no room even for a terminator, so the buffer must stay untouched.
  TrimCopy(3, "abc", dest, 0);
  EXPECT_EQ(dest[0], 'Z');
  TrimCopy(3, nullptr, dest, sizeof dest);
  EXPECT_STREQ(dest, "");
  TrimCopy(-5, "abc", dest, sizeof dest);
  EXPECT_STREQ(dest, "");
  TrimCopy(3, "abc", nullptr, 4);
}

int Sign(int32_t v) { return (v > 0) - (v < 0); }

struct CompareCase {
  const char* a;
  const char* b;
  int trimmedSign;
  int plainSign;
};

// The plain form does not trim: in " Val\t" the space sorts below 'v', giving -1. Bytes of a UTF-8
// letter are not folded, so 0xa9 stays above 0x89.
TEST(CompareNoCase, Table) {
  const CompareCase cases[] = {
      {" Val\t", "VAL", 0, -1},
      {"val", "VAL", 0, 0},
      {"abc", "abd", -1, -1},
      {"abd", "ABC", 1, 1},
      {"ab", "abc", -1, -1},
      {"  ", "", 0, 1},
      {"\xc3\xa9", "\xc3\x89", 1, 1},
      // '_' sits between the upper and lower case letters; the fold goes to lower case.
      {"_", "A", -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sign(CompareTrimmedNoCase(c.a, c.b)), c.trimmedSign) << c.a << " / " << c.b;
    EXPECT_EQ(Sign(CompareNoCaseCopy(c.a, c.b)), c.plainSign) << c.a << " / " << c.b;
  }
}

// Zero also means equal, so the result alone can't tell a null from a match.
TEST(CompareNoCase, NullGivesZero) {
  EXPECT_EQ(CompareTrimmedNoCase(nullptr, "a"), 0);
  EXPECT_EQ(CompareTrimmedNoCase("a", nullptr), 0);
  EXPECT_EQ(CompareNoCaseCopy(nullptr, "a"), 0);
  EXPECT_EQ(CompareNoCaseCopy("a", nullptr), 0);
}

TEST(CompareNoCase, LongTextsCompareWhole) {
  std::string a(3000, 'x');
  std::string b(3000, 'X');
  // The only difference is the last character; a comparison cut short would give 0.
  b.back() = 'Y';
  EXPECT_LT(CompareTrimmedNoCase(("  " + a).c_str(), b.c_str()), 0);
  EXPECT_EQ(CompareTrimmedNoCase(a.c_str(), (std::string(3000, 'X') + "\t").c_str()), 0);
}

}  // namespace
