/*
 * Exercises the sources an archive's bytes can come from: a disk file, a memory image, and a
 * folder whose files are read as separate items. Reads and writes name a place as a position plus
 * an offset and answer with the number of bytes moved, so a refused request shows up as 0. The
 * folder tests reach single files through a manager or through AddSingleFile and watch which of
 * them stay open.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezFile.h"
#include "foundation/rez/ZanRezFileDirectoryEmulation.h"
#include "foundation/rez/ZanRezFileMemory.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezMgr.h"
#include "support/RezFixtures.h"

namespace {

TEST(ZanRezFile, CreateAndReadOnlyTogetherAreRefusedWithoutTouchingTheDisk) {
  rezfix::TempFolder folder;
  const std::string path = folder.Path() + "/new.rez";
  CZanRezFile file(nullptr);
  // The failing stat below proves that the refused Open created nothing at the path.
  EXPECT_FALSE(file.Open(path.c_str(), true, true));
  struct stat info {};
  EXPECT_NE(stat(path.c_str(), &info), 0);
  EXPECT_FALSE(file.IsOk());
  EXPECT_FALSE(file.Close());
}

TEST(ZanRezFile, ContinuedReadsNeedNoSeekAndWritesForgetThePosition) {
  rezfix::TempFolder folder;
  const std::string path = folder.Write("a.bin", "0123456789");
  CZanRezFile file(nullptr);
  ASSERT_TRUE(file.Open(path.c_str(), false, false));
  char buffer[4] = {};
  // Position 2 plus offset 1 is byte 3, so three bytes give "345" and leave the file standing at
  // byte 6.
  EXPECT_EQ(file.Read(2, 1, 3, buffer), 3u);
  EXPECT_EQ(std::string(buffer, 3), "345");
  const uint32_t seeks = file.GetSeekCount();
  // Byte 6 is where the last read ended, so the seek count must not grow.
  EXPECT_EQ(file.Read(6, 0, 2, buffer), 2u);
  EXPECT_EQ(file.GetSeekCount(), seeks);
  EXPECT_EQ(std::string(buffer, 2), "67");
  EXPECT_EQ(file.Read(0, 0, 0, buffer), 0u);
  // Bytes 8 to 12 run past the 10-byte file, and the read yields 0 rather than the two bytes that
  // exist.
  EXPECT_EQ(file.Read(8, 0, 5, buffer), 0u);
  EXPECT_EQ(file.Write(0, 1, 2, "ab"), 2u);
  EXPECT_EQ(file.Read(0, 0, 4, buffer), 4u);
  EXPECT_EQ(std::string(buffer, 4), "0ab3");
  EXPECT_EQ(file.GetSize(), 10u);
  EXPECT_TRUE(file.IsOk());
  EXPECT_TRUE(file.Flush());
  EXPECT_TRUE(file.Close());
  EXPECT_FALSE(file.Flush());
}

// An archive's place is a 32-bit position plus a 32-bit offset, so reads and writes reach past
// 4 GB; the file is sparse, so the test costs no disk.
TEST(ZanRezFile, PlacesBeyondFourGigabytesAreWrittenAndReadWhereTheySay) {
  rezfix::TempFolder folder;
  const std::string path = folder.Path() + "/large.rez";
  constexpr uint32_t kPosition = 0xFFFFFFF0u;
  constexpr uint32_t kOffset = 0x20u;
  // Widening before the addition gives 0x100000010; a 32-bit sum would wrap to 0x10.
  constexpr uint64_t kPlace = uint64_t{kPosition} + kOffset;
  CZanRezFile file(nullptr);
  ASSERT_TRUE(file.Open(path.c_str(), false, true));
  ASSERT_EQ(file.Write(kPosition, kOffset, 3, "far"), 3u);
  // The 'h' lands on 0x7FFFFFFF, the last place a signed 32-bit offset can name, and the 'a' on
  // 0x80000000.
  ASSERT_EQ(file.Write(0x7FFFFFFFu, 0, 4, "half"), 4u) << "across the 2 GB mark";
  EXPECT_TRUE(file.Flush());
  EXPECT_EQ(file.GetSize(), kPlace + 3);
  EXPECT_TRUE(file.IsOk());
  char buffer[4] = {};
  EXPECT_EQ(file.Read(kPosition, kOffset, 3, buffer), 3u);
  EXPECT_EQ(std::string(buffer, 3), "far");
  // Starting one byte before "half" picks up an unwritten byte, which reads as zero. The explicit
  // length of 4 keeps the expected string from ending there.
  EXPECT_EQ(file.Read(0x7FFFFFFEu, 0, 4, buffer), 4u);
  EXPECT_EQ(std::string(buffer, 4), std::string("\0hal", 4));
  EXPECT_EQ(file.Read(kPosition, kOffset + 1, 3, buffer), 0u) << "one byte past the end";
  EXPECT_TRUE(file.Close());
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(static_cast<uint64_t>(info.st_size), kPlace + 3);
}

TEST(ZanRezFileMemory, ReadsStayWithinTheImage) {
  const char image[] = "abcdef";
  CZanRezFileMemory file(nullptr);
  EXPECT_FALSE(file.IsOk());
  EXPECT_FALSE(file.SetBase(nullptr, 3));
  ASSERT_TRUE(file.SetBase(image, 6));
  char buffer[8] = {};
  EXPECT_EQ(file.Read(1, 2, 3, buffer), 3u);
  EXPECT_EQ(std::string(buffer, 3), "def");
  // Bytes 4 to 6 end one past the six-byte image, so nothing is read, not even "ef".
  EXPECT_EQ(file.Read(4, 0, 3, buffer), 0u);
  EXPECT_EQ(file.Read(0xFFFFFFFF, 0xFFFFFFFF, 1, buffer), 0u);
  EXPECT_EQ(file.Read(0, 0, 0, buffer), 0u);
  EXPECT_EQ(file.Write(0, 0, 1, "x"), 0u);
  EXPECT_FALSE(file.Open("x", true, false));
  EXPECT_TRUE(file.Close());
  EXPECT_FALSE(file.IsOk());
}

TEST(ZanRezFileDirectoryEmulation, KeepsAtMostFourFilesOpen) {
  rezfix::TempFolder folder;
  // Six files, two more than may stay open, each holding its own letter three times.
  for (char c = 'A'; c <= 'F'; ++c) {
    folder.Write(std::string(1, c) + ".TXT", std::string(3, c));
  }
  CZanRezMgr mgr;
  ASSERT_TRUE(mgr.Open(folder.Path().c_str()));
  std::vector<CZanRezFileSingleFile*> files;
  for (char c = 'A'; c <= 'F'; ++c) {
    CZanRezItem* item = mgr.GetRoot()->FindItemByPath((std::string(1, c) + ".TXT").c_str());
    ASSERT_NE(item, nullptr);
    char buffer[3];
    ASSERT_EQ(item->ReadData(3, buffer), 3u);
    EXPECT_EQ(std::string(buffer, 3), std::string(3, c));
    // The unchecked cast holds because the manager was opened on a folder, where an item's source
    // is a single file.
    files.push_back(static_cast<CZanRezFileSingleFile*>(item->GetFile()));
  }
  // Reading E closed A and reading F closed B, the oldest each time.
  EXPECT_FALSE(files[0]->IsFileOpen());
  EXPECT_FALSE(files[1]->IsFileOpen());
  for (size_t i = 2; i < files.size(); ++i) {
    EXPECT_TRUE(files[i]->IsFileOpen()) << i;
  }
  // Reading an open file again does not make it newer; reading a closed one reopens it.
  char buffer[3];
  ASSERT_EQ(files[2]->Read(0, 0, 3, buffer), 3u);
  // C is still the oldest in spite of its second read, so reopening A closes C.
  ASSERT_EQ(files[0]->Read(0, 0, 3, buffer), 3u);
  EXPECT_FALSE(files[2]->IsFileOpen());
  EXPECT_TRUE(files[0]->IsFileOpen());
  EXPECT_EQ(files[0]->Read(0, 0, 0, buffer), 0u);
  // A single file is opened by its reads: Open and Close refuse, even though the file is open at
  // this point.
  EXPECT_FALSE(files[0]->Open("x", true, false));
  EXPECT_FALSE(files[0]->Close());
  EXPECT_FALSE(files[0]->IsOk());
  mgr.Close();
}

TEST(ZanRezFileDirectoryEmulation, CloseClosesEveryOpenFile) {
  rezfix::TempFolder folder;
  const std::string a = folder.Write("A", "a");
  const std::string b = folder.Write("B", "b");
  CZanRezFileDirectoryEmulation dir(nullptr, CZanRezMgr::kDefaultMaxOpenFiles);
  ASSERT_TRUE(dir.Open(folder.Path().c_str(), true, false));
  CZanRezFileSingleFile* first = dir.AddSingleFile(a);
  CZanRezFileSingleFile* second = dir.AddSingleFile(b);
  char c = 0;
  EXPECT_EQ(first->Read(0, 0, 1, &c), 1u);
  EXPECT_EQ(second->Read(0, 0, 1, &c), 1u);
  EXPECT_EQ(c, 'b');
  EXPECT_EQ(dir.GetOpenCount(), 2);
  EXPECT_EQ(dir.Read(0, 0, 1, &c), 0u);
  EXPECT_TRUE(dir.Close());
  EXPECT_EQ(dir.GetOpenCount(), 0);
  EXPECT_FALSE(first->IsFileOpen());
  // Adding a path that does not exist still gives an object; the failure shows at the first read.
  CZanRezFileSingleFile* missing = dir.AddSingleFile(folder.Path() + "/none");
  EXPECT_EQ(missing->Read(0, 0, 1, &c), 0u);
}

}  // namespace
