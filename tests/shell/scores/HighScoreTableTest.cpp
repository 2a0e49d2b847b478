/*
 * Checks how high score tables in memory order, refuse, remove and look up rows, and how a
 * finished game enters them. The plain table functions are tried on the fixture's own table.
 * InsertHighScore instead takes the mode, level and game Guid from globals, picks the matching
 * entry of g_HighScoreTables and leaves its outcome in g_LastInsertedHighScore. Those globals are
 * reset around every test, so a test sets only the ones it needs before inserting.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "gameplay/common/GameplayGlobals.h"
#include "shell/scores/HighScoreInsert.h"
#include "shell/scores/HighScoreTable.h"

namespace {

class HighScoreTableTest : public ::testing::Test {
protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  static void Clean() {
    for (HighScoreTable& table : g_HighScoreTables) {
      InitHighScoreTable(&table);
    }
    g_LastInsertedHighScore = LastInsertedHighScore{};
    std::memset(g_sGameGuid, 0, kGameGuidSize);
    g_PlayMode = kPlayModeDelivery;
    g_CurrentLevel = 1;
  }
  static void SetGameGuid(const char* guid) {
    std::snprintf(g_sGameGuid, kGameGuidSize, "%s", guid);
  }

  HighScoreTable m_Table;
};

TEST_F(HighScoreTableTest, SortsByScoreThenLowerLevelAndTiesKeepTheirOrder) {
  ASSERT_TRUE(AddHighScore("three", &m_Table, "", 500, 3));
  ASSERT_TRUE(AddHighScore("two", &m_Table, "", 500, 2));
  ASSERT_TRUE(AddHighScore("low", &m_Table, "", 4294967295LL, 1));
  // This is 2^32, one more than the score before it. A comparison cut to 32 bits would see 0 here
  // and sort the row last.
  ASSERT_TRUE(AddHighScore("high", &m_Table, "", 4294967296LL, 9));
  // Same score and level as "two", so the later arrival has to stay behind the earlier one.
  ASSERT_TRUE(AddHighScore("twin", &m_Table, "", 500, 2));
  const char* order[] = {"high", "low", "two", "twin", "three"};
  ASSERT_EQ(m_Table.count, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(GetHighScoreEntry(i, &m_Table)->name, order[i]) << "row " << i;
  }
  EXPECT_EQ(GetHighScoreEntry(5, &m_Table), nullptr);
  EXPECT_EQ(GetHighScoreEntry(-1, &m_Table), nullptr);
}

TEST_F(HighScoreTableTest, RefusesBadRowsAndAnythingIntoAFullTable) {
  EXPECT_FALSE(AddHighScore("0abc", &m_Table, "", 10, 1));
  EXPECT_TRUE(AddHighScore("a0", &m_Table, "", 10, 1));
  EXPECT_FALSE(AddHighScore("", &m_Table, "", 10, 1));
  EXPECT_FALSE(AddHighScore(nullptr, &m_Table, "", 10, 1));
  EXPECT_FALSE(AddHighScore("x", &m_Table, "", 0, 1));
  EXPECT_FALSE(AddHighScore("x", &m_Table, "", 10, 0));
  EXPECT_EQ(m_Table.count, 1);
  // Starts at 1 because "a0" already holds a place. The last row added scores 100 + 24, the 124
  // expected at the top.
  for (int i = 1; i < kHighScoreCapacity; ++i) {
    ASSERT_TRUE(AddHighScore("p", &m_Table, "", 100 + i, 1));
  }
  // A full table does not push out its lowest row, even for a better score.
  EXPECT_FALSE(AddHighScore("best", &m_Table, "", 1000000, 1));
  EXPECT_EQ(m_Table.count, kHighScoreCapacity);
  EXPECT_EQ(GetHighScoreEntry(0, &m_Table)->score, 124);
}

TEST_F(HighScoreTableTest, CutsLongNamesBetweenCharacters) {
  std::string name(30, 'a');
  name += "\xC3\xA9\xC3\xA9";  // two-byte characters straddling the 31-byte limit
  ASSERT_TRUE(AddHighScore(name.c_str(), &m_Table, "", 1, 1));
  EXPECT_EQ(m_Table.rows[0].name, std::string(30, 'a'));
}

TEST_F(HighScoreTableTest, RemovesTheCurrentGamesRowsKeepingTheRestInOrder) {
  SetGameGuid("{G}");
  AddHighScore("a", &m_Table, "{G}", 90, 1);
  AddHighScore("b", &m_Table, "{H}", 80, 1);
  AddHighScore("c", &m_Table, "{G}", 70, 1);
  // Guids are compared whole, so a longer one that merely starts with the current game's Guid is
  // kept.
  AddHighScore("d", &m_Table, "{G}x", 60, 1);
  RemoveGameHighScores(&m_Table);
  ASSERT_EQ(m_Table.count, 2);
  EXPECT_EQ(m_Table.rows[0].name, "b");
  EXPECT_EQ(m_Table.rows[1].name, "d");
  // The slots freed at the end are emptied, not left holding copies of rows that moved up.
  EXPECT_TRUE(m_Table.rows[2].name.empty());
  // An index past the last row changes nothing.
  RemoveHighScoreAt(5, &m_Table);
  EXPECT_EQ(m_Table.count, 2);
}

// At period 2, types 0 and 1 share table 0, while types 2, 3 and 4 lead to tables 3, 4 and 7. An
// unknown type, or a period that does not fit the type, gives null and not a pointer outside the
// array.
TEST_F(HighScoreTableTest, BoardTypesAndPeriodsPickTheirTables) {
  const HighScoreTable* base = g_HighScoreTables.data();
  EXPECT_EQ(GetHighScoreTable(0, 2), base + 0);
  EXPECT_EQ(GetHighScoreTable(1, 2), base + 0);
  EXPECT_EQ(GetHighScoreTable(2, 2), base + 3);
  EXPECT_EQ(GetHighScoreTable(3, 2), base + 4);
  EXPECT_EQ(GetHighScoreTable(4, 2), base + 7);
  EXPECT_EQ(GetHighScoreTable(4, 3), nullptr);
  EXPECT_EQ(GetHighScoreTable(2, -2), nullptr);
  EXPECT_EQ(GetHighScoreTable(5, 0), nullptr);
}

TEST_F(HighScoreTableTest, InsertsIntoTheModesTableReplacingTheGamesEarlierRow) {
  SetGameGuid("{GAME}");
  g_CurrentLevel = 4;
  ASSERT_TRUE(InsertHighScore("Ann", 300));
  // The Guid is unchanged, so this row replaces the 300 from the same game and the count stays at
  // 1.
  ASSERT_TRUE(InsertHighScore("Ann", 700));
  const HighScoreTable& delivery = g_HighScoreTables[kLocalDeliveryTable];
  ASSERT_EQ(delivery.count, 1);
  EXPECT_EQ(delivery.rows[0].score, 700);
  EXPECT_EQ(delivery.rows[0].level, 4);
  EXPECT_NE(delivery.rows[0].inserted, 0u);
  ASSERT_TRUE(g_LastInsertedHighScore.bValid);
  EXPECT_EQ(g_LastInsertedHighScore.row.score, 700);
  EXPECT_EQ(g_LastInsertedHighScore.nPlayMode, kPlayModeDelivery);

  g_PlayMode = kPlayModeRelax;
  ASSERT_TRUE(InsertHighScore("Ann", 50));
  EXPECT_EQ(g_HighScoreTables[kLocalRelaxTable].count, 1);
  // Only the table of the current mode is searched for earlier rows, so the Delivery row survives
  // although it has the same Guid.
  EXPECT_EQ(g_HighScoreTables[kLocalDeliveryTable].count, 1);
  EXPECT_EQ(g_LastInsertedHighScore.nPlayMode, kPlayModeRelax);
  EXPECT_FALSE(InsertHighScore("", 50));
}

TEST_F(HighScoreTableTest, AFullTableTakesNoInsertAndNothingIsRemembered) {
  HighScoreTable& relax = g_HighScoreTables[kLocalRelaxTable];
  for (int i = 0; i < kHighScoreCapacity; ++i) {
    // The rows carry another game's Guid; rows of the current game would be removed first and make
    // space.
    AddHighScore("p", &relax, "{OTHER}", 10 + i, 1);
  }
  g_PlayMode = kPlayModeRelax;
  SetGameGuid("{NEW}");
  // The answer is true even though the table had no space. Whether a row really went in is told by
  // bValid.
  EXPECT_TRUE(InsertHighScore("Bo", 100000));
  EXPECT_EQ(relax.count, kHighScoreCapacity);
  EXPECT_FALSE(g_LastInsertedHighScore.bValid);
}

}  // namespace
