/*
 * Feeds small control file texts to the parser and compares the resulting sections, keys and
 * values with a text dump. The table cases run twice, once from a memory buffer and once from a
 * temporary file, so both sources must give the same result. Defines have to be added before Load,
 * because the conditional directives are decided while the text is read. The remaining tests cover
 * the nesting limit, failed opens, reading character by character, and the lookup functions.
 */
#include "foundation/control/ControlFileMgr.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "support/TestNames.h"

namespace {

// Sections as text: "[name]" and then "key:value|value" per line, one per row.
std::string Dump(const CControlFileMgr& mgr) {
  std::string out;
  for (const ControlFileSection& section : mgr.GetSections()) {
    out += "[" + section.m_Name + "]\n";
    for (const ControlFileLine& line : section.m_Lines) {
      out += line.m_Key + ":";
      for (size_t i = 0; i < line.m_Values.size(); ++i) {
        out += (i > 0 ? "|" : "") + line.m_Values[i];
      }
      out += "\n";
    }
  }
  return out;
}

class TempFile {
public:
  explicit TempFile(const std::string& text) {
    m_Path = ::testing::TempDir() + "controlfile_XXXXXX";
    // mkstemp replaces the X characters in place, so it needs the writable buffer. Afterwards
    // m_Path holds the real name that Path and the destructor use.
    const int fd = mkstemp(m_Path.data());
    // ASSERT macros return from the function and cannot be used in a constructor, so these checks
    // are EXPECT ones.
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
  }
  ~TempFile() { std::remove(m_Path.c_str()); }
  const char* Path() const { return m_Path.c_str(); }

private:
  std::string m_Path;
};

// One text with the names defined before it is loaded, and the dump expected from both the memory
// and the disk parser.
struct ParseCase {
  const char* name;
  std::string text;
  std::vector<const char*> defines;
  std::string expected;
};

// GoogleTest finds this by its name and prints the short label instead of the raw bytes of the
// struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

// Longer than kMaxToken. A token over the limit keeps its first kMaxToken characters, and the rest
// is dropped rather than starting a second token.
const std::string kLong(3000, 'k');
const std::string kKept(CControlFileMgr::kMaxToken, 'k');

// The dump starts with the unnamed section even when that is empty. In "merge", [a] adds to [A]
// and the first spelling stays, so z:3 lands beside x:1 ahead of [B]. In "nested inside inactive",
// X is undefined, so b is skipped although Y is undefined too: an inner condition cannot turn on
// text inside an inactive block. In "comments", a semicolon opens a comment only where a token
// would start, so "v;x" stays one value.
const std::vector<ParseCase> kCases = {
    {"merge", "[A]\nx=1\n[B]\ny 2\n[a]\nz 3\n", {}, "[]\n[A]\nx:1\nz:3\n[B]\ny:2\n"},
    {"values with blanks", "KEY = 1, 2 ,3\n", {}, "[]\nKEY:1|2|3\n"},
    {"key alone", "ALONE\nNEXT v\n", {}, "[]\nALONE:\nNEXT:v\n"},
    {"nested inside inactive",
     "#ifdef X\na 1\n#ifndef Y\nb 2\n#endif\n#else\nc 3\n"
     "#ifdef Z\nd 4\n#else\ne 5\n#endif\n#endif\n",
     {},
     "[]\nc:3\ne:5\n"},
    {"nested with define",
     "#ifdef X\na 1\n#ifndef Y\nb 2\n#endif\n#else\nc 3\n"
     "#ifdef Z\nd 4\n#else\ne 5\n#endif\n#endif\n",
     {"x"},
     "[]\na:1\nb:2\n"},
    {"header skipped while inactive", "#ifndef X\n[S]\n#endif\nk v\n", {"X"}, "[]\nk:v\n"},
    {"last character without newline", "[S]\nk v", {}, "[]\n[S]\nk:v\n"},
    {"last key without newline", "k", {}, "[]\nk:\n"},
    {"crlf", "[A]\r\nx = 1\r\nalone\r\n[B\r\ny 2\r\n", {}, "[]\n[A]\nx:1\nalone:\n[B]\ny:2\n"},
    {"lone cr separates", "k\rv\r\r\nw", {}, "[]\nk:v\nw:\n"},
    {"text after header", "[A] k v\nm\n", {}, "[]\n[A]\nk:v\nm:\n"},
    {"over-long token",
     kLong + " " + kLong + "\n[" + kLong + "]\nnext",
     {},
     "[]\n" + kKept + ":" + kKept + "\n[" + kKept + "]\nnext:\n"},
    {"comments", "; c\nk v ;comment\nk2 v;x\n", {}, "[]\nk:v\nk2:v;x\n"},
    {"special characters inside values", "k [x] #y\n", {}, "[]\nk:[x]|#y\n"},
    {"unterminated header", "[My Sect\nk", {}, "[]\n[My Sect]\nk:\n"},
    {"empty header is the unnamed section", "a\n[S]\nb\n[]\nc\n", {}, "[]\na:\nc:\n[S]\nb:\n"},
    {"stray directives ignored", "#else\n#endif\n#pragma x\nk v\n", {}, "[]\nk:v\n"},
    {"directive without argument", "#ifdef\nk v\n#endif\nm\n", {}, "[]\nm:\n"},
    {"directive case-blind, trailing words", "#IFDEF X more words\nk\n#ENDIF\n", {"X"}, "[]\nk:\n"},
};

class ControlFileParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ControlFileParseTest, MemoryAndDiskAgree) {
  const ParseCase& c = GetParam();

