#include <gtest/gtest.h>

#include "online/http/ZanHTTPPostContext.h"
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

}  // namespace
