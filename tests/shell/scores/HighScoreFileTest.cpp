/*
 * Checks that high score tables survive the trip into sections of the settings file and back,
 * including damaged, oversized and interrupted files. A test fills a table with AddHighScore,
 * SaveHighScoreTable writes a row count and numbered keys for each row, and LoadHighScoreTable
 * rebuilds the table from them. The whole-set functions work on g_HighScoreTables and g_sIniFile
 * instead, and LoadHighScoreTables is called before them so that the tables have their section
 * names. The settings save can also carry the tables, through the writes placed in its context.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/win32/PrivateProfile.h"
#include "shell/ShellTestFolder.h"
#include "shell/scores/HighScoreFile.h"
#include "shell/settings/GameSettings.h"
#include "support/TestNames.h"

namespace {

class HighScoreFileTest : public ShellFolderTest {
protected:
  void SetUp() override {
    ShellFolderTest::SetUp();
    ResetTables();
  }
  void TearDown() override {
    ResetTables();
    ShellFolderTest::TearDown();
  }
  // The tables are globals that outlive a test, so they are emptied both before and after each
  // one.
  static void ResetTables() {
    for (HighScoreTable& table : g_HighScoreTables) {
      InitHighScoreTable(&table);
    }
  }
  // Reads a raw key through the profile API, so a test sees the stored text and not what the
  // loader makes of it. A missing key gives an empty string.
  std::string Get(const char* section, const char* key) const {
    char text[128] = {};
    GetPrivateProfileStringA(section, key, "", text, sizeof text, g_sIniFile.c_str());
    return text;
  }
};

TEST_F(HighScoreFileTest, SavesTwelveDigitGroupsAndLoadsBackSorted) {
  HighScoreTable table;
  AddHighScore("Ann", &table, "{A}", 1234, 7);
  AddHighScore("Bo", &table, "{B}", 99999, 2);
  EXPECT_EQ(SaveHighScoreTable("Scores0", table), 2);
  EXPECT_EQ(Get("Scores0", "NumEntries"), "2");
  EXPECT_EQ(Get("Scores0", "Name02"), "Ann");
  // Score and level are each padded to twelve digits and joined: 1234 and 7 become 000000001234
  // and 000000000007. Ann is in row 02 because rows are written in sorted order and Bo has the
  // higher score.
  EXPECT_EQ(Get("Scores0", "Values02"), "000000001234000000000007");
  EXPECT_EQ(Get("Scores0", "GameGuid01"), "{B}");
  HighScoreTable back;
  EXPECT_EQ(LoadHighScoreTable(&back, "Scores0"), 2);
  EXPECT_TRUE(back.rows[0].IsEqual(table.rows[0]));
  EXPECT_TRUE(back.rows[1].IsEqual(table.rows[1]));
  EXPECT_EQ(back.rows[1].gameGuid, "{A}");
}

// A score above twelve digits makes the text longer than 24 characters, so the border between
// score and level can no longer be found by counting from the front.
TEST_F(HighScoreFileTest, ScoresOfThirteenDigitsAndMoreRoundTrip) {
  HighScoreTable table;
  AddHighScore("T", &table, "", 1000000000000LL, 12);
  AddHighScore("Q", &table, "", 1000000000000000LL, 345);
  SaveHighScoreTable("Scores4", table);
  HighScoreTable back;
  ASSERT_EQ(LoadHighScoreTable(&back, "Scores4"), 2);
  EXPECT_EQ(back.rows[0].score, 1000000000000000LL);
  EXPECT_EQ(back.rows[0].level, 345);
  EXPECT_EQ(back.rows[1].score, 1000000000000LL);
  EXPECT_EQ(back.rows[1].level, 12);
}

struct ValuesCase {
  const char* name;
  const char* text;
  int64_t score;
  int32_t level;
};

// Up to 24 characters, the first twelve are the score and the next twelve the level. Longer text
// made only of digits is split from the end: the last twelve are the level and everything before
// them the score, so 100000000000000 and 345 come apart correctly. Longer text with a letter goes
// back to the split from the front. Each group is read up to its first bad character, may start
// with blanks or a sign, and stops at the largest value of its type.
const ValuesCase kValuesCases[] = {
    {"ordinary", "000000001234000000000007", 1234, 7},
    {"twelve digits only", "000000001234", 1234, 0},
    {"default", "000000000000000000000000000", 0, 0},
    {"fifteen digit score", "100000000000000000000000345", 100000000000000, 345},
    {"letter in the score", "00000000012a000000000007", 12, 7},
    {"long with a letter", "000000000012000000000007x99", 12, 7},
    {"empty", "", 0, 0},
    {"past the largest score", "99999999999999999999999999999999000000000001",
     INT64_MAX, 1},
    {"past the largest level", "000000000001999999999999", 1, INT32_MAX},
    {"signed groups", "+00000000500-00000000003", 500, -3},
    {"blanks before a group", "   000000500      000003", 500, 3},
};

class HighScoreValuesTest : public ::testing::TestWithParam<ValuesCase> {};

TEST_P(HighScoreValuesTest, SplitsIntoScoreAndLevel) {
  // Both start at -1, a value that no case expects, so an output that the parser leaves unset is
  // noticed.
  int64_t score = -1;
  int32_t level = -1;
  ParseHighScoreValues(GetParam().text, &score, &level);
  EXPECT_EQ(score, GetParam().score);
  EXPECT_EQ(level, GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Texts, HighScoreValuesTest, ::testing::ValuesIn(kValuesCases),
                         ZanNameFromLabel());

TEST_F(HighScoreFileTest, DropsBadRowsAndStopsAtTheTableOrRow99) {
  // Row 1 has only twelve digits, so its level reads as 0 and the row is refused. Row 2 is refused
  // because its name starts with a zero. Row 3 has no name key and gets the default name, and row
  // 4 is whole. That leaves Cy with 40 above "---" with 30.
  WriteFile(g_sIniFile,
            "[Scores0]\r\nNumEntries=4\r\nName01=Ann\r\nValues01=000000000010\r\n"
            "Name02=0abc\r\nValues02=000000000010000000000001\r\n"
            "Values03=000000000030000000000001\r\n"
            "Name04=Cy\r\nValues04=000000000040000000000002\r\n"
            "[Scores4]\r\nNumEntries=2147483647\r\nName100=Far\r\n"
            "Values100=000000000099000000000001\r\n");
  HighScoreTable table;
  ASSERT_EQ(LoadHighScoreTable(&table, "Scores0"), 2);
  EXPECT_EQ(table.rows[0].name, "Cy");
  EXPECT_EQ(table.rows[1].name, "---") << "a missing name reads as its default";
  EXPECT_EQ(LoadHighScoreTable(&table, "Scores4"), 0) << "row 100 is never read";
}

TEST_F(HighScoreFileTest, AHugeRowCountOfFullRowsStopsWhenTheTableIsFull) {
  std::string text = "[Scores0]\r\nNumEntries=2147483647\r\n";
  for (int n = 1; n <= 30; ++n) {
    char row[96];
    std::snprintf(row, sizeof row, "Name%02i=P%i\r\nValues%02i=%012i000000000001\r\n", n, n, n,
                  n);
    text += row;
  }
  WriteFile(g_sIniFile, text);
  HighScoreTable table;
  EXPECT_EQ(LoadHighScoreTable(&table, "Scores0"), kHighScoreCapacity);
  // Rows are taken in file order until the table is full, not by score. Row n scores n, so the
  // first 25 rows fill the table and P25 leads it, while P26 to P30 are never added although they
  // score more.
  EXPECT_EQ(table.rows[0].name, "P25");
}

TEST_F(HighScoreFileTest, BothLocalTablesSaveInOneWriteAndLoadThroughTheSettings) {
  LoadHighScoreTables();
  EXPECT_EQ(g_HighScoreTables[0].section, "Scores0");
  EXPECT_EQ(g_HighScoreTables[4].section, "Scores4");
  for (int i = 0; i < 3; ++i) {
    AddHighScore("D", &g_HighScoreTables[0], "", 100 + i, 1);
  }
  AddHighScore("R", &g_HighScoreTables[4], "", 5, 1);
  ASSERT_TRUE(SaveHighScoreTables());
  // Two rows remain. The next save rewrites rows 01 and 02 and the count but does not erase the
  // keys of row 03, so a load has to trust NumEntries and not the keys it finds.
  RemoveHighScoreAt(0, &g_HighScoreTables[0]);
  ASSERT_TRUE(SaveHighScoreTables());
  EXPECT_EQ(Get("Scores0", "NumEntries"), "2");
  EXPECT_EQ(Get("Scores0", "Name03"), "D") << "rows past the count stay in the file";
  // The tables are emptied first so that what is checked below can only have come from the file.
  ResetTables();
  LoadHighScoreTables();
  EXPECT_EQ(g_HighScoreTables[0].count, 2);
  EXPECT_EQ(g_HighScoreTables[4].count, 1);
  EXPECT_EQ(g_HighScoreTables[4].rows[0].score, 5);
}

// The profile reader strips outer blanks and one pair of surrounding quotes from a value, so the
// save has to protect names and Guids that have their own.
TEST_F(HighScoreFileTest, NamesWithOuterBlanksOrQuotesReadBackAsTheyWere) {
  HighScoreTable table;
  AddHighScore(" Ann ", &table, "'{A}'", 3, 1);
  AddHighScore("\"Bo\"", &table, "", 2, 1);
  SaveHighScoreTable("Scores0", table);
  HighScoreTable back;
  ASSERT_EQ(LoadHighScoreTable(&back, "Scores0"), 2);
  EXPECT_EQ(back.rows[0].name, " Ann ");
  EXPECT_EQ(back.rows[0].gameGuid, "'{A}'");
  EXPECT_EQ(back.rows[1].name, "\"Bo\"");
}

// A row's name as inserted (or as found in the file) and the name it keeps; a null kept name
// means the row is refused, at insert and at load alike.
struct NameTripCase {
  const char* name;
  std::string given;
  const char* kept;
};

// A name holds at most 31 bytes. Each control character and each byte that is not part of valid
// UTF-8 becomes one '?', so 40 stray bytes end as 31 question marks. In "long accented" nine lead
// bytes stand alone and turn into '?', while the tenth forms a whole letter with the byte after
// it. In "cut inside a letter" the letter would end at byte 32, so it is dropped whole and 30
// bytes remain.
const NameTripCase kNameTripCases[] = {
    {"plain", "Ann", "Ann"},
    {"outer blanks", "  Ann ", "  Ann "},
    {"quoted", "'Bo'", "'Bo'"},
    {"line break", "A\nB=1", "A?B=1"},
    {"tab and escape", "A\tB\x1b", "A?B?"},
    {"lone continuation bytes", std::string(40, '\x80'), "???????????????????????????????"},
    {"cut lead byte", "Ann\xC3", "Ann?"},
    {"overlong slash", "\xC0\xAFx", "??x"},
    {"surrogate", "\xED\xA0\x80", "???"},
    {"long accented", std::string(15, 'a') + std::string(10, '\xC3') + "\xA9",
     "aaaaaaaaaaaaaaa?????????\xC3\xA9"},
    {"cut inside a letter", std::string(30, 'a') + "\xC3\xA9", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    {"leading zero", "0Ann", nullptr},
    {"empty", "", nullptr},
};

class HighScoreNameTripTest : public HighScoreFileTest,
                              public ::testing::WithParamInterface<NameTripCase> {};

// Inserted, or written into the file by hand (quoted, so the reader gives it back whole), the row
// keeps one name through every save and load.
TEST_P(HighScoreNameTripTest, ARowKeepsItsNameThroughEveryCycle) {
  const NameTripCase& c = GetParam();
  for (const bool byHand : {false, true}) {
    HighScoreTable table;
    if (byHand) {
      // An empty name that is present in the file is refused, unlike a missing name key, which
      // reads as the default.
      WritePrivateProfileBatchA({{"Scores0", "NumEntries", "1"},
                                 {"Scores0", "Name01", '"' + c.given + '"'},
                                 {"Scores0", "Values01", "000000000005000000000001"}},
                                g_sIniFile.c_str());
      LoadHighScoreTable(&table, "Scores0");
    } else {
      EXPECT_EQ(AddHighScore(c.given.c_str(), &table, "", 5, 1), c.kept != nullptr);
    }
    // The check comes before the save and load, so cycle 0 sees the row as first taken in and the
    // later cycles see it after one and two trips. A name that changed again on each trip would
    // fail here.
    for (int cycle = 0; cycle < 3; ++cycle) {
      ASSERT_EQ(table.count, c.kept != nullptr ? 1 : 0)
          << "by hand " << byHand << ", cycle " << cycle;
      if (c.kept != nullptr) {
        EXPECT_EQ(table.rows[0].name, c.kept) << "by hand " << byHand << ", cycle " << cycle;
      }
      SaveHighScoreTable("Scores0", table);
      LoadHighScoreTable(&table, "Scores0");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Names, HighScoreNameTripTest, ::testing::ValuesIn(kNameTripCases),
                         ZanNameFromLabel());

// A NUL in a name the file holds is a '?' like any control character, not the name's end, and the
// row keeps that name through every cycle.
TEST_F(HighScoreFileTest, ANulInAStoredNameIsMendedNotCut) {
  // The length is given because the literal contains a NUL, at which the string would otherwise
  // end. The 74 bytes are 11 for the section line, 14 for the count, 14 for the name and 35 for
  // the values.
  WriteFile(g_sIniFile, std::string("[Scores0]\r\nNumEntries=1\r\nName01=An\0na\r\n"
                                    "Values01=000000000005000000000001\r\n",
                                    74));
  HighScoreTable table;
  for (int cycle = 0; cycle < 3; ++cycle) {
    LoadHighScoreTable(&table, "Scores0");
    ASSERT_EQ(table.count, 1) << "cycle " << cycle;
    EXPECT_EQ(table.rows[0].name, "An?na") << "cycle " << cycle;
    EXPECT_EQ(table.rows[0].score, 5) << "cycle " << cycle;
    SaveHighScoreTable("Scores0", table);
  }
}

TEST_F(HighScoreFileTest, NoSettingsPathSavesAndLoadsNothing) {
  g_sIniFile.clear();
  HighScoreTable table;
  AddHighScore("A", &table, "", 1, 1);
  // The result is the number of rows written, so 0 here means that the row in the table went
  // nowhere.
  EXPECT_EQ(SaveHighScoreTable("Scores0", table), 0);
  EXPECT_EQ(LoadHighScoreTable(&table, "Scores0"), 0);
  EXPECT_FALSE(SaveHighScoreTables());
}

TEST_F(HighScoreFileTest, TheSettingsSaveWritesTheTablesBeforeMiscInTheSameFile) {
  LoadHighScoreTables();
  AddHighScore("Ann", &g_HighScoreTables[0], "{A}", 10, 1);
  AddHighScore("Bad\nName=1", &g_HighScoreTables[0], "{B}", 5, 1);
  AddHighScore("Rae", &g_HighScoreTables[4], "{R}", 7, 2);
  OptionsSaveContext context;
  context.tableWrites = LocalHighScoreWrites();
  EXPECT_TRUE(SaveGameOptions(g_sIniFile, g_Options, context)) << "the broken name was mended";
  const std::string text = ReadFile(g_sIniFile);
  const size_t audio = text.find("[Audio]");
  const size_t delivery = text.find("[Scores0]");
  const size_t relax = text.find("[Scores4]");
  const size_t misc = text.find("[Misc]");
  // Checking [Misc] alone is enough. A section that is missing gives npos, the largest value, so
  // the chain of comparisons below would fail for it.
  ASSERT_NE(misc, std::string::npos);
  EXPECT_LT(audio, delivery);
  EXPECT_LT(delivery, relax);
  EXPECT_LT(relax, misc);
  EXPECT_EQ(Get("Scores0", "Name01"), "Ann");
  EXPECT_EQ(Get("Scores0", "Values02"), "000000000005000000000001") << "the row's other keys";
  EXPECT_EQ(Get("Scores4", "Name01"), "Rae");
  EXPECT_EQ(Get("Scores0", "Name02"), "Bad?Name=1");
  // With its line break kept, the name would have started a new line in the file and been read as
  // a separate key.
  EXPECT_EQ(text.find("\nName=1"), std::string::npos) << "no key of its own";
}

TEST_F(HighScoreFileTest, AKilledSaveLeavesTheOldTablesOrTheNew) {
  LoadHighScoreTables();
  AddHighScore("Old", &g_HighScoreTables[0], "", 1, 1);
  AddHighScore("Old", &g_HighScoreTables[4], "", 1, 1);
  ASSERT_TRUE(SaveHighScoreTables());
  for (int round = 0; round < 12; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child changes only its own copy of the tables. The parent keeps the "Old" rows in
      // memory and uses them to restore the file after a round.
      for (HighScoreTable* table : {&g_HighScoreTables[0], &g_HighScoreTables[4]}) {
        ClearHighScoreTable(table);
        for (int i = 0; i < kHighScoreCapacity; ++i) {
          AddHighScore("New", table, "", 10 + i, 1);
        }
      }
      OptionsSaveContext context;
      context.tableWrites = LocalHighScoreWrites();
      for (;;) {
        SaveGameOptions(g_sIniFile, g_Options, context);
      }
    }
    // The delay grows from 1 ms to 10.9 ms, so the kills fall at different points of the save
    // loop.
    usleep(static_cast<useconds_t>(1000 + round * 900));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    HighScoreTable delivery;
    HighScoreTable relax;
    LoadHighScoreTable(&delivery, "Scores0");
    LoadHighScoreTable(&relax, "Scores4");
    // The counts must agree across both tables: 1 and 1 is the old state, 25 and 25 the new. A
    // pair such as 25 and 1 would mean that the kill split the save, and it matches neither.
    const bool old = delivery.count == 1 && relax.count == 1 && delivery.rows[0].name == "Old";
    const bool fresh = delivery.count == kHighScoreCapacity && relax.count == kHighScoreCapacity;
    EXPECT_TRUE(old || fresh) << "round " << round << ": " << delivery.count << " and "
                              << relax.count;
    // Without this, later rounds would start from the new tables and could no longer show a change
    // from old to new.
    if (fresh) {
      ASSERT_TRUE(SaveHighScoreTables()) << "back to the old tables";
    }
  }
}

}  // namespace
