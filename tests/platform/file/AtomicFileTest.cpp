#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file/AtomicFile.h"
#include "foundation/util/ZanRandom.h"
#include "support/LogCapture.h"
#include "support/RezFixtures.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t EntryCount(const std::string& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

bool Write(const std::string& path, const std::string& bytes) {
  return WriteFileAtomic(path, bytes.data(), bytes.size());
}

TEST(AtomicFile, WritesAndReplacesWholeLeavingNothingBeside) {
  rezfix::TempFolder folder;
  const std::string path = folder.Path() + "/layout.qcd";
  ASSERT_TRUE(Write(path, "first"));
  ASSERT_TRUE(Write(path, "second, longer"));
  EXPECT_EQ(ReadAll(path), "second, longer");
  ASSERT_TRUE(Write(path, ""));
  EXPECT_EQ(ReadAll(path), "");
  EXPECT_EQ(EntryCount(folder.Path()), 1u);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0644)) << "an ordinary file";
  fs::permissions(path, fs::perms(0640));
  ASSERT_TRUE(Write(path, "third"));
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640)) << "the replaced file's own";
}

TEST(AtomicFile, FailuresLogThePathKeepTheOldFileAndLeaveNoTemporary) {
  rezfix::TempFolder folder;
  const std::string old = folder.Write("kept.qcd", std::string("old"));
  folder.MakeDir("taken.qcd");
  LogCapture log;
  EXPECT_FALSE(Write(folder.Path() + "/missing/new.qcd", "x"));
  EXPECT_FALSE(Write(folder.Path() + "/taken.qcd", "x")) << "a folder in the file's place";
  EXPECT_TRUE(fs::is_directory(folder.Path() + "/taken.qcd"));
  EXPECT_EQ(ReadAll(old), "old");
  EXPECT_EQ(EntryCount(folder.Path()), 2u);
  EXPECT_NE(log.Text().find("missing/new.qcd"), std::string::npos);
  EXPECT_NE(log.Text().find("taken.qcd\": renaming"), std::string::npos);
}

// A child whose files may not grow past 100 bytes answers false for a 292-byte write.
TEST(AtomicFile, AFullDiskKeepsTheOldFile) {
  rezfix::TempFolder folder;
  const std::string path = folder.Write("CargoLayout.qcd", std::string(292, 'a'));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(Write(path, std::string(292, 'b')) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write answered false";
  EXPECT_EQ(ReadAll(path), std::string(292, 'a'));
  EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

// A child rewriting the file in a loop, killed at random moments, leaves one whole version.
TEST(AtomicFile, AKilledWriterLeavesAWholeFile) {
  rezfix::TempFolder folder;
  const std::string a(4096, 'a');
  const std::string b(8192, 'b');
  const std::string path = folder.Write("BlockerLayout00.qbd", a);
  ZanSeedRand(7);
  for (int round = 0; round < 12; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) {
        Write(path, i % 2 == 0 ? b : a);
      }
    }
    usleep(static_cast<useconds_t>(1000 + ZanRand() % 20000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::string now = ReadAll(path);
    EXPECT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
  }
}

}  // namespace
