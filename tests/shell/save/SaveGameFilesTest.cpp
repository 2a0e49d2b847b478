/*
 * Checks that save files are written, read back, set aside and deleted correctly, with one file
 * for each pair of user and play mode. g_SaveBuffer carries the data both ways: a test fills it
 * with a pattern, WriteSaveFile stores it, and ReadSaveFile brings it back for comparison. The
 * current user and g_PlayMode choose the file, so both must be set before either call. Tests that
 * could hang, hit a size limit or be killed do that work in a forked child, and the parent then
 * inspects the folder they share.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <cstdlib>
#include <set>

#include "shell/ShellTestFolder.h"
#include "platform/win32/WinMessageBox.h"
#include "shell/save/SaveGameFiles.h"
#include "shell/util/ShellLinks.h"
#include "support/ScopedGlobal.h"

namespace {

namespace fs = std::filesystem;

class SaveGameFilesTest : public ShellFolderTest {
protected:
  void SetUp() override {
    ShellFolderTest::SetUp();
    g_PlayMode = 0;
    ASSERT_TRUE(AddUser("Ann"));
  }
  void TearDown() override {
    g_PlayMode = 0;
    ShellFolderTest::TearDown();
  }
  // Byte i becomes i * 31 + seed, cut to eight bits, so byte 0 is the seed itself and two
  // different seeds differ in every byte. The kill test relies on both facts.
  void Fill(uint8_t seed) {
    for (size_t i = 0; i < g_SaveBuffer.size(); ++i) {
      g_SaveBuffer[i] = static_cast<uint8_t>(i * 31 + seed);
    }
  }
  std::string PathOf(int32_t mode) {
    std::string path;
    EXPECT_TRUE(BuildSaveFileName(mode, &path));
    return path;
  }
  size_t SaveFilesInFolder() const {
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(m_Dir)) {
      count += entry.path().extension() == ".sav" ? 1 : 0;
    }
    return count;
  }
  // Counts entries of every kind, not just .sav files, so a temporary file left behind by a write
  // shows up.
  size_t EntriesInFolder() const {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(m_Dir), fs::directory_iterator()));
  }
};

TEST_F(SaveGameFilesTest, TwoPlayersAndTwoModesGiveFourFiles) {
  ASSERT_TRUE(AddUser("Bob"));
  std::set<std::string> paths;
  for (const char* name : {"Ann", "Bob"}) {
    // The file name is built from the current user, so the profile has to be switched before the
    // write.
    CopyUserProfile(*FindUserByName(name), &g_CurrentUser);
    for (int32_t mode : {0, 1}) {
      g_PlayMode = mode;
      Fill(static_cast<uint8_t>(mode + name[0]));
      ASSERT_TRUE(WriteSaveFile());
      paths.insert(PathOf(mode));
    }
  }
  EXPECT_EQ(paths.size(), 4u);
  EXPECT_EQ(SaveFilesInFolder(), 4u);
  EXPECT_NE(PathOf(1).find("VirezaduVuvuziv_Casual_"), std::string::npos);
  // A mode with no name of its own still gets a path, marked as unknown, instead of a failure.
  EXPECT_NE(PathOf(7).find("_Unknown_"), std::string::npos);
}

TEST_F(SaveGameFilesTest, ASavedBufferLoadsBackByteForByte) {
  Fill(7);
  ASSERT_TRUE(WriteSaveFile());
  // Copied after the write because WriteSaveFile stamps the version byte into g_SaveBuffer itself;
  // a copy taken earlier would lack the 'n' that the load brings back.
  const auto saved = g_SaveBuffer;
  EXPECT_EQ(saved[kSaveVersionOffset], 'n');
  EXPECT_EQ(fs::file_size(PathOf(0)), kSaveBufferSize);
  // Wiped so that a read which reports success without filling the buffer cannot pass.
  g_SaveBuffer.fill(0);
  ASSERT_TRUE(ReadSaveFile());
  EXPECT_TRUE(g_SaveBuffer == saved);
  EXPECT_NE(Log().find("CGameMgrBase::LoadGame_Internal() - Success!"), std::string::npos);
  EXPECT_EQ(EntriesInFolder(), 1u) << "no temporary file is left";
}

// When folder is true a directory is made at the save path, and size and version are not used.
struct DamageCase {
  const char* label;
  size_t size;
  uint8_t version;
  bool folder;
  const char* logLine;
};

class SaveDamageTest : public SaveGameFilesTest,
                       public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SaveDamageTest, DamagedFilesFailToLoadWithTheirLine) {
  const DamageCase& c = GetParam();
  const std::string path = PathOf(0);
  if (c.folder) {
    fs::create_directory(path);
  } else {
    std::string bytes(c.size, '\0');
    // The empty case has no version byte to set, and indexing there would run past the string.
    if (c.size > kSaveVersionOffset) {
      bytes[kSaveVersionOffset] = static_cast<char>(c.version);
    }
    WriteFile(path, bytes);
  }
  EXPECT_FALSE(ReadSaveFile());
  EXPECT_NE(Log().find(c.logLine), std::string::npos) << Log();
  EXPECT_EQ(SaveFileExists(0), !c.folder) << "existence does not look into the content";
}

// The version is compared as a character code: 'm' is 109 and 'n' is 110, which gives the two
// numbers in the mismatch line.
const DamageCase kDamageCases[] = {
    {"OneByteShort", kSaveBufferSize - 1, 'n', false, "Unable to read all the data"},
    {"Empty", 0, 'n', false, "Unable to read all the data"},
    {"OlderVersion", kSaveBufferSize, 'm', false, "Save file version mismatch! (109 / 110)"},
    {"FolderInItsPlace", 0, 0, true, "Unable to open file"},
};

INSTANTIATE_TEST_SUITE_P(Files, SaveDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SaveGameFilesTest, APipeInPlaceOfTheFileIsNoSaveAndDoesNotHang) {
  // Opening a pipe for reading normally blocks until some process opens it for writing, and here
  // none does.
  ASSERT_EQ(mkfifo(PathOf(0).c_str(), 0600), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // If the child blocks, SIGALRM ends it after 20 seconds. It then has not exited normally, so
    // WIFEXITED is false in the parent and the test fails instead of hanging.
    alarm(20);
    _exit(!SaveFileExists(0) && !ReadSaveFile() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the reader waited for a writer";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(SaveGameFilesTest, AShortWriteAnswersFalseAndKeepsTheOldFile) {
  Fill(1);
  ASSERT_TRUE(WriteSaveFile());
  const auto old = g_SaveBuffer;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default SIGXFSZ kills a process that exceeds its file size limit. With the signal
    // ignored, the write call fails instead and WriteSaveFile gets to handle the error.
    signal(SIGXFSZ, SIG_IGN);
    // The limit is 4096 bytes below a full save, so the write starts normally and fails only near
    // its end.
    rlimit limit{kSaveBufferSize - 4096, kSaveBufferSize - 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    Fill(2);
    _exit(WriteSaveFile() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the short write must not report success";
  ASSERT_TRUE(ReadSaveFile());
  EXPECT_TRUE(g_SaveBuffer == old);
  // One entry means that the partial output of the failed write is gone too.
  EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(SaveGameFilesTest, AWriterKilledAtRandomAlwaysLeavesOneWholeSave) {
  Fill(10);
  ASSERT_TRUE(WriteSaveFile());
  for (int round = 0; round < 12; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (uint8_t i = 0;; ++i) {
        // Alternating the seeds makes a file put together from two different writes recognisable.
        Fill(i % 2 == 0 ? 10 : 20);
        WriteSaveFile();
      }
    }
    // The delay grows from 3 ms to 21.7 ms over the twelve rounds, so the kill lands at different
    // points of the write loop.
    usleep(static_cast<useconds_t>(3000 + round * 1700));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ASSERT_TRUE(ReadSaveFile()) << "round " << round;
    const uint8_t seed = g_SaveBuffer[0];
    ASSERT_TRUE(seed == 10 || seed == 20);
    const auto whole = g_SaveBuffer;
    Fill(seed);
    // Fill has overwritten the version byte that the write stamped, so it is put back before the
    // comparison.
    g_SaveBuffer[kSaveVersionOffset] = 'n';
    EXPECT_TRUE(whole == g_SaveBuffer) << "round " << round << " mixes two saves";
  }
}

TEST_F(SaveGameFilesTest, AFailedResumeSetsTheFileAside) {
  WriteFile(PathOf(0), "broken");
  ASSERT_FALSE(ReadSaveFile());
  // The unreadable file moves to the same path with ".bad" added and its content intact, which
  // frees the original name for the next save.
  EXPECT_TRUE(SetAsideCurrentSaveFile());
  EXPECT_FALSE(fs::exists(PathOf(0)));
  EXPECT_EQ(ReadFile(PathOf(0) + ".bad"), "broken");
  Fill(3);
  ASSERT_TRUE(WriteSaveFile());
  EXPECT_TRUE(DeleteCurrentSaveFile()) << "a new game still deletes the save";
  EXPECT_FALSE(fs::exists(PathOf(0)));
}

// Separators, blanks, braces and an empty text are all refused, both when the path is built and
// when a save is attempted, so nothing is created in the folder.
TEST_F(SaveGameFilesTest, AGuidThatIsNoGuidNamesNoFile) {
  for (const char* guid : {"../../etc/x", "A/B", "", "AB CD", "{1-2}"}) {
    g_CurrentUser.Guid = guid;
    std::string path;
    EXPECT_FALSE(BuildSaveFileName(0, &path)) << guid;
    EXPECT_FALSE(WriteSaveFile()) << guid;
  }
  EXPECT_EQ(EntriesInFolder(), 0u);
  EXPECT_NE(Log().find("is not a plain Guid"), std::string::npos);
}

// The number of the special message last shown.
int LastSpecialNumber() {
  const std::string& caption = GetLastMessageBoxCaption();
  const std::string prefix = "Special Message #";
  // A search with rfind from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(caption.rfind(prefix, 0), 0u) << caption;
  return std::atoi(caption.c_str() + prefix.size());
}

TEST_F(SaveGameFilesTest, TheSelfTestShowsEachStepAsANumberedSpecialMessage) {
  {
    // The flag returns to its former value at the end of this block, which the "hidden" check
    // below depends on.
    const ScopedGlobal specialDebug(g_bSpecialDebug, true);
    // The counter runs on for the whole process, so one message is shown first and later numbers
    // are checked relative to it.
    ShowSpecialMessage("before");
    const int first = LastSpecialNumber();
    const int boxes = GetMessageBoxCount();
    EXPECT_TRUE(RunSaveFileTest());
    EXPECT_EQ(GetMessageBoxCount(), boxes + 2) << "the start and the result";
    EXPECT_EQ(GetLastMessageBoxText(), "Save file read/write test succeeded!");
    EXPECT_EQ(LastSpecialNumber(), first + 2) << "the test shares the run's counter";
    EXPECT_NE(Log().find("Performing save file read/write test.\nTest filename is: " +
                         g_sUserDataPath + "VirezaduVuvuziv_Test_"),
              std::string::npos);

    // The folder does not exist, so the test file cannot be created. Only the starting message
    // appears, which moves the counter from first + 2 to first + 3.
    g_sUserDataPath = (m_Dir / "missing" / "").string();
    EXPECT_FALSE(RunSaveFileTest());
    EXPECT_EQ(GetLastMessageBoxText(), "Performing save file read/write test.")
        << "a file that cannot be made fails silently";
    EXPECT_EQ(LastSpecialNumber(), first + 3);
  }

  const int shown = GetMessageBoxCount();
  ShowSpecialMessage("hidden");
  EXPECT_EQ(GetMessageBoxCount(), shown) << "only special debugging shows them";
  ResetMessageBoxForTests();
}

}  // namespace
