/*
 * Checks that tip counts and the tips switch act on the current player through g_pTipProfile,
 * which SetUp binds anew for each test and TearDown clears.
 */
#include <gtest/gtest.h>

#include "presentation/tips/TipProfileLink.h"
#include "shell/ShellTestFolder.h"
#include "shell/users/TipProfileBinding.h"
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
  // Set straight to the cap, so the next CountTip must leave 99 rather than store 100.
  g_CurrentUser.AllTips[7] = 99;
  CountTip(7);
  EXPECT_EQ(g_CurrentUser.AllTips[7], 99) << "two digits in the settings file";
  ForgetTip(7);
  EXPECT_TRUE(TipUnseen(7));
  // Counting id 36 must leave its count at zero.
  CountTip(36);
  CountTip(-1);
  EXPECT_EQ(g_pTipProfile->GetTipCount(36), 0);
}

TEST_F(TipProfileBindingTest, TheSwitchIsThePlayers) {
  ASSERT_TRUE(AddUser("Ada"));
  EXPECT_FALSE(TipsDisabled());
  SetCurrentUserDisableTips(true);
  EXPECT_TRUE(TipsDisabled());
  // The player's own switch is turned off next, so the cleared binding alone must make
  // TipsDisabled true.
  g_pTipProfile = nullptr;
  SetCurrentUserDisableTips(false);
  EXPECT_TRUE(TipsDisabled()) << "unbound, no tips";
}

}  // namespace
