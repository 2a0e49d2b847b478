/*
 * Checks that the shipped info files hold the strings and build keys listed here, and that reading
 * them gives the expected build parameters. The fixture loads eight files into one CZanInfo before
 * each test, so a lookup does not depend on which file holds a record. Two tests look up raw
 * entries by name; the third passes the same data through ReadBuildParameters and compares the
 * result with a default-constructed BuildParameters.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/info/ZanInfo.h"
#include "shell/build/BuildParameters.h"

namespace {

// The info files the game ships in its main archive, read straight from the content tree.
class ContentInfoTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Called once ahead of the loop, not per file, since the files are meant to gather in the same
    // object.
    m_Info.InitDefaults();
    for (const char* name : {"game.znf", "build.znf", "config.znf", "partner.znf", "localize.znf",
                             "ingamead.znf", "language.znf", "lang-english.znf"}) {
      std::string text;
      const std::string path = std::string(ZAN_SOURCE_DIR) + "/content/main/info/" + name;
      // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a partly
      // loaded set.
      ASSERT_TRUE(ZanReadWholeFile(path.c_str(), text)) << name;
      ASSERT_TRUE(m_Info.LoadFromMemory(nullptr, static_cast<int32_t>(text.size()), text.c_str()))
          << name;
    }
  }
  // Finds the record by type alone, with no id. Null comes back both when the record is absent and
  // when it lacks the key, so callers need only one check.
  const char* Value(const char* type, const char* key) const {
    const ZanInfoRecord* record = m_Info.FindRecord(type, nullptr, nullptr);
    return record != nullptr ? record->GetString(key, nullptr) : nullptr;
  }

  CZanInfo m_Info;
};

TEST_F(ContentInfoTest, EveryStringIdTheShellLooksUpIsThere) {
  for (const char* id : {"ZNS_GAME_TITLE", "GAME_TITLE", "ZNS_USER_GUEST", "ZNS_INTERNALERROR",
                         "ZNS_CANTINITGRAPHICS", "ERROR_DESKTOP_BITDEPTH", "ZNS_ERROR_LOADGAME",
                         "THOUSANDS_SEPARATOR", "CURRENCY_SYMBOL", "CURRENCY_MULTIPLIER",
                         "CURRENCY_DIVISOR", "CURRENCY_SYMBOL_AT_END"}) {
    const ZanInfoRecord* record = m_Info.FindRecord("string", id, "ID");
    // Fatal because the record is dereferenced next; the streamed id tells which string is
    // missing.
    ASSERT_NE(record, nullptr) << id;
    EXPECT_NE(record->GetString("val", nullptr), nullptr) << id;
  }
}

TEST_F(ContentInfoTest, EveryBuildKeyIsWrittenOut) {
  // ENABLE_IME_ONLY_IN_TEXT_DIALOGS stays out: its default follows the language.
  for (const char* key :
       {"MORE_GAMES_URL", "MORE_GAMES_BUTTON", "ZANDREX_BUTTON", "DO_EMAIL_CAPTURE",
        "REDUNDANT_EMAIL_POST", "EMAIL_SERVER", "EMAIL_FILE", "EMAIL_POST_STRING", "SKIP_LOGO_1",
        "DO_LOGO_2", "DO_ZANDREX_LOGO_URL", "MORE_GAMES_BUTTON_X", "MORE_GAMES_BUTTON_Y",
        "REGISTRY_FOLDER", "VERSION_SUFFIX", "DISABLE_TITLE_SCREEN_VERSION_DISPLAY",
        "REMOVE_ALL_HIGH_SCORES", "TELL_FRIEND_BUTTON", "TELL_FRIEND_SERVER",
        "EXTERNAL_LOADING_SCREEN",
        "EXTERNAL_TITLE_SCREEN", "DO_SURVEY_LINK", "SURVEY_LINK", "DO_TITLE_LOGO2",
        "TITLE_LOGO2_X", "TITLE_LOGO2_Y", "AUTO_SAVE_TO_FILE",
        "AUTO_SAVE_TO_FILE_FREQUENCY_IN_SECONDS", "ENABLE_IME_MIN_VERSION"}) {
    // Not fatal, so one run reports every missing key. Only null fails: the test asks that the key
    // is present, not what it holds.
    EXPECT_NE(Value("BUILD", key), nullptr) << key;
  }
  EXPECT_NE(Value("LOCALIZE", "LOCALIZE_VERSION_SUFFIX"), nullptr);
  // EXPECT_STREQ accepts a null pointer, so a missing entry is reported as a mismatch instead of
  // crashing.
  EXPECT_STREQ(Value("language", "default"), "english");
}

TEST_F(ContentInfoTest, TheShippedFilesGiveTheDefaults) {
  BuildParameters read;
  ReadBuildParameters(m_Info, true, &read);
  // Expected values come from the struct itself, so a changed default must be matched in the
  // shipped files or listed among the departures below.
  const BuildParameters defaults;
  EXPECT_EQ(read.sRegistryFolder, defaults.sRegistryFolder);
  EXPECT_EQ(read.sVersionSuffix, defaults.sVersionSuffix);
  // The departures: the shipped build keeps the high scores, so their screen is reachable, and
  // saves the game to its file every 20 s of play, so a killed game loses little.
  EXPECT_FALSE(read.bRemoveAllHighScores);
  EXPECT_TRUE(read.bAutoSaveToFile);
  // Written as a literal because the shipped value is meant to differ from the default; changing
  // the interval in the content means changing it here too.
  EXPECT_EQ(read.nAutoSaveFrequencySeconds, 20);
  EXPECT_EQ(read.bDoTitleLogo2, defaults.bDoTitleLogo2);
  EXPECT_EQ(read.nTitleLogo2X, defaults.nTitleLogo2X);
  EXPECT_EQ(read.nTitleLogo2Y, defaults.nTitleLogo2Y);
  EXPECT_EQ(read.sExternalLoadingScreen, defaults.sExternalLoadingScreen);
  EXPECT_EQ(read.sThousandsSeparator, defaults.sThousandsSeparator);
  EXPECT_EQ(read.sCurrencySymbol, defaults.sCurrencySymbol);
  EXPECT_EQ(read.nCurrencyMultiplier, defaults.nCurrencyMultiplier);
  EXPECT_EQ(read.nCurrencyDivisor, defaults.nCurrencyDivisor);
  EXPECT_EQ(read.bCurrencySymbolAtEnd, defaults.bCurrencySymbolAtEnd);
  EXPECT_EQ(read.bEnableImeOnlyInTextDialogs, defaults.bEnableImeOnlyInTextDialogs);
}

}  // namespace
