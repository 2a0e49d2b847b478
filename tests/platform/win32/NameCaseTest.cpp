#include "platform/win32/NameCase.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestNames.h"

namespace {

// Pairs of names and whether they are the same name. The neighbours of the letter ranges ('@',
// '[', '`', '{') and the bytes of other alphabets never fold, whatever the locale.
struct NameCaseRow {
  const char* name;
  std::string a;
  std::string b;
  bool same;
};

const NameCaseRow kRows[] = {
    {"letters either way", "GameWindow", "gAMEwINDOW", true},
    {"digits and marks stay", "Key_1-2", "KEY_1-2", true},
    {"at sign is no letter", "@", "`", false},
    {"brackets are no letters", "[", "{", false},
    {"latin-1 letters stay", "\xC4", "\xE4", false},
    {"utf-8 letters stay", "\xC3\x84", "\xC3\xA4", false},
    {"lengths differ", "Display", "Display ", false},
    {"empty names", "", "", true},
};

class NameCaseTest : public ::testing::TestWithParam<NameCaseRow> {};

TEST_P(NameCaseTest, OnlyAsciiLettersFold) {
  const NameCaseRow& row = GetParam();
  EXPECT_EQ(SameNameNoCase(row.a, row.b), row.same);
  EXPECT_EQ(SameNameNoCase(row.b, row.a), row.same);
  EXPECT_EQ(NameFoldedLower(row.a) == NameFoldedLower(row.b), row.same);
}

INSTANTIATE_TEST_SUITE_P(Names, NameCaseTest, ::testing::ValuesIn(kRows), ZanNameFromLabel());

}  // namespace
