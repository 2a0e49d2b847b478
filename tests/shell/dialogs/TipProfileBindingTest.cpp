/*
 * Drives the tip functions through g_pTipProfile and checks that counts and the off switch land in
 * g_CurrentUser, in the stored user record and in the settings file. The fixture binds the link
 * after the folder is set up and clears it before the folder goes.
 */
#include <gtest/gtest.h>

#include "presentation/tips/TipProfileLink.h"
#include "shell/ShellTestFolder.h"
#include "shell/dialogs/TipProfileBinding.h"
#include "shell/users/UserProfiles.h"

namespace {

class TipProfileBindingTest : public ShellFolderTest {
protected:
  void SetUp() override {
    ShellFolderTest::SetUp();
    BindTipProfile();
  }
  void TearDown() override {
    g_pTipProfile = nullptr;
    ShellFolderTest::TearDown();
  }
};

TEST_F(TipProfileBindingTest, CountsGoIntoThePlayerAndItsRecordHeldAtNinetyNine) {
  ASSERT_TRUE(AddUser("Ada"));
  EXPECT_TRUE(TipUnseen(7));
  CountTip(7);
  EXPECT_EQ(g_CurrentUser.AllTips[7], 1);
  EXPECT_EQ(FindUserByName("Ada")->AllTips[7], 1) << "saved with the profile";
  g_CurrentUser.AllTips[7] = 99;
  CountTip(7);
  EXPECT_EQ(g_CurrentUser.AllTips[7], 99) << "two digits in the settings file";
  ForgetTip(7);
  EXPECT_TRUE(TipUnseen(7));
  // Counters 36 and -1 lie outside the range: counting them is ignored and a read of 36 gives 0.
  CountTip(36);
  CountTip(-1);
  EXPECT_EQ(g_pTipProfile->GetTipCount(36), 0);
}

// Six tips shown and then the game killed before any other save: the settings file already
// holds every one of them, so none comes back after the restart.
TEST_F(TipProfileBindingTest, EveryTipShownIsOnDiskAtOnce) {
  ASSERT_TRUE(AddUser("Ada"));
  // Puts the profile on disk with no tips counted, so counts found after the reload must have been
  // written by CountTip itself.
  StoreCurrentUserAndSave();
  const int32_t shown[] = {1, 4, 5, 10, 11, 12};
  for (const int32_t counter : shown) {
    CountTip(counter);
  }
  ClearUsers();
  ResetUserProfile(&g_CurrentUser);
  ASSERT_EQ(LoadUsers(), 1);
  ASSERT_EQ(g_CurrentUser.Name, "Ada");
  for (const int32_t counter : shown) {
    EXPECT_FALSE(TipUnseen(counter)) << "tip counter " << counter;
  }
  EXPECT_TRUE(TipUnseen(2)) << "a tip not shown stays unseen";
}

TEST_F(TipProfileBindingTest, TheSwitchIsThePlayers) {
  ASSERT_TRUE(AddUser("Ada"));
  EXPECT_FALSE(TipsDisabled());
  SetCurrentUserDisableTips(true);
  EXPECT_TRUE(TipsDisabled());
  // Unbinding comes before the switch is turned off, so the final true cannot come from the
  // player's own flag.
  g_pTipProfile = nullptr;
  SetCurrentUserDisableTips(false);
  EXPECT_TRUE(TipsDisabled()) << "unbound, no tips";
}

TEST_F(TipProfileBindingTest, AResetOfThePlayersTipsOutlivesASwitchAndTheSettingsFile) {
  ASSERT_TRUE(AddUser("Bob"));
  CountTip(3);
  ASSERT_TRUE(AddUser("Ada"));
  CountTip(7);
  CountTip(12);
  ResetCurrentUserTips();
  // Bob is user 0 and Ada user 1; leaving and returning replaces g_CurrentUser with Ada's stored
  // record.
  ASSERT_TRUE(MakeCurrentUser(0));
  ASSERT_TRUE(MakeCurrentUser(1));
  EXPECT_TRUE(TipUnseen(7)) << "the switch back reads the player's record";
  EXPECT_TRUE(TipUnseen(12));
  StoreCurrentUserAndSave();
  LoadUsers();
  ASSERT_EQ(g_CurrentUser.Name, "Ada");
  EXPECT_TRUE(TipUnseen(7)) << "read back from the settings file";
  EXPECT_TRUE(TipUnseen(12));
  EXPECT_EQ(FindUserByName("Bob")->AllTips[3], 1) << "only the current player's tips";
}

}  // namespace
