/*
 * Checks where the game's info and language files are read from: an archive folder opened through
 * the resource manager, or loose files in the working folder, which win when they parse. The tests
 * write small files, run the loaders, then look at the records in the global g_GameInfo, at the
 * localized texts and at the log. The records and the current directory belong to the whole
 * process, so the fixture sets them up and puts them back around each test. The language tests
 * load the info files first, because language.znf names the language whose text file is read next.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "foundation/info/ZanInfo.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/rez/ZanRezWrapRezMgr.h"
#include "platform/win32/WinMessageBox.h"
#include "shell/ShellTestFolder.h"
#include "shell/build/GameInfoFiles.h"
#include "presentation/util/ShellText.h"
#include "shell/util/ShellMessageBox.h"

namespace {

namespace fs = std::filesystem;

// An archive folder with the game's info files, and a working folder for disk overrides.
class GameInfoFilesTest : public ShellFolderTest {
protected:
  void SetUp() override {
    ShellFolderTest::SetUp();
    fs::create_directories(m_Dir / "archive" / "info");
    fs::create_directories(m_Dir / "work");
    Archive("game.znf", "[locale]\nregion=archive\n[gamefrom]\nwho=archive\n");
    Archive("language.znf", "[language]\ndefault=english\n");
    Archive("lang-english.znf", "[string]\nID=ZNS_GAME_TITLE\nval=From Archive\n");
    ASSERT_TRUE(g_RezMgr.Open((m_Dir / "archive").string().c_str()));
    g_RezWrap.SetRezMgr(&g_RezMgr);
    // Taken before the move into "work", so that TearDown can bring the process back to where it
    // was.
    m_sOldCwd = fs::current_path().string();
    fs::current_path(m_Dir / "work");
    g_GameInfo.Clear();
    g_GameInfo.InitDefaults();
  }
  void TearDown() override {
    fs::current_path(m_sOldCwd);
    g_GameInfo.Clear();
    g_GameInfo.InitDefaults();
    g_RezMgr.Term();
    ResetMessageBoxForTests();
    ShellFolderTest::TearDown();
  }
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before a loader opens it.
  void Archive(const char* name, const char* text) {
    std::ofstream(m_Dir / "archive" / "info" / name) << text;
  }
  void Disk(const char* name, const char* text) { std::ofstream(m_Dir / "work" / name) << text; }
  // Both copies of game.znf set this value differently, so the answer tells which one was loaded;
  // "none" means neither was.
  std::string Who() const {
    return g_GameInfo.GetRecordString(nullptr, "gamefrom", nullptr, "who", "none");
  }

  std::string m_sOldCwd;
};

TEST_F(GameInfoFilesTest, ADiskFileThatParsesHidesTheArchivesCopy) {
  Disk("game.znf", "[gamefrom]\nwho=disk\n");
  LoadGameInfoFiles(g_sUserDataPath);
  EXPECT_EQ(Who(), "disk");
  // Only the archive's copy has a region, so the default coming back shows that the disk file
  // replaces the whole file and is not merged with it.
  EXPECT_STREQ(g_GameInfo.GetRecordString(nullptr, "locale", nullptr, "region", "none"), "none")
      << "the archive's file is not read at all";
  // The choice is made file by file: language.znf has no disk copy here and still comes from the
  // archive.
  EXPECT_NE(Log().find("loaded info\\language.znf\n"), std::string::npos);
}

TEST_F(GameInfoFilesTest, ADiskFileThatDoesNotParseFallsBackToTheArchive) {
  // The tag is never closed, which makes the text unparsable.
  Disk("game.znf", "<?xml version=\"1.0\"?><gamefrom who=\"disk\"");
  LoadGameInfoFiles(g_sUserDataPath);
  EXPECT_EQ(Who(), "archive");
  EXPECT_NE(Log().find("Failed to process data! file name = game.znf"), std::string::npos);
}

TEST_F(GameInfoFilesTest, LanguageTextsAndTheLocalizedMessageBox) {
  LoadGameInfoFiles(g_sUserDataPath);
  LoadGameLanguageFiles();
  EXPECT_TRUE(g_bEnglish);
  EXPECT_EQ(LocalizedText("ZNS_GAME_TITLE", "x", 99), "From Archive");
  EXPECT_NE(Log().find("loaded info\\lang-english.znf\n"), std::string::npos);
  EXPECT_EQ(Log().find("Failed to process data"), std::string::npos)
      << "an archive without the language's meta file is no parse failure";
  EXPECT_EQ(LocalizedText("ZNS_MISSING", "fallback", 99), "fallback");
  EXPECT_EQ(LocalizedText("ZNS_GAME_TITLE", "x", 4), "From");
  char buffer[8];
  // A missing ID returns 0, yet the buffer still receives the default text.
  EXPECT_EQ(GetStringText("def", buffer, sizeof buffer, "ZNS_MISSING"), 0);
  EXPECT_STREQ(buffer, "def");
  ShowLocalizedMessageBox("ZNS_GAME_TITLE", "ZNS_MISSING", MB_OK);
  EXPECT_EQ(GetLastMessageBoxText(), "From Archive");
  EXPECT_EQ(GetLastMessageBoxCaption(), "Quorvane Dastrel") << "the caption defaults to the title";
  Disk("lang-english.znf", "[string]\nID=ZNS_GAME_TITLE\nval=From Disk\n");
  // The archive's text is dropped first, so "From Disk" can only come from the second load.
  g_GameInfo.Clear();
  g_GameInfo.InitDefaults();
  LoadGameLanguageFiles();
  EXPECT_EQ(LocalizedText("ZNS_GAME_TITLE", "x", 99), "From Disk");
  EXPECT_NE(Log().find("loaded lang-english.znf from file in exe directory"), std::string::npos);
}

TEST_F(GameInfoFilesTest, ALanguageThatIsNoPlainNameFallsBackToEnglish) {
  // Each name holds a path separator. The second literal puts two backslashes into the file.
  for (const char* language : {"../work/x", "a\\\\b", "sub/german"}) {
    g_GameInfo.Clear();
    g_GameInfo.InitDefaults();
    Disk("language.znf", (std::string("[language]\ndefault=") + language + "\n").c_str());
    LoadGameInfoFiles(g_sUserDataPath);
    LoadGameLanguageFiles();
    EXPECT_EQ(g_sLanguage, "english") << language;
    EXPECT_TRUE(g_bEnglish) << language;
    EXPECT_EQ(LocalizedText("ZNS_GAME_TITLE", "x", 99), "From Archive") << language;
  }
  EXPECT_NE(Log().find("is not a plain file name; english is used."), std::string::npos);
  g_GameInfo.Clear();
  g_GameInfo.InitDefaults();
  // The fixture has no German text file, but a plain name is kept all the same and switches
  // g_bEnglish off.
  Disk("language.znf", "[language]\ndefault=German\n");
  LoadGameInfoFiles(g_sUserDataPath);
  LoadGameLanguageFiles();
  EXPECT_EQ(g_sLanguage, "German");
  EXPECT_FALSE(g_bEnglish);
  // Clearing g_GameInfo does not reset these two globals and TearDown leaves them alone, so they
  // are put back by hand for the tests that follow.
  g_sLanguage = "english";
  g_bEnglish = true;
}

TEST_F(GameInfoFilesTest, ACutNeverSplitsACharacter) {
  const std::string text = "[string]\nID=ZNS_GAME_TITLE\nval=D\xC3\xA4strel \xE2\x82\xAC\n";
  ASSERT_TRUE(g_GameInfo.LoadFromMemory(nullptr, static_cast<int32_t>(text.size()), text.c_str()));
  // Lengths count bytes: D takes 1, the umlaut 2, "strel " 6 and the euro sign 3, 12 in all. A cut
  // at 2 falls inside the umlaut and leaves "D"; cuts at 10 and 11 fall inside the euro sign and
  // leave the 9 bytes before it.
  const std::pair<size_t, const char*> cuts[] = {
      {1, "D"}, {2, "D"}, {3, "D\xC3\xA4"}, {9, "D\xC3\xA4strel "}, {10, "D\xC3\xA4strel "},
      {11, "D\xC3\xA4strel "}, {12, "D\xC3\xA4strel \xE2\x82\xAC"}};
  for (const auto& [length, expected] : cuts) {
    EXPECT_EQ(LocalizedText("ZNS_GAME_TITLE", "", length), expected) << length;
  }
  // Three bytes hold the terminator and two bytes of text, which is one of the default's two
  // umlauts.
  char buffer[3];
  GetStringText("\xC3\xA4\xC3\xA4", buffer, sizeof buffer, "ZNS_MISSING");
  EXPECT_STREQ(buffer, "\xC3\xA4") << "the default is cut the same way";
  EXPECT_EQ(CutUtf8("\xF0\x9D\x84\x9Ex", 3), "") << "a four-byte character goes whole";
  EXPECT_EQ(CutUtf8("\xF0\x9D\x84\x9Ex", 4), "\xF0\x9D\x84\x9E");
  EXPECT_EQ(CutUtf8("abc", 9), "abc");
}

}  // namespace
