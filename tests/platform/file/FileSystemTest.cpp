/*
 * Checks the free functions that look at, read, list, make, rename and remove entries, using a
 * real temporary folder rebuilt for each test. The fixture puts one entry of each kind there, so a
 * single table can compare the functions that follow links with the one that does not. Later tests
 * cover which paths count as free, the current folder, reading, changes to folders, and seeking in
 * a C stream.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/file/FileSystem.h"
#include "support/RezFixtures.h"

namespace {

// A folder holding one of each kind of entry the callers meet: a file, a folder, a link to
// each, and a pipe, which must never be opened in a way that waits for a writer.
class FileSystemTest : public testing::Test {
protected:
  void SetUp() override {
    m_sFile = m_Folder.Write("five.bin", std::string("12345"));
    m_sSub = m_Folder.MakeDir("sub");
    m_sPipe = m_Folder.Path() + "/pipe";
    m_sFileLink = m_Folder.Path() + "/file-link";
    m_sFolderLink = m_Folder.Path() + "/folder-link";
    ASSERT_EQ(mkfifo(m_sPipe.c_str(), 0600), 0);
    ASSERT_EQ(symlink(m_sFile.c_str(), m_sFileLink.c_str()), 0);
    ASSERT_EQ(symlink(m_sSub.c_str(), m_sFolderLink.c_str()), 0);
  }

  rezfix::TempFolder m_Folder;
  std::string m_sFile, m_sSub, m_sPipe, m_sFileLink, m_sFolderLink;
};

TEST_F(FileSystemTest, EachKindOfEntryIsToldApartWithAndWithoutFollowingLinks) {
  struct Row {
    std::string path;
    EPathKind noFollow;
    bool folder;
    bool regular;
  };
  const std::string missing = m_Folder.Path() + "/missing";
  // The noFollow column describes the entry itself, the other two what it leads to: the link to
  // the file is a Link, yet it has a regular file's size and can be read.
  const Row rows[] = {
      {m_sFile, EPathKind::File, false, true},
      {m_sSub, EPathKind::Folder, true, false},
      {m_sFileLink, EPathKind::Link, false, true},
      {m_sFolderLink, EPathKind::Link, true, false},
      {m_sPipe, EPathKind::Other, false, false},
      {missing, EPathKind::Missing, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(PathStatusNoFollow(row.path).kind, row.noFollow);
    EXPECT_EQ(IsFolder(row.path), row.folder);
    EXPECT_EQ(RegularFileSize(row.path).has_value(), row.regular);
    EXPECT_EQ(IsReadableRegularFile(row.path), row.regular);
  }
  EXPECT_EQ(PathStatusNoFollow(m_sFile).size, 5u);
  EXPECT_EQ(RegularFileSize(m_sFileLink), 5u);
}

// Taking a place for a new entry must never take one the system only failed to look at.
TEST_F(FileSystemTest, OnlyAPathTheSystemCallsEmptyIsFree) {
  struct Row {
    std::string path;
    bool exists;
    bool free;
  };
  const std::string dangling = m_Folder.Path() + "/dangling";
  ASSERT_EQ(symlink((m_Folder.Path() + "/gone").c_str(), dangling.c_str()), 0);
  // Free is not simply the opposite of existing. The dangling link leads nowhere, so it does not
  // exist when followed, but its name is taken. A name of 300 characters is over the usual limit
  // of 255, so the lookup fails without showing that the place is empty.
  const Row rows[] = {
      {m_sFile, true, false},
      {m_sFolderLink, true, false},
      {m_sPipe, true, false},
      {m_Folder.Path() + "/missing", false, true},
      {m_sFile + "/under-a-file", false, true},
      {dangling, false, false},
      {m_Folder.Path() + "/" + std::string(300, 'n'), false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(PathExists(row.path), row.exists);
    EXPECT_EQ(IsPathFree(row.path), row.free);
  }
}

// Deeper than the first guess at the path's length, so the answer must grow to hold it.
TEST_F(FileSystemTest, TheCurrentFolderIsAnsweredWhateverItsLength) {
  std::string deep = m_sSub;
  // Each round adds 61 characters and makes one level, because MakeFolder refuses a path whose
  // parent is missing. The loop ends with a path of at least 600.
  while (deep.size() < 600) {
    deep += "/" + std::string(60, 'd');
    ASSERT_TRUE(MakeFolder(deep));
  }
  const std::string before = CurrentFolder();
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(chdir(deep.c_str()), 0);
  const std::string inside = CurrentFolder();
  // The current folder belongs to the whole process, so it is put back before the checks, and a
  // failed one cannot leave later tests in the deep folder.
  ASSERT_EQ(chdir(before.c_str()), 0);
  // The system may spell the temporary folder's own path differently, for example with links
  // resolved, so only the part below it is counted on.
  EXPECT_GE(inside.size(), deep.size() - m_Folder.Path().size());
  EXPECT_EQ(inside.substr(inside.size() - 61), "/" + std::string(60, 'd'));
  EXPECT_TRUE(IsFolder(inside));
  EXPECT_EQ(CurrentFolder(), before);
}

TEST_F(FileSystemTest, ReadingTakesOnlyRegularFilesAndStopsAtTheirEnd) {
  char buffer[8] = {};
  EXPECT_EQ(ReadRegularFile(m_sFile, buffer, 3), 3u);
  EXPECT_EQ(std::string(buffer, 3), "123");
  EXPECT_EQ(ReadRegularFile(m_sFile, buffer, sizeof buffer), 5u);
  EXPECT_EQ(std::string(buffer, 5), "12345");
  EXPECT_EQ(ReadRegularFile(m_sPipe, buffer, sizeof buffer), std::nullopt) << "without waiting";
  EXPECT_EQ(ReadRegularFile(m_sSub, buffer, sizeof buffer), std::nullopt);
}

TEST_F(FileSystemTest, FoldersAreMadeListedAndEntriesRemovedAndRenamed) {
  const std::string made = m_sSub + "/made";
  EXPECT_TRUE(MakeFolder(made));
  EXPECT_TRUE(MakeFolder(made)) << "one already there counts as made";
  EXPECT_FALSE(MakeFolder(m_Folder.Path() + "/no/such/parent"));
  struct stat info {};
  ASSERT_EQ(stat(made.c_str(), &info), 0);
  // The mask 0077 picks the group and other permission bits: 0700 gives 0, while 0755 would give
  // 0055.
  EXPECT_EQ(info.st_mode & 0077, 0u) << "private to the user";

  const std::string moved = m_sSub + "/moved.bin";
  EXPECT_TRUE(RenameFile(m_sFile, moved));
  EXPECT_FALSE(RenameFile(m_sFile, moved)) << "the source is gone";
  std::vector<std::string> names;
  ASSERT_TRUE(ListFolder(m_sSub, &names));
  // A folder listing comes in no promised order. The comparison after the sort also shows that "."
  // and ".." are left out.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"made", "moved.bin"}));
  EXPECT_TRUE(RemoveFile(moved));
  EXPECT_FALSE(RemoveFile(moved));
  EXPECT_FALSE(ListFolder(m_sFile, &names));
}

TEST_F(FileSystemTest, AnOpenStreamSeeksAndKnowsItsFileSize) {
  FILE* file = std::fopen(m_sFile.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  // Asking for the size comes first, so the position of 0 checked next shows that it did not move
  // the stream.
  EXPECT_EQ(StreamFileSize(file), 5u);
  EXPECT_EQ(StreamPosition(file), 0u);
  ASSERT_TRUE(SeekStream(file, 3));
  EXPECT_EQ(std::fgetc(file), '4');
  EXPECT_FALSE(SeekStream(file, uint64_t{1} << 63)) << "past the largest position";
  EXPECT_EQ(StreamPosition(file), 4u);
  std::fclose(file);
}

}  // namespace
