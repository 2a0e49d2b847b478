#include <gtest/gtest.h>

#include "app/gui/ZanGuiCtrl.h"
#include "online/http/ZanHTTPPostContext.h"
#include "shell/cargo/CargoState.h"
#include "shell/ShellTestFolder.h"
#include "shell/startup/StartupSequence.h"

namespace {

class ExitStepsTest : public ShellFolderTest {};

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
  ASSERT_TRUE(g_CargoGui.AddCtrl(control));
  RunExitSteps();
  EXPECT_EQ(g_CargoGui.GetCount(), 0);
}

}  // namespace
