/*
 * Checks the player's tokens, score and shipping total, above all at their limits, and the 20-byte
 * saved section. The tests work on the global player, which the fixture clears before and after;
 * the penalty tests also set the play mode, level and goal, so teardown puts those back. Tokens
 * and score differ in what they answer: adding tokens returns the sum before clamping, adding
 * score returns the value actually kept.
 */
#include <gtest/gtest.h>

#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/level/LevelMgr.h"
#include "gameplay/player/Player.h"
#include "support/TestNames.h"

namespace {

class PlayerTest : public ::testing::Test {
protected:
  void SetUp() override { g_Player.Clear(); }
  void TearDown() override {
    g_Player.Clear();
    g_LevelMgr = CLevelMgr{};
    g_PlayMode = 0;
    g_CurrentLevel = 1;
  }
};

// nAnswer is 64 bits wide because the unclamped sum may not fit in 32. Adding 20 to 999990 answers
// 1000010, while the balance stops at 999999.
struct TokenCase {
  const char* name;
  int32_t nStart;
  int32_t nAdd;
  int64_t nAnswer;
  int32_t nBalance;
};

class Tokens : public PlayerTest, public ::testing::WithParamInterface<TokenCase> {};

TEST_P(Tokens, BalanceIsClampedAndTheSumAnswered) {
  const TokenCase& c = GetParam();
  g_Player.AddTokens(c.nStart);
  EXPECT_EQ(g_Player.AddTokens(c.nAdd), c.nAnswer);
  EXPECT_EQ(g_Player.GetTokens(), c.nBalance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Tokens,
    ::testing::Values(TokenCase{"below zero", 3, -5, -2, 0},
                      TokenCase{"plain", 10, 15, 25, 25},
                      TokenCase{"above the cap", 999990, 20, 1000010, 999999},
                      TokenCase{"largest add", 999999, INT32_MAX, 999999LL + INT32_MAX, 999999},
                      TokenCase{"smallest add", 0, INT32_MIN, INT32_MIN, 0}),
    ZanNameFromLabel{});

TEST_F(PlayerTest, SpendingAnswersTheUnclampedDifference) {
  g_Player.AddTokens(40);
  EXPECT_EQ(g_Player.SpendTokens(50), -10);
  EXPECT_EQ(g_Player.GetTokens(), 0);
  // Spending a negative amount adds tokens. The value is widened before the minus sign because the
  // negative of INT32_MIN does not fit in 32 bits.
  EXPECT_EQ(g_Player.SpendTokens(INT32_MIN), -int64_t{INT32_MIN});
  EXPECT_EQ(g_Player.GetTokens(), CPlayer::kMaxTokens);
}

TEST_F(PlayerTest, ScoreStopsAtTheCap) {
  g_Player.AddScore(INT32_MAX);
  // With the add before the loop this makes 471 times INT32_MAX, about 1.01 trillion, which is
  // enough to reach the cap.
  for (int32_t i = 0; i < 470; ++i) {
    g_Player.AddScore(INT32_MAX);
  }
  EXPECT_EQ(g_Player.GetScore(), CPlayer::kMaxScore);
  EXPECT_EQ(g_Player.AddScore(-1), CPlayer::kMaxScore - 1);
  EXPECT_EQ(g_Player.AddScore(1), CPlayer::kMaxScore);
  EXPECT_EQ(g_Player.AddScore(1), CPlayer::kMaxScore);
}

TEST_F(PlayerTest, PointsGoToTotalAndScore) {
  g_Player.AddPoints(120);
  g_Player.AddPoints(30);
  EXPECT_EQ(g_Player.GetShippingTotal(), 150);
  EXPECT_EQ(g_Player.GetScore(), 150);
}

// The shipping total stops at the largest int while the score grows past it.
TEST_F(PlayerTest, PointsPastTheLargestTotalStopThereAndStillScore) {
  g_Player.AddPoints(INT32_MAX);
  g_Player.AddPoints(INT32_MAX);
  EXPECT_EQ(g_Player.GetShippingTotal(), INT32_MAX);
  EXPECT_EQ(g_Player.GetScore(), int64_t{INT32_MAX} * 2);
}

// A loaded score far past the cap, or far below zero, saturates instead of overflowing.
TEST_F(PlayerTest, LoadedExtremesDoNotOverflow) {
  uint8_t bytes[20] = {};
  // The score fills the first 8 bytes, lowest byte first. Seven 0xFF bytes and a top byte of 0x7F
  // make INT64_MAX; further down, zeros under 0x80 make INT64_MIN. Load() accepts both, and the
  // cap applies only at the next AddScore(). There is no floor at zero: the low extreme stays at
  // INT64_MIN.
  for (int32_t i = 0; i < 8; ++i) {
    bytes[i] = i == 7 ? 0x7F : 0xFF;
  }
  ASSERT_EQ(g_Player.Load(bytes, bytes + 20), bytes + 20);
  EXPECT_EQ(g_Player.AddScore(5), CPlayer::kMaxScore);
  bytes[7] = 0x80;
  for (int32_t i = 0; i < 7; ++i) {
    bytes[i] = 0;
  }
  ASSERT_EQ(g_Player.Load(bytes, bytes + 20), bytes + 20);
  EXPECT_EQ(g_Player.AddScore(-5), INT64_MIN);
}

// nAnswer is the penalty reported and nLeft the total afterwards. The two need not agree, since a
// penalty can be answered without being taken off.
struct PenaltyCase {
  const char* name;
  int32_t nMode;
  int32_t nLevel;
  int32_t nTotal;
  int32_t nAsked;
  int32_t nAnswer;
  int32_t nLeft;
};

class RelaxPenalties : public PlayerTest, public ::testing::WithParamInterface<PenaltyCase> {};

// The level's goal is 1000 points.
TEST_P(RelaxPenalties, PenaltyComesOffTheShippingTotal) {
  const PenaltyCase& c = GetParam();
  g_PlayMode = c.nMode;
  g_CurrentLevel = c.nLevel;
  g_LevelMgr.m_nShippingGoal = 1000;
  g_Player.SetShippingTotal(c.nTotal);
  EXPECT_EQ(g_Player.ApplyRelaxPenalty(c.nAsked), c.nAnswer);
  EXPECT_EQ(g_Player.GetShippingTotal(), c.nLeft);
  EXPECT_EQ(g_Player.GetScore(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RelaxPenalties,
    ::testing::Values(PenaltyCase{"level 1", 1, 1, 200, 50, 1, 199},
                      PenaltyCase{"level 2", 1, 2, 200, 50, 5, 195},
                      PenaltyCase{"level 2 small", 1, 2, 200, 3, 3, 197},
                      PenaltyCase{"level 3 below the penalty", 1, 3, 30, 50, 50, 0},
                      PenaltyCase{"goal met", 1, 3, 1000, 50, 50, 1000},
                      PenaltyCase{"delivery", 0, 3, 200, 50, 50, 200}),
    ZanNameFromLabel{});

TEST_F(PlayerTest, SectionRoundTrip) {
  g_Player.AddScore(INT32_MAX);
  g_Player.AddScore(INT32_MAX);
  g_Player.AddTokens(77);
  // A negative total must survive the round trip unclamped, and the score, twice INT32_MAX, needs
  // more than a signed 32-bit field.
  g_Player.SetShippingTotal(-3);
  g_Player.SetTouchStreak(4);
  uint8_t bytes[20];
  ASSERT_EQ(g_Player.Save(bytes, bytes + 20), bytes + 20);
  const CPlayer saved = g_Player;
  g_Player.Clear();
  ASSERT_EQ(g_Player.Load(bytes, bytes + 20), bytes + 20);
  EXPECT_EQ(g_Player.GetScore(), saved.GetScore());
  EXPECT_EQ(g_Player.GetTokens(), 77);
  EXPECT_EQ(g_Player.GetShippingTotal(), -3);
  EXPECT_EQ(g_Player.GetTouchStreak(), 4);
}

}  // namespace
