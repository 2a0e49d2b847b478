/*
 * Checks that the first copy of a program to take a named lock in a folder keeps later copies out,
 * and that a refused copy can still wake the holder, which learns of it by polling. The lock tests
 * share one order: acquire, fail to acquire, signal, poll. The last test checks which values of
 * XDG_RUNTIME_DIR are accepted as the runtime folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/win32/SingleInstance.h"

namespace {

namespace fs = std::filesystem;

std::string ScratchFolder(const char* name) {
  // The process id keeps test programs running side by side apart. Anything left under the same
  // name is removed first, so no old lock or socket is met.
  const fs::path dir = fs::temp_directory_path() / (std::string(name) + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

TEST(SingleInstanceTest, ALaterCopyFindsTheLockAndWakesTheFirst) {
  const std::string dir = ScratchFolder("single_");
  CZanSingleInstance first;
  ASSERT_TRUE(first.Acquire(dir, "Game"));
  // Nothing has signalled yet, so the true result further down can only come from the second
  // copy's request.
  EXPECT_FALSE(first.PollActivate());
  CZanSingleInstance second;
  EXPECT_FALSE(second.Acquire(dir, "Game"));
  EXPECT_TRUE(second.Busy());
  EXPECT_TRUE(second.SignalOwner());
  EXPECT_TRUE(first.PollActivate());
  EXPECT_FALSE(first.PollActivate()) << "one request is reported once";
  first.Release();
  EXPECT_FALSE(fs::exists(dir + "/Game.sock"));
  CZanSingleInstance third;
  EXPECT_TRUE(third.Acquire(dir, "Game")) << "the lock is free once the first copy let go";
  third.Release();
  fs::remove_all(dir);
}

TEST(SingleInstanceTest, AStaleSocketFromADeadCopyIsReplaced) {
  const std::string dir = ScratchFolder("stale_");
  { std::FILE* f = std::fopen((dir + "/Game.sock").c_str(), "w"); std::fclose(f); }
  CZanSingleInstance first;
  ASSERT_TRUE(first.Acquire(dir, "Game"));
  CZanSingleInstance second;
  ASSERT_FALSE(second.Acquire(dir, "Game"));
  EXPECT_TRUE(second.SignalOwner());
  EXPECT_TRUE(first.PollActivate());
  fs::remove_all(dir);
}

TEST(SingleInstanceTest, RuntimeFolderNeedsAnAbsolutePath) {
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  // The value is copied because setenv may invalidate the pointer from getenv. Afterwards old is
  // only compared with null, which tells an unset variable from an empty one.
  const std::string saved = old != nullptr ? old : "";
  setenv("XDG_RUNTIME_DIR", "relative/run", 1);
  EXPECT_EQ(ZanRuntimeFolder("/fallback"), "/fallback");
  setenv("XDG_RUNTIME_DIR", "/run/user/7", 1);
  EXPECT_EQ(ZanRuntimeFolder("/fallback"), "/run/user/7");
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(ZanRuntimeFolder("/fallback"), "/fallback");
  if (old != nullptr) {
    setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  }
}

}  // namespace
