/*
 * Exercises ZanLogFile on real files in a temporary folder, then DebugPrintf on captured standard
 * error. A log is opened with a path, written to, perhaps restarted, and closed; the tests read
 * the file back while the log is still open, so they depend on each write having reached the disk.
 * Several cases take the folder away or supply it late, to show that a write can report success
 * without a file and that a later write tries to open it again. The DebugPrintf tests are steered
 * by the environment variable ZAN_DEBUG_OUTPUT.
 */
#include "foundation/log/ZanLogFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, so comparing the result with "" does not show
// that the file exists.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ZanLogFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zanlogXXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and pattern
    // holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_Dir = pattern;
  }
  void TearDown() override {
    // The log is closed first so that it holds no file in the folder being removed.
    m_Log.Close();
    fs::remove_all(m_Dir);
  }
  std::string PathOf(const char* name) const { return (m_Dir / name).string(); }

  fs::path m_Dir;
  ZanLogFile m_Log;
};

TEST_F(ZanLogFileTest, WritesAppendToTheFile) {
  const std::string path = PathOf("game.log");
  { std::ofstream(path) << "old\n"; }
  ASSERT_TRUE(m_Log.Open(path.c_str()));
  EXPECT_TRUE(m_Log.IsOpen());
  EXPECT_TRUE(m_Log.Printf("Logging initialized (with flushing)\n"));
  EXPECT_TRUE(m_Log.PrintfAndKeep("%s %d\n", "value", 42));
  // Every write is on disk at once, before the log is closed.
  EXPECT_EQ(ReadAll(path), "old\nLogging initialized (with flushing)\nvalue 42\n");
  m_Log.Close();
  EXPECT_FALSE(m_Log.IsOpen());
}

// A second Open is refused without side effects: the path stays, writes still go to the first
// file, and the second is not even created.
TEST_F(ZanLogFileTest, OpenTwiceKeepsTheFirstPath) {
  const std::string first = PathOf("first.log");
  const std::string second = PathOf("second.log");
  ASSERT_TRUE(m_Log.Open(first.c_str()));
  EXPECT_FALSE(m_Log.Open(second.c_str()));
  EXPECT_STREQ(m_Log.GetPath(), first.c_str());
  EXPECT_TRUE(m_Log.Printf("a\n"));
  EXPECT_EQ(ReadAll(first), "a\n");
  EXPECT_FALSE(fs::exists(second));
}

// Goes through both closed states, before the first Open and after Close. Closing twice in a row
// must do no harm.
TEST_F(ZanLogFileTest, ClosedLogRefusesAndWritesNothing) {
  const std::string path = PathOf("closed.log");
  EXPECT_FALSE(m_Log.Printf("dropped\n"));
  EXPECT_FALSE(m_Log.PrintfAndKeep("dropped\n"));
  EXPECT_FALSE(m_Log.Restart());
  ASSERT_TRUE(m_Log.Open(path.c_str()));
  m_Log.Close();
  m_Log.Close();
  EXPECT_FALSE(m_Log.Printf("dropped\n"));
  EXPECT_EQ(ReadAll(path), "");
  // The log can be opened again after a close.
  EXPECT_TRUE(m_Log.Open(path.c_str()));
}

// This holds only as long as no other test in the same process has opened g_Log.
TEST_F(ZanLogFileTest, GlobalLogStartsClosed) { EXPECT_FALSE(g_Log.Printf("dropped\n")); }

// Restart empties the file but leaves the log open, so the next line becomes the first one.
TEST_F(ZanLogFileTest, RestartKeepsOnlyLaterLines) {
  const std::string path = PathOf("restart.log");
  ASSERT_TRUE(m_Log.Open(path.c_str()));
  m_Log.Printf("before\n");
  EXPECT_TRUE(m_Log.Restart());
  m_Log.Printf("after\n");
  EXPECT_EQ(ReadAll(path), "after\n");
}

// A null path still counts as open. Printf then reports success although nothing is stored, while
// Restart, which needs a file, fails. A null format is refused even in this state.
TEST_F(ZanLogFileTest, NoPathMeansWritesGoNowhere) {
  ASSERT_TRUE(m_Log.Open(nullptr));
  EXPECT_STREQ(m_Log.GetPath(), "");
  EXPECT_TRUE(m_Log.Printf("nowhere %d\n", 1));
  EXPECT_FALSE(m_Log.Restart());
  EXPECT_FALSE(m_Log.Printf(nullptr));
}

TEST_F(ZanLogFileTest, LongPathIsCutTo255) {
  const std::string dir = m_Dir.string() + "/";
  // The part to be kept ends in a's up to the limit and the rest is b's, so a cut in the wrong
  // place shows in the name. The subtraction is unsigned and needs a folder path shorter than the
  // limit.
  const std::string kept = dir + std::string(ZanLogFile::kMaxPathLength - dir.size(), 'a');
  const std::string path = kept + std::string(300 - kept.size(), 'b');
  ASSERT_EQ(path.size(), 300u);
  ASSERT_TRUE(m_Log.Open(path.c_str()));
  EXPECT_EQ(std::string(m_Log.GetPath()), kept);
  EXPECT_TRUE(m_Log.Printf("cut\n"));
  EXPECT_EQ(ReadAll(kept), "cut\n");
}

