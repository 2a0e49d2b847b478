/*
 * Tests a parser that splits a string into tokens by four character sets: delimiters, ignored
 * characters, and the starts and ends of stretches to skip. The table sets the last three, parses
 * one text and compares the returned count and the collected list with the expected tokens.
 * CZanParser by itself just counts, while CZanParserToZanCollectionList also keeps the tokens in
 * m_Tokens, which grows from one Parse call to the next.
 */
#include "foundation/string/ZanParser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "foundation/collection/ZanIteratorList.h"
#include "support/TestNames.h"

namespace {

std::string Utf8(const CZanString& s) {
  // A code point takes at most 4 bytes in UTF-8, and one more byte holds the terminator.
  std::vector<char> buf(static_cast<size_t>(s.GetLength()) * 4 + 1, '\0');
  s.GetUtf8(buf.data(), static_cast<int32_t>(buf.size()));
  return buf.data();
}

// Reads the list without changing it. The cast relies on the parser putting nothing but CZanString
// objects in the list.
std::vector<std::string> Tokens(CZanCollectionList& list) {
  std::vector<std::string> out;
  CZanIteratorList it(&list);
  while (it.HasNext()) {
    out.push_back(Utf8(*static_cast<CZanString*>(it.Next())));
  }
  return out;
}

struct ParseCase {
  const char* name;
  const char* text;
  const char* ignored;
  const char* skipStart;
  const char* skipEnd;
  std::vector<std::string> tokens;
};

// Lets the test framework print a failing case by its label instead of dumping the bytes of the
// struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParserTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParserTable, SplitsIntoTokens) {
  const ParseCase& c = GetParam();
  // The delimiters stay at their default set, so in these cases blanks and control characters
  // split.
  CZanParserToZanCollectionList parser;
  parser.m_sIgnored.SetUtf8(c.ignored);
  parser.m_sSkipStart.SetUtf8(c.skipStart);
  parser.m_sSkipEnd.SetUtf8(c.skipEnd);
  const CZanString text(c.text);
  EXPECT_EQ(parser.Parse(&text), static_cast<int32_t>(c.tokens.size()));
  EXPECT_EQ(Tokens(parser.m_Tokens), c.tokens);
}

// In "ab(c d)ef" the blank closes "ab" although skipping is on, and skipping goes on after it, so
// d is dropped too and "ef" is the second token. Skips do not nest: in "((a)b" the first close
// bracket ends the stretch. With | as both start and end, the second | of "a|b|c" is read as a
// start again, so skipping never ends and just "a" is left.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParserTable,
    ::testing::Values(ParseCase{"blanks split", "  a\tbc\n", "", "", "", {"a", "bc"}},
                      ParseCase{"only delimiters", " \t\r\n\x01", "", "", "", {}},
                      ParseCase{"one token", "abc", "", "", "", {"abc"}},
                      ParseCase{"runs of delimiters", "a   b\t\tc", "", "", "", {"a", "b", "c"}},
                      ParseCase{"ignored dropped", "a;b", ";", "", "", {"ab"}},
                      ParseCase{"only ignored", ";;", ";", "", "", {}},
                      ParseCase{"skipped stretch dropped", "ab(cd)ef", "", "(", ")", {"abef"}},
                      // A delimiter inside a skipped stretch still closes the token before it.
                      ParseCase{"delimiter inside skip", "ab(c d)ef", "", "(", ")", {"ab", "ef"}},
                      ParseCase{"nested skip start", "((a)b", "", "(", ")", {"b"}},
                      ParseCase{"stray skip end", ")ab", "", "(", ")", {"ab"}},
                      ParseCase{"unclosed skip", "(ab", "", "(", ")", {}},
                      // Precedence: delimiter over ignored over skip-start over skip-end.
                      ParseCase{"delimiter over ignored", "a b", " ", "", "", {"a", "b"}},
                      ParseCase{"ignored over skip start", "a(b", "(", "(", "", {"ab"}},
                      ParseCase{"skip start over skip end", "a|b|c", "", "|", "|", {"a"}},
                      ParseCase{"utf8 tokens",
                                "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC",
                                "",
                                "",
                                "",
                                {"\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC"}}),
    ZanNameFromLabel());

