/*
 * Checks that the start-up text built into the program has the expected size and reads back
 * through the global start-up info.
 */
#include <gtest/gtest.h>

#include "foundation/info/ZanInfo.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "platform/win32/EmbeddedResources.h"

namespace {

// The program's own start-up file is compiled in from res/ and found the way start-up finds it.
TEST(StartupResourceTest, BuiltInStartupFileIsCompiledIn) {
  g_hInstance = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(g_hInstance, "startup", "znffile");
  ASSERT_NE(found, nullptr);
  // The literal's closing zero is not in the resource, hence the minus one.
  EXPECT_EQ(SizeofResource(g_hInstance, found), sizeof "[startup]\nnowindowmenu=false\n" - 1);

  g_StartupInfo.InitDefaults();
  ASSERT_TRUE(ZanLoadStartupResource());
  ASSERT_NE(g_StartupInfo.FindType("STARTUP"), nullptr);
  // The fallback is true, so false can only come from the file.
  EXPECT_FALSE(g_StartupInfo.GetRecordBool("startup", nullptr, nullptr, "nowindowmenu", true));
  EXPECT_STREQ(g_StartupInfo.GetRecordString(nullptr, "startup", nullptr, "DataPathSubName",
                                             "none"),
               "none");
  g_StartupInfo.Clear();
  ZanResetStartupGlobals();
}

}  // namespace
