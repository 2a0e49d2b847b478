#include <gtest/gtest.h>

#include "platform/win32/PrivateProfile.h"
#include "shell/ShellTestFolder.h"

namespace {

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

}  // namespace