  CControlFileBufferMgr memory(c.text.data(), c.text.size());
  CControlFileMgr disk;
  for (const char* name : c.defines) {
    memory.AddDefine(name);
    disk.AddDefine(name);
  }
  ASSERT_TRUE(memory.Load());
  EXPECT_EQ(Dump(memory), c.expected);

  // The file must outlive the Load below, since the destructor removes it.
  const TempFile file(c.text);
  ASSERT_TRUE(disk.Load(file.Path()));
  EXPECT_EQ(Dump(disk), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ControlFileParseTest, ::testing::ValuesIn(kCases),
                         ZanNameFromLabel());

// Builds depth nested blocks that are active as long as X is undefined. The final "after" line
// shows that the parser is back at the outermost level once the #endif lines have been read.
std::string Nested(size_t depth) {
  std::string text;
  for (size_t i = 0; i < depth; ++i) {
    text += "#ifndef X\n";
  }
  text += "k v\n";
  for (size_t i = 0; i < depth; ++i) {
    text += "#endif\n";
  }
  return text + "after\n";
}

TEST(ControlFileMgr, NestingUpToTheLimitParses) {
  const std::string text = Nested(CControlFileMgr::kMaxLevels);
  CControlFileBufferMgr mgr(text.data(), text.size());
  ASSERT_TRUE(mgr.Load());
  EXPECT_EQ(Dump(mgr), "[]\nk:v\nafter:\n");
}

TEST(ControlFileMgr, NestingBeyondTheLimitIsRefused) {
  // One level more than the limit fails the whole load, and the sections are left empty rather
  // than partly filled.
  const std::string text = Nested(CControlFileMgr::kMaxLevels + 1);
  CControlFileBufferMgr memory(text.data(), text.size());
  EXPECT_FALSE(memory.Load());
  EXPECT_TRUE(memory.GetSections().empty());
  EXPECT_FALSE(memory.IsParsed());

  const TempFile file(text);
  CControlFileMgr disk;
  EXPECT_FALSE(disk.Load(file.Path()));
  EXPECT_TRUE(disk.GetSections().empty());
}

TEST(ControlFileMgr, OpenFailuresFailTheLoad) {
  CControlFileBufferMgr noData;
  EXPECT_FALSE(noData.Load());
  CControlFileBufferMgr empty("x", 0);
  EXPECT_FALSE(empty.Load());

  CControlFileMgr disk;
  EXPECT_FALSE(disk.Load((::testing::TempDir() + "no_such_control_file").c_str()));
  // This path is an existing directory, which must be refused just as a missing file is.
  EXPECT_FALSE(disk.Load(::testing::TempDir().c_str()));
  EXPECT_FALSE(disk.Load(nullptr));
}

TEST(ControlFileMgr, ReadsOnlyTheGivenSize) {
  const char text[] = "a\nb\nc";
  // Three bytes cover "a", the newline and "b". The rest of the array is readable memory, so
  // reading too far would show up as a further key c.
  CControlFileBufferMgr mgr(text, 3);
  ASSERT_TRUE(mgr.Load());
  EXPECT_EQ(Dump(mgr), "[]\na:\nb:\n");
}

TEST(ControlFileMgr, MemoryEndIsReportedAfterTheLastByte) {
  CControlFileBufferMgr mgr("ab", 2);
  ASSERT_TRUE(mgr.Open(nullptr));
  EXPECT_EQ(mgr.GetChar(), 'a');
  EXPECT_EQ(mgr.GetChar(), 'b');
  // Having read the last byte is not yet the end. Only the read that returns -1 sets it, so a loop
  // testing AtEnd before using a character does not lose the final one.
  EXPECT_FALSE(mgr.AtEnd());
  EXPECT_EQ(mgr.GetChar(), -1);
  EXPECT_TRUE(mgr.AtEnd());
  mgr.Close();
  // Close gives up the buffer, so the same manager cannot be opened a second time.
  EXPECT_FALSE(mgr.Open(nullptr));
}

TEST(ControlFileMgr, HighBytesReadAsUnsigned) {
  const char text[] = "\xff";
  CControlFileBufferMgr mgr(text, 1);
  ASSERT_TRUE(mgr.Open(nullptr));
  // If the byte were read as a signed char, 0xff would become -1 and be taken for the end of the
  // data.
  EXPECT_EQ(mgr.GetChar(), 0xff);
}

TEST(ControlFileMgr, DefinedNames) {
  CControlFileMgr mgr;
  EXPECT_FALSE(mgr.AddDefine(""));
  EXPECT_FALSE(mgr.AddDefine(nullptr));
  ASSERT_TRUE(mgr.AddDefine("Debug"));
  EXPECT_TRUE(mgr.IsDefined("DEBUG"));
  // The whole name has to match: "Debug" was defined, and a longer word beginning with it does not
  // count.
  EXPECT_FALSE(mgr.IsDefined("DEBUGX"));
  EXPECT_FALSE(mgr.IsDefined(""));
  EXPECT_FALSE(mgr.IsDefined(nullptr));
  mgr.FreeDefines();
  EXPECT_FALSE(mgr.IsDefined("debug"));
}

TEST(ControlFileMgr, FindSectionAndLine) {
  const std::string text = "top\n[Rules]\nA 1\nb 2\na 3\n[Empty]\n";
  CControlFileBufferMgr mgr(text.data(), text.size());
  ASSERT_TRUE(mgr.Load());

  const ControlFileSection* rules = ControlFileFindSection(mgr.GetSections(), "RULES");
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->m_Name, "Rules");
  EXPECT_EQ(ControlFileFindSection(mgr.GetSections(), "Rule"), nullptr);
  EXPECT_EQ(ControlFileFindSection(mgr.GetSections(), nullptr), nullptr);
  EXPECT_EQ(ControlFileFindSection(mgr.GetSections(), ""), &mgr.GetSections().front());

  const ControlFileLine* a = ControlFileFindLine(rules, "a");
  ASSERT_NE(a, nullptr);
  // Section [Rules] holds both "A 1" and "a 3". Repeated keys stay separate lines, and the lookup
  // returns the first one whatever its case.
  EXPECT_EQ(a->m_Values.at(0), "1");
  // A null key asks for the first line of the section, so the same call on the empty section below
  // gives null.
  EXPECT_EQ(ControlFileFindLine(rules, nullptr), &rules->m_Lines.front());
  EXPECT_EQ(ControlFileFindLine(rules, "c"), nullptr);
  EXPECT_EQ(ControlFileFindLine(ControlFileFindSection(mgr.GetSections(), "empty"), nullptr),
            nullptr);
  EXPECT_EQ(ControlFileFindLine(nullptr, "a"), nullptr);

  mgr.FreeSections();
  EXPECT_TRUE(mgr.GetSections().empty());
  EXPECT_FALSE(mgr.IsParsed());
}

}  // namespace
