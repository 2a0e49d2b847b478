/*
 * Tests the private profile calls on real files, each test in a temporary folder of its own. The
 * first tests cover how values are found, cut and converted; the next compare the whole file after
 * single and batched writes, since a write must keep the lines it does not concern. The last ones
 * make writing or reading fail, or kill the writer, and check that the old settings survive. Those
 * that need limits, other rights or a possible hang work in a forked child, which answers through
 * its exit code.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/win32/PrivateProfile.h"

namespace {

namespace fs = std::filesystem;

class PrivateProfileTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and test name keep parallel runs apart. A parameterized test's name contains
    // a slash, as in FindsValuesByWindowsRules/Plain, so the path can be nested and needs
    // create_directories.
    m_Dir = fs::temp_directory_path() /
            ("ini_" + std::to_string(getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
    m_File = (m_Dir / "test.ini").string();
  }
  void TearDown() override { fs::remove_all(m_Dir); }
  // Binary mode keeps line ends as given. The temporary stream closes at the end of the statement,
  // so the text is on disk before the next call.
  void Write(const std::string& text) { std::ofstream(m_File, std::ios::binary) << text; }
  std::string Read() const {
    std::ifstream in(m_File, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The size is passed on as the buffer's length, so it must not exceed 64.
  std::string Get(const char* section, const char* key, const char* def = "dflt",
                  DWORD size = 64) {
    char buffer[64] = {};
    GetPrivateProfileStringA(section, key, def, buffer, size, m_File.c_str());
    return buffer;
  }
  // Counts the folder's entries; 1 means that only the ini file is there and no temporary file was
  // left beside it.
  size_t FilesInDir() const {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(m_Dir), fs::directory_iterator()));
  }

  fs::path m_Dir;
  std::string m_File;
};

struct ReadCase {
  const char* label;
  const char* file;
  const char* section;
  const char* key;
  const char* expected;
};

class PrivateProfileReadTest : public PrivateProfileTest,
                               public ::testing::WithParamInterface<ReadCase> {};

TEST_P(PrivateProfileReadTest, FindsValuesByWindowsRules) {
  Write(GetParam().file);
  EXPECT_EQ(Get(GetParam().section, GetParam().key), GetParam().expected);
}

// Quotes lose one matching outer pair: two quotes on each side of v leave one on each side, and a
// lone opening quote stays. Blanks inside the quotes survive, while those around an unquoted name
// or value go. A key that is present but empty gives an empty text, not the default.
const ReadCase kReadCases[] = {
    {"Plain", "[A]\r\nk=v\r\n", "A", "k", "v"},
    {"SectionWithoutCase", "[Display]\nk=v\n", "dISPLAY", "k", "v"},
    {"KeyWithoutCase", "[A]\nFullScreen=1\n", "A", "FULLSCREEN", "1"},
    {"NamesTrimmed", "  [ A ]  \n  k  =  v w  \n", "A", "k", "v w"},
    {"DoubleQuotesRemoved", "[A]\nk=\"  v  \"\n", "A", "k", "  v  "},
    {"SingleQuotesRemoved", "[A]\nk='v'\n", "A", "k", "v"},
    {"OnlyOnePairRemoved", "[A]\nk=\"\"v\"\"\n", "A", "k", "\"v\""},
    {"UnmatchedQuoteKept", "[A]\nk=\"v\n", "A", "k", "\"v"},
    {"FirstOfTwoKeys", "[A]\nk=1\nk=2\n", "A", "k", "1"},
    {"OtherSectionIgnored", "[B]\nk=b\n[A]\nk=a\n", "A", "k", "a"},
    {"KeyBeforeAnySectionIgnored", "k=x\n[A]\n", "A", "k", "dflt"},
    {"MissingKeyGivesDefault", "[A]\nj=1\n", "A", "k", "dflt"},
    {"MissingSectionGivesDefault", "[B]\nk=1\n", "A", "k", "dflt"},
    {"CommentLinesIgnored", "[A]\n; k=no\nk=yes\n", "A", "k", "yes"},
    {"EmptyValue", "[A]\nk=\n", "A", "k", ""},
    {"EqualsInValue", "[A]\nk=a=b\n", "A", "k", "a=b"},
};

INSTANTIATE_TEST_SUITE_P(Rules, PrivateProfileReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PrivateProfileTest, StringIsCutToTheBufferLessOne) {
  Write("[A]\nk=abcdef\n");
  char buffer[4] = {'x', 'x', 'x', 'x'};
  // A size of 4 leaves room for three characters and the null, and the answer counts only the
  // characters. A size of 0 gives 0.
  EXPECT_EQ(GetPrivateProfileStringA("A", "k", "", buffer, 4, m_File.c_str()), 3u);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(GetPrivateProfileStringA("A", "k", "", buffer, 0, m_File.c_str()), 0u);
  EXPECT_EQ(Get("A", "none", "  padded  "), "padded") << "the default is trimmed too";
}

TEST_F(PrivateProfileTest, IntegersReadTheirLeadingDigits) {
  Write("[A]\na=42\nb=17abc\nc=abc\nd=-5\ne= 8 \n");
  const char* f = m_File.c_str();
  EXPECT_EQ(GetPrivateProfileIntA("A", "a", 0, f), 42u);
  EXPECT_EQ(GetPrivateProfileIntA("A", "b", 0, f), 17u);
  // A key without leading digits gives 0, not the default of 9; the default is for a missing key
  // or file.
  EXPECT_EQ(GetPrivateProfileIntA("A", "c", 9, f), 0u);
  // The call returns an unsigned number, so a negative value has to be cast back.
  EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("A", "d", 0, f)), -5);
  EXPECT_EQ(GetPrivateProfileIntA("A", "e", 0, f), 8u);
  EXPECT_EQ(GetPrivateProfileIntA("A", "missing", 1280, f), 1280u);
  EXPECT_EQ(GetPrivateProfileIntA("A", "a", 3, (m_Dir / "none.ini").c_str()), 3u);
}

TEST_F(PrivateProfileTest, WritesAddReplaceAndRemoveWhileKeepingOtherLines) {
  Write("; top comment\n[Audio]\nMusicVolume=60\n\n[Other]\nx=1\n");
  const char* f = m_File.c_str();
  EXPECT_TRUE(WritePrivateProfileStringA("audio", "musicvolume", "70", f));
  EXPECT_TRUE(WritePrivateProfileStringA("Audio", "EffectsVolume", "100", f));
  EXPECT_TRUE(WritePrivateProfileStringA("New", "k", "v", f));
  EXPECT_TRUE(WritePrivateProfileStringA("Other", "x", nullptr, f));
  // A replaced line takes the caller's spelling of the key, while the section header keeps its
  // own. The new key goes before the blank line that ends its section, a section emptied of keys
  // keeps its header, and all line ends become CR LF.
  EXPECT_EQ(Read(),
            "; top comment\r\n[Audio]\r\nmusicvolume=70\r\nEffectsVolume=100\r\n\r\n[Other]\r\n"
            "[New]\r\nk=v\r\n");
  // A null key removes the whole section, where a null value removed just one key.
  EXPECT_TRUE(WritePrivateProfileStringA("Audio", nullptr, nullptr, f));
  EXPECT_EQ(Get("Audio", "EffectsVolume"), "dflt");
  EXPECT_EQ(Get("New", "k"), "v");
}

TEST_F(PrivateProfileTest, ABatchWritesWhatSingleWritesWouldInOneReplacement) {
  const std::string start = "[Audio]\nMusicVolume=60\n\n[Other]\nx=1\n";
  // The order matters: Other gets a value and is then removed under another case, and New is
  // written twice with a different section between. Removing a section that does not exist counts
  // as success.
  const std::vector<PrivateProfileWrite> writes = {
      {"audio", "musicvolume", "70"}, {"New", "k", "v"},  {"Other", "x", "2"},
      {"New", "j", ""},               {.section = "other", .bRemoveSection = true},
      {"Gone", "y", "1"},             {.section = "Absent", .bRemoveSection = true}};
  Write(start);
  // The single calls supply the expected text, with a section removal expressed as a null key and
  // value.
  for (const PrivateProfileWrite& w : writes) {
    ASSERT_TRUE(WritePrivateProfileStringA(w.section.c_str(),
                                           w.bRemoveSection ? nullptr : w.key.c_str(),
                                           w.bRemoveSection ? nullptr : w.value.c_str(),
                                           m_File.c_str()));
  }
  const std::string oneByOne = Read();
  Write(start);
  EXPECT_TRUE(WritePrivateProfileBatchA(writes, m_File.c_str()));
  EXPECT_EQ(Read(), oneByOne);
}

TEST_F(PrivateProfileTest, ABatchWithOneRefusedPairWritesNothing) {
  Write("[Misc]\r\nEmail=a@b.cd\r\n");
  // The first pair is valid by itself, so an unchanged file shows that the batch is refused as a
  // whole. A blank key is refused as well.
  EXPECT_FALSE(WritePrivateProfileBatchA({{"Misc", "Email", "x@y.zz"}, {"Misc", "Bad", "a\nb"}},
                                         m_File.c_str()));
  EXPECT_FALSE(WritePrivateProfileBatchA({{"Misc", " ", "x"}}, m_File.c_str()));
  EXPECT_EQ(Read(), "[Misc]\r\nEmail=a@b.cd\r\n");
}

TEST_F(PrivateProfileTest, LineBreaksInATextAreRefusedAndTheFileKept) {
  Write("[Misc]\r\nEmail=a@b.cd\r\n");
  const char* f = m_File.c_str();
  // Written as it stands, this value would end its line and start a Display section of its own.
  // Either line break character is refused, in section, key or value.
  EXPECT_FALSE(WritePrivateProfileStringA("Misc", "Email", "x@y.zz\r\n[Display]", f));
  EXPECT_FALSE(WritePrivateProfileStringA("Misc", "Email", "x\ny", f));
  EXPECT_FALSE(WritePrivateProfileStringA("Mi\nsc", "Email", "x", f));
  EXPECT_FALSE(WritePrivateProfileStringA("Misc", "E\rmail", "x", f));
  EXPECT_EQ(Read(), "[Misc]\r\nEmail=a@b.cd\r\n");
}

TEST_F(PrivateProfileTest, AFailedWriteAnswersFalseAndLeavesTheOldFile) {
  Write("[A]\r\nk=old\r\n");
  // A child whose files may not grow past 1000 bytes writes a longer value.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Going over the limit raises SIGXFSZ, which would kill the child; with it ignored, the write
    // fails with an error that the call can report.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string value(5000, 'n');
    // The code is 0 when the write answered false, as it should. _exit leaves without running the
    // exit handlers copied from the test program.
    _exit(WritePrivateProfileStringA("A", "k", value.c_str(), m_File.c_str()) ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the short write was reported as a failure";
  EXPECT_EQ(Get("A", "k"), "old");
  EXPECT_EQ(FilesInDir(), 1u) << "no temporary file is left";
}

TEST_F(PrivateProfileTest, AFileThatCannotBeReadIsNotReplaced) {
  Write("[A]\r\nkeep=1\r\n");
  // Any user may create files here, so the folder's own rights do not stop the child's write.
  fs::permissions(m_Dir, fs::perms::all);
  fs::permissions(m_File, fs::perms::owner_write);
  // A child that may write into the folder but not read the file (root reads everything, so a
  // root child first becomes nobody).
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, because setgid is no longer allowed once root is given up. Exit code 2
    // tells a failed switch from a write that wrongly succeeded.
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
      _exit(2);
    }
    _exit(WritePrivateProfileStringA("A", "k", "v", m_File.c_str()) ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a write over settings it could not read must fail";
  // The parent needs the read right back to compare the text.
  fs::permissions(m_File, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Read(), "[A]\r\nkeep=1\r\n");
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(PrivateProfileTest, APipeInPlaceOfTheFileGivesDefaultsWithoutHanging) {
  ASSERT_EQ(mkfifo(m_File.c_str(), 0600), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Opening a pipe for reading can block until a writer comes. The alarm then kills the child,
    // so WIFEXITED is false and the test fails instead of hanging.
    alarm(20);
    const bool defaults = Get("A", "k") == "dflt" &&
                          GetPrivateProfileIntA("A", "k", 7, m_File.c_str()) == 7u;
    const bool refused = !WritePrivateProfileStringA("A", "k", "v", m_File.c_str());
    _exit(defaults && refused ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "a read waited for a writer";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The refused write must not have put a regular file in the pipe's place.
  EXPECT_TRUE(fs::is_fifo(m_File));
}

TEST_F(PrivateProfileTest, AWriteIntoAMissingFolderFails) {
  EXPECT_FALSE(WritePrivateProfileStringA("A", "k", "v", (m_Dir / "no" / "x.ini").c_str()));
}

TEST_F(PrivateProfileTest, AKilledWriterLeavesTheOldOrTheNewFileWhole) {
  const std::string small = "a";
  const std::string large(20000, 'b');
  ASSERT_TRUE(WritePrivateProfileStringA("A", "k", small.c_str(), m_File.c_str()));
  for (int round = 0; round < 20; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The loop has no end of its own; only the kill below stops it. Two very different lengths
      // make a mixed or cut file easy to tell.
      for (int i = 0;; ++i) {
        WritePrivateProfileStringA("A", "k", (i % 2 == 0 ? large : small).c_str(),
                                   m_File.c_str());
      }
    }
    // The delay grows from 2000 to 15300 microseconds over the 20 rounds, so the kill lands at
    // different points of a write.
    usleep(static_cast<useconds_t>(2000 + round * 700));
    kill(child, SIGKILL);
    // Waits until the writer is gone, so the file cannot change while it is read.
    waitpid(child, nullptr, 0);
    const std::string text = Read();
    EXPECT_TRUE(text == "[A]\r\nk=" + small + "\r\n" || text == "[A]\r\nk=" + large + "\r\n")
        << "round " << round << ": " << text.size() << " bytes";
  }
}

}  // namespace