// Open and Printf both return true although the folder is missing and the line is lost. Only
// Restart reports the failure.
TEST_F(ZanLogFileTest, UnopenablePathCostsNothingAndRecovers) {
  const fs::path missing = m_Dir / "missing";
  const std::string path = (missing / "x.log").string();
  ASSERT_TRUE(m_Log.Open(path.c_str()));
  EXPECT_TRUE(m_Log.Printf("lost\n"));
  EXPECT_FALSE(m_Log.Restart());
  // Once the folder exists the next write opens the file.
  fs::create_directory(missing);
  EXPECT_TRUE(m_Log.Printf("found\n"));
  EXPECT_EQ(ReadAll(path), "found\n");
}

TEST_F(ZanLogFileTest, FailedReopenIsNeverWrittenThrough) {
  const fs::path folder = m_Dir / "sub";
  fs::create_directory(folder);
  const std::string path = (folder / "x.log").string();
  ASSERT_TRUE(m_Log.Open(path.c_str()));
  // The folder vanishes: the reopen after this write fails and the log is left without a file.
  fs::remove_all(folder);
  // The file is still open here, so this line goes into the file that was just deleted. The second
  // line finds no file at all, and the third opens a new one, which is why it alone is read back.
  EXPECT_TRUE(m_Log.Printf("first\n"));
  EXPECT_TRUE(m_Log.Printf("second\n"));
  fs::create_directory(folder);
  EXPECT_TRUE(m_Log.Printf("third\n"));
  EXPECT_EQ(ReadAll(path), "third\n");
}

TEST_F(ZanLogFileTest, EightThreadsWriteWholeLines) {
  constexpr int kThreads = 8;
  constexpr int kLines = 150;
  const std::string path = PathOf("threads.log");
  ASSERT_TRUE(m_Log.Open(path.c_str()));
  // Makes each line at least 140 characters long, so that text from two threads mixed within a
  // line would be noticed.
  const std::string padding(120, '.');
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kLines; ++i) {
        m_Log.Printf("thread %d line %d %s end\n", t, i, padding.c_str());
      }
    });
  }
  for (auto& thread : threads) {
    // Reading starts only after all the threads have finished, otherwise the count below could
    // fall short.
    thread.join();
  }
  std::istringstream in(ReadAll(path));
  std::vector<int> next(kThreads, 0);
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    int t = -1;
    int i = -1;
    char tail[200] = {};
    ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d %199s", &t, &i, tail), 3) << line;
    // Must stop the test on failure, because t is used as an index into next below.
    ASSERT_TRUE(t >= 0 && t < kThreads) << line;
    // The sscanf above stops at the first blank after the dots, so the full comparison is what
    // proves that the end of the line is intact.
    EXPECT_EQ(line, "thread " + std::to_string(t) + " line " + std::to_string(i) + " " + padding +
                        " end");
    // Each thread's lines arrive whole and in its own order.
    EXPECT_EQ(i, next[t]++);
    ++count;
  }
  EXPECT_EQ(count, kThreads * kLines);
}

class DebugPrintfTest : public ::testing::Test {
protected:
  void TearDown() override { unsetenv("ZAN_DEBUG_OUTPUT"); }
  // Sets or removes the switch before each call, with null meaning removed. The tests change it
  // several times within one process, so DebugPrintf has to follow the current value.
  static std::string Capture(const char* switchValue, const std::string& format,
                             const std::string& arg) {
    if (switchValue == nullptr) {
      unsetenv("ZAN_DEBUG_OUTPUT");
    } else {
      setenv("ZAN_DEBUG_OUTPUT", switchValue, 1);
    }
    ::testing::internal::CaptureStderr();
    DebugPrintf(format.c_str(), arg.c_str());
    return ::testing::internal::GetCapturedStderr();
  }
};

// Unset, empty and "0" keep it silent. Other text turns it on, so "yes" works as well as "1".
TEST_F(DebugPrintfTest, SwitchDecidesWhetherTextIsShown) {
  EXPECT_EQ(Capture(nullptr, "x %s\n", "1"), "");
  EXPECT_EQ(Capture("", "x %s\n", "1"), "");
  EXPECT_EQ(Capture("0", "x %s\n", "1"), "");
  EXPECT_EQ(Capture("1", "x %s\n", "1"), "x 1\n");
  EXPECT_EQ(Capture("yes", "x %s\n", "2"), "x 2\n");
}

// A short format gets 512 bytes, which leaves 511 characters and the terminator. The long format
// has 132 characters, so its buffer is 4 * 132 = 528 bytes and 527 characters survive: 130 f's and
// 397 q's.
TEST_F(DebugPrintfTest, TextIsCutToItsBuffer) {
  const std::string arg(2000, 'q');
  EXPECT_EQ(Capture("1", "%s", arg), std::string(511, 'q'));
  // A format longer than 128 characters gets four times its own length.
  const std::string longFormat = std::string(130, 'f') + "%s";
  EXPECT_EQ(Capture("1", longFormat, arg), std::string(130, 'f') + std::string(527 - 130, 'q'));
}

TEST_F(DebugPrintfTest, NullFormatDoesNothing) {
  // Output is switched on so that the silence can only be due to the null format.
  setenv("ZAN_DEBUG_OUTPUT", "1", 1);
  ::testing::internal::CaptureStderr();
  DebugPrintf(nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
