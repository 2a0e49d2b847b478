#include <gtest/gtest.h>

#include <string>

#include "platform/win32/PrivateProfile.h"
#include "shell/ShellTestFolder.h"
#include "support/TestNames.h"

namespace {

using namespace std::string_literals;

class UserProfilesTest : public ShellFolderTest {};

TEST_F(UserProfilesTest, GuestNamesSkipTakenOnesWithoutCase) {
  ASSERT_TRUE(AddUser("player 2"));
  ASSERT_TRUE(AddUser("PLAYER 3"));
  std::string name;
  ASSERT_TRUE(MakeGuestUserName(&name));
  EXPECT_EQ(name, "Player 4");
}

TEST_F(UserProfilesTest, LongNamesAreCutBetweenCharacters) {
  const std::string e = "\xC3\xA9";
  const std::string name = std::string(24, 'a') + e + std::string(4, 'b') + e + "c";
  ASSERT_TRUE(AddUser(name.c_str()));
  EXPECT_EQ(g_CurrentUser.Name, std::string(24, 'a')) << "the name ends before the split letter";
  EXPECT_EQ(g_CurrentUser.ScoreName, std::string(24, 'a') + e + std::string(4, 'b'));
}

TEST_F(UserProfilesTest, AtMostFiveProfilesAreKeptAndRead) {
  for (const char* name : {"A", "B", "C", "D", "E"}) {
    ASSERT_TRUE(AddUser(name));
  }
  EXPECT_FALSE(AddUser("F"));
  EXPECT_FALSE(AddUser(""));
  SaveUsers(g_CurrentUser.Guid.c_str());
  WritePrivateProfileStringA("Misc", "NumUsers", "9", g_sIniFile.c_str());
  WritePrivateProfileStringA("User5", "Name", "Intruder", g_sIniFile.c_str());
  EXPECT_EQ(LoadUsers(), 5);
  EXPECT_EQ(FindUserByName("Intruder"), nullptr);
  EXPECT_EQ(g_CurrentUser.Name, "E") << "the saved current player comes back";
}

TEST_F(UserProfilesTest, ProfilesRoundTripAndDeletingMovesTheRestUp) {
  ASSERT_TRUE(AddUser("Ann"));
  ASSERT_TRUE(AddUser("Bob"));
  ASSERT_TRUE(AddUser("Cid"));
  g_Users.Users[2].AllTips[3] = 7;
  g_Users.Users[2].HighestLevel = 12;
  const std::string bob = g_Users.Users[1].Guid;
  ASSERT_TRUE(DeleteUserByGuid(bob.c_str()));
  EXPECT_FALSE(DeleteUserByGuid(bob.c_str()));
  SaveUsers(nullptr);
  EXPECT_EQ(LoadUsers(), 2);
  EXPECT_EQ(g_Users.Users[1].Name, "Cid");
  EXPECT_EQ(g_Users.Users[1].AllTips[3], 7);
  EXPECT_EQ(g_Users.Users[1].HighestLevel, 12);
  EXPECT_TRUE(g_CurrentUser.Name.empty()) << "DefaultUserGuid None leaves no current player";
  EnsureCurrentUser();
  EXPECT_EQ(g_CurrentUser.Name, "Ann");
  EXPECT_TRUE(g_CurrentUser.ScoreName.empty());
}

TEST_F(UserProfilesTest, AShortTipListReadsTheMissingPairsAsZero) {
  WritePrivateProfileStringA("User0", "Name", "Ann", g_sIniFile.c_str());
  WritePrivateProfileStringA("User0", "AllTips", "0512", g_sIniFile.c_str());
  UserProfile profile;
  ASSERT_TRUE(LoadUserProfile(&profile, "User0"));
  EXPECT_EQ(profile.AllTips[0], 5);
  EXPECT_EQ(profile.AllTips[1], 12);
  EXPECT_EQ(profile.AllTips[2], 0);
  EXPECT_EQ(profile.HighestLevel, 1);
}

TEST_F(UserProfilesTest, AFirstStartMakesOneCurrentProfile) {
  EnsureCurrentUser();
  ASSERT_EQ(g_Users.Count, 1);
  EXPECT_FALSE(g_CurrentUser.Name.empty());
  EXPECT_EQ(g_CurrentUser.Guid, g_Users.Users[0].Guid);
  EXPECT_NE(g_CurrentUser.Guid.find('-'), std::string::npos);
}

// A name as a hand, a tool or a damaged disk leaves it in the file: what the first load reads is
// what every later save writes and every later load reads, and the keys after it and the next
// profile are read whole. Texts are std::string, so a NUL stays inside.
struct NameTripCase {
  const char* name;
  std::string stored;
  std::string name25;   // the Name read back
  std::string name31;   // the ScoreName read back
};

const std::string kE = "\xC3\xA9";
const NameTripCase kNameTripCases[] = {
    {"nul inside", "An\0na"s, "An?na", "An?na"},
    {"nul first", "\0Ann"s, "?Ann", "?Ann"},
    {"only a nul", "\0"s, "?", "?"},
    {"lone carriage return", "Sc\rore", "Sc?ore", "Sc?ore"},
    {"escape and delete", "Bo\x1b[2Jbx\x7f", "Bo?[2Jbx?", "Bo?[2Jbx?"},
    {"tab inside", "Ann\tLee", "Ann\tLee", "Ann\tLee"},
    {"tabs kept inside quotes", "\"\tAnn\t\"", "\tAnn\t", "\tAnn\t"},
    {"byte of no character", "Jos\xE9", "Jos?", "Jos?"},
    {"quoted by hand", "\"Ann\"", "Ann", "Ann"},
    {"blanks kept inside quotes", "\"  Ann \"", "  Ann ", "  Ann "},
    {"quotes kept inside quotes", "\"'Ann'\"", "'Ann'", "'Ann'"},
    {"long with a letter at the cut", std::string(24, 'a') + kE + "bbbbbbbbb",
     std::string(24, 'a'), std::string(24, 'a') + kE + "bbbbb"},
};

class NameTripTest : public UserProfilesTest,
                     public ::testing::WithParamInterface<NameTripCase> {};

TEST_P(NameTripTest, ANameReadsBackAsFirstReadThroughEverySave) {
  const NameTripCase& c = GetParam();
  WriteFile(g_sIniFile, "[Misc]\r\nNumUsers=2\r\nDefaultUserGuid=AB-12\r\n[User0]\r\nName=" +
                            c.stored + "\r\nScoreName=" + c.stored +
                            "\r\nGuid=AB-12\r\nNumPlays=3\r\n"
                            "[User1]\r\nName=Bob\r\nGuid=CD-34\r\n");
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(LoadUsers(), 2) << "round " << round;
    EXPECT_EQ(g_CurrentUser.Name, c.name25) << "round " << round;
    EXPECT_EQ(g_CurrentUser.ScoreName, c.name31) << "round " << round;
    EXPECT_EQ(g_CurrentUser.Guid, "AB-12") << "round " << round;
    EXPECT_EQ(g_CurrentUser.NumPlays, 3) << "round " << round;
    EXPECT_EQ(g_Users.Users[1].Name, "Bob") << "round " << round;
    EXPECT_EQ(g_Users.Users[1].Guid, "CD-34") << "round " << round;
    SaveUsers(g_CurrentUser.Guid.c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(Names, NameTripTest, ::testing::ValuesIn(kNameTripCases),
                         ZanNameFromLabel());

// A name given with characters the file cannot hold on one line is held as it will read back
// from the start, so the running game and the next one show the same name.
TEST_F(UserProfilesTest, ANewNameIsHeldAsItWillReadBack) {
  ASSERT_TRUE(AddUser("Ann\nLee\r\0"s.c_str()));
  EXPECT_EQ(g_CurrentUser.Name, "Ann?Lee?");
  SaveUsers(g_CurrentUser.Guid.c_str());
  ASSERT_EQ(LoadUsers(), 1);
  EXPECT_EQ(g_CurrentUser.Name, "Ann?Lee?");
  EXPECT_EQ(g_CurrentUser.SubmitName, "Ann?Lee?");
}

// A Guid damaged by a NUL is no plain Guid: the profile takes the saved current one again.
TEST_F(UserProfilesTest, AGuidWithANulTakesTheSavedCurrentOne) {
  WriteFile(g_sIniFile, "[Misc]\r\nNumUsers=1\r\nDefaultUserGuid=AB-12\r\n[User0]\r\nName=Ann\r\n"
                        "Guid=AB\0-12\r\n"s);
  ASSERT_EQ(LoadUsers(), 1);
  EXPECT_EQ(g_CurrentUser.Guid, "AB-12");
}

}  // namespace
