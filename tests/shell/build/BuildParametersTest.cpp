/*
 * Checks how build parameters are read from section text: the defaults, the limits on numbers, and
 * the rules where one setting overrules another. Each case passes a short text through Read, which
 * parses it into a fresh info object and returns the resulting parameters, so no case affects the
 * next.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/info/ZanInfo.h"
#include "shell/build/BuildParameters.h"

namespace {

BuildParameters Read(const std::string& text, bool english = true) {
  CZanInfo info;
  info.InitDefaults();
  // Empty text skips the load, which leaves only the defaults to read from.
  EXPECT_TRUE(text.empty() ||
              info.LoadFromMemory(nullptr, static_cast<int32_t>(text.size()), text.c_str()));
  BuildParameters params;
  ReadBuildParameters(info, english, &params);
  return params;
}

TEST(BuildParametersTest, DefaultsWithoutAnyFile) {
  const BuildParameters p = Read("");
  EXPECT_EQ(p.sVersionSuffix, "unl");
  EXPECT_EQ(p.sRegistryFolder, "Software\\Zandrex\\VirezaduVuvuziv");
  EXPECT_TRUE(p.bRemoveAllHighScores);
  EXPECT_EQ(p.nAutoSaveFrequencySeconds, 60);
  EXPECT_FALSE(p.bEnableImeOnlyInTextDialogs);
  EXPECT_EQ(p.sThousandsSeparator, ",");
  EXPECT_EQ(Read("", false).sThousandsSeparator, " ");
  EXPECT_TRUE(Read("", false).bEnableImeOnlyInTextDialogs);
}

TEST(BuildParametersTest, RulesOverTheRawValues) {
  // A value of 5 is too small and falls back to the default 60, not to the nearest limit; 10 is
  // kept.
  EXPECT_EQ(Read("[BUILD]\nAUTO_SAVE_TO_FILE_FREQUENCY_IN_SECONDS=5\n").nAutoSaveFrequencySeconds,
            60);
  EXPECT_EQ(Read("[BUILD]\nAUTO_SAVE_TO_FILE_FREQUENCY_IN_SECONDS=10\n").nAutoSaveFrequencySeconds,
            10);
  // Zero, a negative and an overlarge multiplier all become 1, which leaves amounts unchanged.
  for (const char* bad : {"0", "200000", "-3"}) {
    const std::string text = std::string("[string]\nID=CURRENCY_MULTIPLIER\nval=") + bad + "\n";
    EXPECT_EQ(Read(text).nCurrencyMultiplier, 1) << bad;
  }
  EXPECT_EQ(Read("[string]\nID=CURRENCY_DIVISOR\nval=100\n").nCurrencyDivisor, 100);
  // Both sections ask for the second logo, yet the partner's skip of the first one wins.
  const BuildParameters skip =
      Read("[BUILD]\nDO_LOGO_2=true\n[PARTNER]\nSKIP_LOGO_1=true\nDO_LOGO_2=true\n");
  EXPECT_TRUE(skip.bSkipLogo1);
  EXPECT_FALSE(skip.bDoLogo2) << "no second logo screen when the first is skipped";
  EXPECT_TRUE(Read("[BUILD]\nDO_LOGO_2=true\n").bDoLogo2);
  EXPECT_EQ(Read("[LOCALIZE]\nLOCALIZE_VERSION_SUFFIX=de\n").sLocalizeVersionSuffix, "de");
  EXPECT_EQ(Read("[PARTNER]\nEXTERNAL_TITLE_SCREEN=p.jpg\n").sExternalTitleScreen, "p.jpg");
  EXPECT_EQ(Read("[BUILD]\nTELL_FRIEND_SERVER=friends.example.test\n").sTellFriendServer,
            "friends.example.test");
  EXPECT_EQ(Read("").sTellFriendServer, "");
}

TEST(BuildParametersTest, OnlyAFormatWithOneStringConversionIsKept) {
  // A doubled percent sign is literal text, so "a=%s&b=100%%" has one conversion and passes, while
  // "%%s" has none and fails.
  const std::pair<const char*, bool> cases[] = {
      {"email=%s", true},   {"a=%s&b=100%%", true}, {"%s%s", false}, {"%n%s", false},
      {"%x", false},        {"plain", false},       {"%", false},    {"%%s", false}};
  for (const auto& [format, safe] : cases) {
    EXPECT_EQ(IsSafeEmailPostFormat(format), safe) << format;
    const std::string text = std::string("[BUILD]\nEMAIL_POST_STRING=") + format + "\n";
    // A refused format leaves the field empty.
    EXPECT_EQ(Read(text).sEmailPostString, safe ? format : "") << format;
  }
}

}  // namespace
