/*
 * Drives CFileStream against real files in a temporary folder and judges it both by what the calls
 * answer and by the bytes found on disk. The fixture lays out a five-byte file and an empty folder
 * before each test. OnDisk reads a file back without the stream class, so a stream has to be
 * flushed, closed, destroyed or replaced before its bytes can be expected there. ExpectClosed
 * holds the rules for a stream with nothing open, shared by the tests of failed opens and of
 * moves.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/file/FileStream.h"
#include "platform/file/FileSystem.h"
#include "support/RezFixtures.h"
#include "support/TestNames.h"

namespace {

class FileStreamTest : public testing::Test {
protected:
  void SetUp() override {
    m_sFile = m_Folder.Write("five.bin", std::string("12345"));
    m_sSub = m_Folder.MakeDir("sub");
  }

  // The whole file as it stands on disk.
  std::string OnDisk(const std::string& path) const {
    // 64 bytes are enough for the short files read back here; a longer one would come back cut
    // off. A read that fails counts as 0 bytes, so it looks the same as an empty file.
    std::string bytes(64, '\0');
    bytes.resize(ReadRegularFile(path, bytes.data(), bytes.size()).value_or(0));
    return bytes;
  }

  rezfix::TempFolder m_Folder;
  std::string m_sFile, m_sSub;
};

// Every call on a stream that is not open answers "nothing done" and touches nothing.
void ExpectClosed(CFileStream& stream) {
  char byte = 'x';
  EXPECT_FALSE(stream.IsOpen());
  EXPECT_EQ(stream.Read(&byte, 1), 0u);
  EXPECT_EQ(stream.Write(&byte, 1), 0u);
  EXPECT_EQ(stream.GetChar(), EOF);
  EXPECT_FALSE(stream.Printf("%c", byte));
  EXPECT_FALSE(stream.Flush());
  EXPECT_FALSE(stream.HasError());
  EXPECT_FALSE(stream.Seek(0));
  EXPECT_FALSE(stream.SeekEnd());
  EXPECT_EQ(stream.Position(), std::nullopt);
  EXPECT_EQ(stream.FileSize(), std::nullopt);
  EXPECT_FALSE(stream.Close());
}

TEST_F(FileStreamTest, APathThatCannotBeOpenedInTheModeLeavesTheStreamClosed) {
  struct Row {
    const char* what;
    std::string path;
    const char* mode;
  };
  // The null mode is paired with a file that exists, so only the mode can be the cause of that
  // refusal.
  const Row rows[] = {
      {"a missing file for reading", m_Folder.Path() + "/missing", "rb"},
      {"a missing file for updating", m_Folder.Path() + "/missing", "r+b"},
      {"a file in a missing folder", m_Folder.Path() + "/no/such.bin", "wb"},
      {"a file under a file", m_sFile + "/inner", "a+"},
      {"a folder for writing", m_sSub, "w"},
      {"no mode", m_sFile, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CFileStream stream;
    EXPECT_FALSE(stream.Open(row.path, row.mode));
    ExpectClosed(stream);
  }
  CFileStream never;
  ExpectClosed(never);
  EXPECT_EQ(OnDisk(m_sFile), "12345") << "a refused mode leaves the file as it was";
}

// The C library opens a folder for reading; reading it fails, which callers that read to the
// end see as an error, not as an empty file.
TEST_F(FileStreamTest, AFolderOpenedForReadingReadsNothingAndSaysSo) {
  CFileStream stream;
  ASSERT_TRUE(stream.Open(m_sSub, "rb"));
  char buffer[4];
  EXPECT_EQ(stream.Read(buffer, sizeof buffer), 0u);
  EXPECT_TRUE(stream.HasError());
  EXPECT_TRUE(stream.Close());
}

TEST_F(FileStreamTest, AShortReadAnswersWhatThereWasAndSeeksGoAnywhereFromTheStart) {
  CFileStream stream;
  ASSERT_TRUE(stream.Open(m_sFile, "rb"));
  EXPECT_EQ(stream.FileSize(), 5u);
  char buffer[8] = {};
  EXPECT_EQ(stream.Read(buffer, sizeof buffer), 5u);
  EXPECT_EQ(std::string(buffer, 5), "12345");
  EXPECT_EQ(stream.GetChar(), EOF);
  EXPECT_FALSE(stream.HasError()) << "the end of a file is no error";
  EXPECT_EQ(stream.Position(), 5u);

  // Offset 3 of "12345" is '4', and reading it moves the position on to 4. The seek also has to
  // undo the end-of-file state left by the reads above.
  ASSERT_TRUE(stream.Seek(3));
  EXPECT_EQ(stream.GetChar(), '4');
  EXPECT_EQ(stream.Position(), 4u);
  EXPECT_FALSE(stream.Seek(uint64_t{1} << 63)) << "past the largest position";
  ASSERT_TRUE(stream.Seek(100)) << "past the end, as the C library allows";
  EXPECT_EQ(stream.Read(buffer, sizeof buffer), 0u);
  ASSERT_TRUE(stream.SeekEnd());
  EXPECT_EQ(stream.Position(), 5u);
  EXPECT_EQ(stream.Read(buffer, 0), 0u);
}

// What writing "ab" at position 1 leaves of "12345" in each mode the callers use.
struct ModeCase {
  const char* name;
  const char* mode;
  std::string after;
};

class FileStreamModes : public FileStreamTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(FileStreamModes, WritesLandWhereTheModeSays) {
  CFileStream stream;
  ASSERT_TRUE(stream.Open(m_sFile, GetParam().mode));
  ASSERT_TRUE(stream.Seek(1));
  EXPECT_EQ(stream.Write("ab", 2), 2u);
  EXPECT_TRUE(stream.Close());
  EXPECT_EQ(OnDisk(m_sFile), GetParam().after);
}

// Worked from "12345": updating in place replaces only the 2 and the 3; the w modes empty the file
// first, so the skipped position 0 reads back as a zero byte; the append modes write after the 5.
// Text that starts with a zero byte is given with its length, 3, since a plain literal would end
// at that byte.
INSTANTIATE_TEST_SUITE_P(
    Modes, FileStreamModes,
    testing::Values(ModeCase{"update in place", "r+b", "1ab45"},
                    ModeCase{"create anew for update", "w+b", std::string("\0ab", 3)},
                    ModeCase{"write text anew", "w", std::string("\0ab", 3)},
                    ModeCase{"append whatever the seek", "a+", "12345ab"},
                    ModeCase{"append binary", "ab", "12345ab"}),
    ZanNameFromLabel());

TEST_F(FileStreamTest, AStreamOpenForReadingRefusesWrites) {
  CFileStream stream;
  ASSERT_TRUE(stream.Open(m_sFile, "rb"));
  EXPECT_EQ(stream.Write("ab", 2), 0u);
  EXPECT_TRUE(stream.HasError());
  EXPECT_TRUE(stream.Close());
  EXPECT_EQ(OnDisk(m_sFile), "12345");
}

// A full disk: buffered writes seem to succeed, and the failure shows when the bytes go out.
TEST_F(FileStreamTest, AFullDeviceFailsTheFlushAndTheClose) {
  // Without this check, opening the path for writing where the device is absent could create an
  // ordinary file.
  struct stat info {};
  if (stat("/dev/full", &info) != 0 || !S_ISCHR(info.st_mode)) {
    GTEST_SKIP() << "no /dev/full here";
  }
  CFileStream stream;
  ASSERT_TRUE(stream.Open("/dev/full", "wb"));
  EXPECT_TRUE(stream.Printf("%d %s", 42, "bytes"));
  EXPECT_FALSE(stream.Flush());
  EXPECT_TRUE(stream.HasError());
  // 1 << 20 is 1048576 bytes, more than a stream would usually buffer, so the device's refusal
  // shows in the count Write returns.
  const std::vector<char> large(1 << 20, 'x');
  EXPECT_LT(stream.Write(large.data(), large.size()), large.size());

  ASSERT_TRUE(stream.Open("/dev/full", "w")) << "opening again closes the first stream";
  EXPECT_TRUE(stream.Printf("held in the buffer"));
  EXPECT_FALSE(stream.Close()) << "the buffered text cannot be written";
  EXPECT_FALSE(stream.IsOpen()) << "closed even when closing fails";
}

TEST_F(FileStreamTest, BufferedBytesReachTheFileWhenTheStreamGoesOrIsReplaced) {
  const std::string first = m_Folder.Path() + "/first.txt";
  const std::string second = m_Folder.Path() + "/second.txt";
  {
    // The inner scope ends the stream without a Close, so its destructor has to write out the
    // buffered text.
    CFileStream stream;
    ASSERT_TRUE(stream.Open(first, "w"));
    EXPECT_TRUE(stream.Printf("%s %d", "frame", 7));
  }
  EXPECT_EQ(OnDisk(first), "frame 7");

  CFileStream target;
  ASSERT_TRUE(target.Open(second, "w"));
  EXPECT_TRUE(target.Printf("old"));
  CFileStream source;
  // Append mode keeps "frame 7", so the "!" written later through target lands after it.
  ASSERT_TRUE(source.Open(first, "a+"));
  target = std::move(source);
  EXPECT_EQ(OnDisk(second), "old") << "the replaced stream was closed";
  ExpectClosed(source);
  EXPECT_TRUE(target.Printf("!"));
  // Move construction has to carry the unwritten "!" along with the open file, and leave target
  // closed.
  CFileStream moved(std::move(target));
  ExpectClosed(target);
  EXPECT_TRUE(moved.Close());
  EXPECT_EQ(OnDisk(first), "frame 7!");
}

}  // namespace
