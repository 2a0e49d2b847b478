/*
 * Checks the shell's text formatting, its e-mail address test and its small rectangle,
 * interpolation and timer helpers with fixed inputs.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/build/BuildParameters.h"
#include "shell/common/GameGlobals.h"
#include "shell/util/ShellFormat.h"
#include "shell/util/ShellMath.h"

namespace {

class ShellFormatTest : public ::testing::Test {
protected:
  // Both tests share process-wide globals such as g_dwFrameTime, so they are put back for whatever
  // runs next.
  void TearDown() override {
    g_BuildParams = BuildParameters{};
    ResetGameGlobalsForTests();
  }
};

TEST_F(ShellFormatTest, ListsScoresAndAddresses) {
  int32_t tips[36] = {};
  tips[0] = 7;
  tips[35] = 99;
  std::string list;
  FormatTwoDigitList(&list, tips);
  // Two digits for each of 36 entries make 72 characters, so entry 35 starts at 70.
  EXPECT_EQ(list.size(), 72u);
  EXPECT_EQ(list.substr(0, 4), "0700");
  EXPECT_EQ(list.substr(70), "99");
  std::string scores;
  FormatHighScoreValues(42, 123456789012ull, &scores);
  // Each value is padded with zeros to 12 digits, so the second one fills its half exactly.
  EXPECT_EQ(scores, "000000000042123456789012");
  const std::pair<const char*, bool> emails[] = {{"a@b.c", false}, {"ab@c.de", true},
                                                 {"a b@c.de", false}, {"ab@c,de.x", false},
                                                 {"abcdefg", false}, {"abc@defg", false}};
  for (const auto& [text, valid] : emails) {
    EXPECT_EQ(IsValidEmailAddress(text), valid) << text;
  }
}

TEST_F(ShellFormatTest, SmallMath) {
  EXPECT_TRUE(RectsDisjoint({0, 0, 10, 10}, {11, 0, 20, 10}));
  EXPECT_FALSE(RectsDisjoint({0, 0, 10, 10}, {10, 10, 20, 20})) << "touching edges overlap";
  EXPECT_FLOAT_EQ(LerpClamped(0, 10, 0, 100, 2.5f), 25.0f);
  // With equal input bounds there is no span to divide by: 5 gives the low result and 6, beyond
  // the bound, the high one.
  EXPECT_FLOAT_EQ(LerpClamped(5, 5, 1, 2, 5), 1.0f);
  EXPECT_FLOAT_EQ(LerpClamped(5, 5, 1, 2, 6), 2.0f);
  g_dwFrameTime = 16;
  uint32_t timer = 40;
  EXPECT_FALSE(TickCountdown(&timer, 100));
  EXPECT_EQ(timer, 24u);
  // 16 - 16 reaches zero, so the countdown reports true and starts again from 100.
  timer = 16;
  EXPECT_TRUE(TickCountdown(&timer, 100));
  EXPECT_EQ(timer, 100u);
}

}  // namespace
