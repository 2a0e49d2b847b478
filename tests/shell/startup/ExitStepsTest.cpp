/*
 * Fills global pools and control lists, calls RunExitSteps and checks that they are empty again.
 * The tests clean up nothing themselves, so a step dropped from the exit sequence shows up here as
 * a leftover.
 */
#include <gtest/gtest.h>

#include "app/gui/ZanGui.h"
#include "app/gui/ZanGuiCtrl.h"
#include "online/http/ZanHTTPPostContext.h"
#include "shell/cargo/CargoState.h"
#include "shell/patch/PatchButtons.h"
#include "shell/patch/PatchMap.h"
#include "shell/ShellTestFolder.h"
#include "shell/startup/StartupSequence.h"
#include "shell/title/TitleButtons.h"

namespace {

class ExitStepsTest : public ShellFolderTest {};

// One context of each of two kinds is taken, and the count of free ones drops by two. This proves
// they were really in use before the exit steps return them.
TEST_F(ExitStepsTest, TheConnectionPoolIsGivenBackAtExit) {
  ASSERT_GE(ZanHTTPPostTakeContext(nullptr, kZanHttpContextConnection), 0);
  ASSERT_GE(ZanHTTPPostTakeContext(nullptr, kZanHttpContextRequest), 0);
  ASSERT_EQ(ZanHTTPPostFreeContextCount(), kZanHttpContextCount - 2);
  RunExitSteps();
  EXPECT_EQ(ZanHTTPPostFreeContextCount(), kZanHttpContextCount);
}

TEST_F(ExitStepsTest, TheCargoEditorsControlsGoAtExit) {
  auto* control = new CZanGuiCtrl();
  control->Create(1, RECT{0, 0, 10, 10}, 0, 0);
  // Once added, the control is left to the exit steps; the test does not delete it.
  ASSERT_TRUE(g_CargoGui.AddCtrl(control));
  RunExitSteps();
  EXPECT_EQ(g_CargoGui.GetCount(), 0);
}

TEST_F(ExitStepsTest, TheTitlesControlsAreEmptiedAtExit) {
  auto* ctrl = new CZanGuiCtrl();
  ASSERT_TRUE(ctrl->Create(24201, RECT{0, 0, 9, 9}, 0, 0));
  ASSERT_TRUE(g_TitleGui.AddCtrl(ctrl));
  RunExitSteps();
  EXPECT_EQ(g_TitleGui.GetCount(), 0);
}

TEST_F(ExitStepsTest, TheMapsControlsAndRowAreEmptiedAtExit) {
  auto* ctrl = new CZanGuiCtrl();
  ASSERT_TRUE(ctrl->Create(kCmdPatchStart, RECT{0, 0, 9, 9}, 0, 0));
  ASSERT_TRUE(g_PatchGui.AddCtrl(ctrl));
  // Makes a row that holds patch 1, so the null from GetPatch(1) below means the row was emptied.
  ASSERT_TRUE(g_PatchMap.CreatePatches(1));
  RunExitSteps();
  EXPECT_EQ(g_PatchGui.GetCount(), 0);
  EXPECT_EQ(g_PatchMap.GetPatch(1), nullptr);
  EXPECT_EQ(g_PatchMap.GetSelected(), 0);
}

}  // namespace
