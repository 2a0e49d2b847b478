/*
 * Table-driven checks that level texts become whole numbers held between 1 and 999, and that ratio
 * texts are either accepted and stored or refused with the caller's value left alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/devdialogs/DevFieldReaders.h"

namespace {

TEST(DevFieldReadersTest, LevelTextsHoldToTheRange) {
  const std::pair<const char*, int32_t> cases[] = {
      {"7", 7},
      {"  12", 12},
      {"+5", 5},
      {"999", 999},
      {"1000", 999},
      {"12abc", 12},
      {"abc", 1},
      {"-3", 1},
      {"", 1},
      {"0", 1},
      {"99999999999999999999999999", 999},
  };
  for (const auto& [text, level] : cases) {
    EXPECT_EQ(ReadGotoLevel(text), level) << text;
  }
}

TEST(DevFieldReadersTest, OnlyTheFirstThirtyCharactersOfALevelCount) {
  // Thirty blanks leave no digit inside the part that is read.
  EXPECT_EQ(ReadGotoLevel(std::string(30, ' ') + "55"), 1);
  // The two digits sit at positions 29 and 30, the last ones read, so this marks the exact edge of
  // the limit.
  EXPECT_EQ(ReadGotoLevel(std::string(28, ' ') + "55"), 55);
}

TEST(DevFieldReadersTest, AspectTextsRefuseZeroMissingAndEndlessParts) {
  const std::pair<const char*, float> good[] = {
      {"5:2", 2.5f}, {"1.43", 1.43f}, {" 4 : 3 ", 4.0f / 3}};
  for (const auto& [text, expected] : good) {
    float ratio = 0;
    EXPECT_TRUE(ReadAspectRatio(text, &ratio)) << text;
    EXPECT_FLOAT_EQ(ratio, expected) << text;
  }
  // Sixty-one nines still make a number, but one no float holds.
  const std::string huge(400, '9');
  const std::string tiny = "1:" + huge;
  for (const char* text : {"5:0", "0:0", "0", ":2", "5:", "1:2:3", "-1.5", "1e5", ".", "",
                           huge.c_str(), tiny.c_str(), "nan", "inf"}) {
    // A refused text must leave the output untouched; -1 is no ratio the reader would accept, so a
    // stray write shows up.
    float ratio = -1;
    EXPECT_FALSE(ReadAspectRatio(text, &ratio)) << text;
    EXPECT_EQ(ratio, -1) << text;
  }
}
}  // namespace
