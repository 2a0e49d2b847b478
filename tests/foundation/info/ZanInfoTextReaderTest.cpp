/*
 * Tests the text form from the bottom up: first the lines the reader delivers, then the records
 * CZanInfo::ParseText builds from them, then the choice of one named block in a meta text. The
 * line tests compare lists of strings, the parser tests compare dumps. Together they fix what is
 * quietly dropped, what is dropped with a log line and what makes the parse fail.
 */
#include "foundation/info/ZanInfoTextReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/info/ZanInfoTestFixtures.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  CZanInfoTextReader reader(text.data(), static_cast<int32_t>(text.size()));
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) {
    lines.push_back(line);
  }
  return lines;
}

using Lines_t = std::vector<std::string>;

TEST(ZanInfoTextReaderTest, ReadLineResolvesEscapesAndComments) {
  // Leading blanks go and trailing ones stay, and lines left empty are not delivered. An unknown
  // escape such as \q gives the bare character, and a backslash at the very end is dropped. A
  // backslash before a line end keeps the line break in the value, so two lines of text come back
  // as one.
  struct Case { std::string text; Lines_t want; } cases[] = {
      {"  a=1\r\n\r\n\tb=2  \n", {"a=1", "b=2  "}},
      {"# only a comment\n   # another\nx=1", {"x=1"}},
      {"v=value # note\n", {"v=value "}},
      {"v=a\\#b\n", {"v=a#b"}},
      {"v=\\\\x\\n\\t\\q\n", {"v=\\x\n\tq"}},
      {"v=\\a\\b\\f\\r\\v", {"v=\a\b\f\r\v"}},
      {"v=end\\", {"v=end"}},
      {"\\", {}},
      {"a=1\\\nb=2", {"a=1\nb=2"}},
      {"\n\n \t \r\n", {}},
      {"#", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Lines(c.text), c.want) << c.text;
  }
}

TEST(ZanInfoTextReaderTest, ALongLineIsReadWholeNotSplit) {
  const std::string value(20000, 'v');
  // The lines after the long one show that reading goes on at the right place.
  EXPECT_EQ(Lines("[t]\nk=" + value + "\nn=1\n"), (Lines_t{"[t]", "k=" + value, "n=1"}));
  ZanInfoTestDb db;
  ASSERT_TRUE(db.Text("[t]\nk=" + value + "\n[y]\n"));
  EXPECT_EQ(ZanInfoDump(db.info), "t: k=" + value + ";\ny:\n");
}

TEST(ZanInfoTextReaderTest, ReadsOnlyTheGivenLength) {
  const std::string text = "[t]\nx=1\ny=2\n";
  ZanInfoTestDb db;
  // The length is 9, which ends just after the y. That last line has no equals sign and so adds no
  // parameter, though the buffer goes on with =2.
  ASSERT_TRUE(db.info.ParseText(text.data(), static_cast<int32_t>(text.find("y=")) + 1, nullptr));
  EXPECT_EQ(ZanInfoDump(db.info), "t: x=1;\n");
}

TEST(ZanInfoTextReaderTest, ParsesRecordsAndParameterLines) {
  // A line splits at its first equals sign, so key=a=b gives the value a=b. Lines with an empty
  // name, without an equals sign, with a name already present or before the first header are
  // dropped. With no block asked for, [[x]] is a plain header whose name ends at the first closing
  // bracket, giving the type "[x".
  struct Case { std::string text; std::string want; } cases[] = {
      {"# comment\n[font]\nname=Arial\n", "font: name=Arial;\n"},
      {"[t]\nkey=a=b\n=dropped\nnoequals\nx=1\nx=2\n X =3\n", "t: key=a=b; x=1;\n"},
      {"before=1\n[t] trailing text\nname =  v \n", "t: name =  v ;\n"},
      {"[[x]]\nk=1\n", "[x: k=1;\n"},
      {"[a]\n[b]\n[A]\nk=1\n", "a:\na: k=1;\nb:\n"},
      {"[]\nk=1\n", ": k=1;\n"},
  };
  for (const auto& c : cases) {
    ZanInfoTestDb db;
    EXPECT_TRUE(db.Text(c.text)) << c.text;
    EXPECT_EQ(ZanInfoDump(db.info), c.want) << c.text;
  }
}

// A header without its closing bracket names no type: its lines must not join the first type.
TEST(ZanInfoTextReaderTest, AHeaderWithoutClosingBracketStartsNoRecord) {
  ZanInfoTestLog log;
  ZanInfoTestDb db;
  db.info.SetLog(log.Get());
  ASSERT_TRUE(db.Text("[font]\nname=Arial\n[string\nID=X\nval=lost\n[string]\nID=Y\n"));
  // The two lines after the broken header are dropped as well, and records resume at the next good
  // header.
  EXPECT_EQ(ZanInfoDump(db.info), "font: name=Arial;\nstring: ID=Y;\n");
  EXPECT_NE(log.Text().find("header without closing bracket ignored: [string\n"),
            std::string::npos);
}

TEST(ZanInfoTextReaderTest, BlockNameSelectsTheBlocksOfOneFile) {
  const std::string meta =
      "[[game.znf]]\n[string]\nID=X\n[[other.znf]]\n[string]\nID=Y\n[[]]\n[u]\n"
      "[[GAME.ZNF]]\nextra=1\n[[a]]\n[one]\n";
  // Names match without regard to case, and a block may come in pieces: GAME.ZNF continues
  // game.znf, so extra=1 joins the record still open from there. An empty name selects the block
  // written [[]], which is not the same as passing null.
  struct Case { const char* block; std::string want; } cases[] = {
      {"game.znf", "string: ID=X; extra=1;\n"},
      {"other.znf", "string: ID=Y;\n"},
      {"", "u:\n"},
      {"a", "one:\n"},
  };
  for (const auto& c : cases) {
    ZanInfoTestDb db;
    EXPECT_TRUE(db.Text(meta, c.block)) << c.block;
    EXPECT_EQ(ZanInfoDump(db.info), c.want) << c.block;
  }
}

TEST(ZanInfoTextReaderTest, MissingBlockIsNoFailure) {
  ZanInfoTestLog log;
  ZanInfoTestDb db;
  db.info.SetLog(log.Get());
  // An absent block returns true with nothing added; the log line is the only trace of it.
  EXPECT_TRUE(db.Text("[[game.znf]]\n[string]\nID=X\n", "language.znf"));
  EXPECT_EQ(ZanInfoDump(db.info), "");
  EXPECT_NE(log.Text().find("no block for language.znf"), std::string::npos);
}

TEST(ZanInfoTextReaderTest, OnlyMissingTextAndBrokenBlockLinesFail) {
  ZanInfoTestDb db;
  // When a block is sought, a block line without its closing brackets fails the parse, unlike a
  // broken record header, which is only skipped.
  EXPECT_FALSE(db.Text("[[game.znf\n[string]\n", "game.znf"));
  EXPECT_FALSE(db.Text("", nullptr));
  EXPECT_FALSE(db.info.ParseText(nullptr, 10, nullptr));
  // Text that holds no records is still valid; only null or zero-length text counts as missing.
  EXPECT_TRUE(db.Text("# nothing but a comment\n", nullptr));
}

}  // namespace