TEST(ZanParser, DefaultSets) {
  const CZanString& delimiters = CZanParser::DefaultDelimiters();
  ASSERT_EQ(delimiters.GetLength(), 32);
  for (int32_t i = 0; i < 32; ++i) {
    // The set holds code points 1 to 32 in order: index 0 is 1 and index 31 is 32, the blank. Code
    // point 0 is not in it.
    EXPECT_EQ(delimiters.GetAt(i), static_cast<char32_t>(i + 1));
  }
  EXPECT_EQ(CZanParser::DefaultEmptySet().GetLength(), 0);

  CZanParser parser;
  // A parser built without arguments starts with the default delimiters and with the other three
  // sets empty.
  EXPECT_EQ(parser.m_sDelimiters.CompareRange(&delimiters, 0, kZanEnd, 0), 0);
  EXPECT_EQ(parser.m_sIgnored.GetLength(), 0);
  EXPECT_EQ(parser.m_sSkipStart.GetLength(), 0);
  EXPECT_EQ(parser.m_sSkipEnd.GetLength(), 0);
}

TEST(ZanParser, NullAndEmptyTextGiveNoTokens) {
  CZanParserToZanCollectionList parser;
  const CZanString empty;
  // Null text is no error; it gives the same count of 0 as an empty string.
  EXPECT_EQ(parser.Parse(nullptr), 0);
  EXPECT_EQ(parser.Parse(&empty), 0);
  EXPECT_EQ(parser.m_Tokens.GetCount(), 0);
}

TEST(ZanParser, PlainParserCountsTokens) {
  CZanParser parser;
  const CZanString text("one two  three");
  // Two blanks in a row make no empty token, so the count is 3 and not 4.
  EXPECT_EQ(parser.Parse(&text), 3);
}

TEST(ZanParser, OwnDelimiters) {
  const CZanString comma(",");
  CZanParserToZanCollectionList parser(&comma);
  const CZanString text("a,b c,,d");
  // Passing a set replaces the defaults, so the blank in "b c" stays inside its token, and the two
  // commas in a row give no empty token.
  EXPECT_EQ(parser.Parse(&text), 3);
  EXPECT_EQ(Tokens(parser.m_Tokens), (std::vector<std::string>{"a", "b c", "d"}));

  // A null set falls back to the default delimiters, so the blank splits again.
  CZanParserToZanCollectionList fallback(nullptr);
  const CZanString spaced("x y");
  EXPECT_EQ(fallback.Parse(&spaced), 2);
}

TEST(ZanParser, TokensAccumulateAcrossCalls) {
  CZanParserToZanCollectionList parser;
  const CZanString first("a b");
  const CZanString second("c");
  EXPECT_EQ(parser.Parse(&first), 2);
  // The return value counts the tokens of this call alone, though the list now holds three. A
  // caller who wants just the new tokens must empty the list first.
  EXPECT_EQ(parser.Parse(&second), 1);
  EXPECT_EQ(Tokens(parser.m_Tokens), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ZanParser, ListHoldsTheOnlyReferenceToEachToken) {
  CZanParserToZanCollectionList parser;
  const CZanString text("alpha beta");
  parser.Parse(&text);
  CZanIteratorList it(&parser.m_Tokens);
  while (it.HasNext()) {
    CZanObject* token = it.Next();
    EXPECT_TRUE(token->IsHeapOwned());
    // The parser must give up its own reference once a token is in the list. A count of 2 would
    // leave the token alive after the list lets go of it.
    EXPECT_EQ(token->GetRefCount(), 1);
  }
}

}  // namespace
