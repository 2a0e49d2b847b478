/*
 * Checks the archive format from two sides: the functions that pack type codes and test or decode
 * a header, and RezWriter, which produces the bytes. Archives are built in memory, and the layout
 * list tells where an entry lies so that single fields can be read back. Since equal input gives
 * equal bytes, whole archives are compared to prove that a folder and an item list pack alike. The
 * writer refuses an item by returning false with an error text.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/rez/ZanRezFormat.h"
#include "foundation/rez/ZanRezMgr.h"
#include "support/RezFixtures.h"

namespace {

// 'P', 'N' and 'G' are 0x50, 0x4E and 0x47, and the first letter goes highest, giving 0x00504E47.
// Letters are upper-cased, so "wav" packs as WAV. Four letters fill the code, so a longer
// extension is refused, while an empty one packs to 0.
TEST(ZanRezFormat, TypeCodesPackMostSignificantFirst) {
  struct Case {
    const char* ext;
    bool packs;
    uint32_t code;
    const char* text;
  };
  const Case cases[] = {
      {"PNG", true, 0x00504E47, "PNG"}, {"wav", true, 0x00574156, "WAV"},
      {"JPEG", true, 0x4A504547, "JPEG"}, {"", true, 0, ""},
      {"A", true, 0x41, "A"},             {"TOOLONG", false, 0, ""},
  };
  for (const Case& c : cases) {
    // A junk start value shows that a code is really stored, even the 0 of an empty extension.
    uint32_t code = 0xDEAD;
    EXPECT_EQ(ZanRezPackType(c.ext, std::strlen(c.ext), &code), c.packs) << c.ext;
    if (c.packs) {
      EXPECT_EQ(code, c.code) << c.ext;
      char text[5];
      EXPECT_STREQ(CZanRezMgr::TypeToString(text, code), c.text);
    }
  }
  char text[5];
  // Zero bytes are skipped wherever they stand, so 41 00 42 00 reads as "AB" and does not stop
  // after the 'A'.
  EXPECT_STREQ(CZanRezMgr::TypeToString(text, 0x41004200), "AB");
}

TEST(ZanRezFormat, HeaderCheckTestsThreeMarksAndTheVersion) {
  const std::vector<uint8_t> good = rezfix::Archive({{"A.PNG", "x"}});
  EXPECT_TRUE(ZanRezHeaderPassesCheck(good.data()));
  for (size_t at : {size_t{0}, size_t{63}, size_t{126}, kRezFormatVersionOffset}) {
    // Each round damages a fresh copy, so a failure belongs to that one offset alone.
    std::vector<uint8_t> bad = good;
    bad[at] ^= 0x40;
    EXPECT_FALSE(ZanRezHeaderPassesCheck(bad.data())) << at;
  }
  // The banner and the title are not part of the check.
  std::vector<uint8_t> retitled = good;
  retitled[5] = 'Q';
  retitled[70] = 0;
  EXPECT_TRUE(ZanRezHeaderPassesCheck(retitled.data()));
}

TEST(ZanRezFormat, HeaderDecodesFieldsAndTrimsTheTitle) {
  const std::vector<uint8_t> bytes =
      rezfix::Archive({{"TITLE/LOGO.PNG", "1234"}, {"LONGDIRNAME/A", ""}}, nullptr, "My Title");
  ZanRezHeader header;
  ZanRezDecodeHeader(bytes.data(), &header);
  EXPECT_EQ(header.FormatVersion, 1u);
  EXPECT_STREQ(header.Title, "My Title");
  // The maxima count the terminating zero: the 11 letters of LONGDIRNAME give 12, and the 4 of
  // LOGO give 5.
  EXPECT_EQ(header.MaxDirNameSize, 12u);
  EXPECT_EQ(header.MaxItemNameSize, 5u);
  EXPECT_EQ(header.HeaderFlag, 1);
  EXPECT_EQ(header.RootBlockPos + header.RootBlockSize <= bytes.size(), true);
}

TEST(RezWriter, SameInputGivesSameBytesWhateverTheOrder) {
  const auto a = rezfix::Archive({{"b/two.png", "2"}, {"a/one.wav", "1"}, {"top", "t"}});
  const auto b = rezfix::Archive({{"top", "t"}, {"a/one.wav", "1"}, {"b/two.png", "2"}});
  EXPECT_EQ(a, b);
}

TEST(RezWriter, EntriesFollowTheFormat) {
  std::vector<RezWriter::LayoutEntry> layout;
  const auto bytes = rezfix::Archive({{"dir/item.png", "abc"}}, &layout);
  const auto& dir = rezfix::Entry(layout, "DIR");
  // The first word of an entry tells the kinds apart: 1 for a directory, 0 for an item. A
  // directory's name starts at byte 16, an item's at byte 28.
  EXPECT_EQ(ZanLoadLe32(&bytes[dir.nEntryOffset]), 1u);
  EXPECT_EQ(rezfix::Text(&bytes[dir.nEntryOffset + 16], 4), std::string("DIR\0", 4));
  const auto& item = rezfix::Entry(layout, "DIR\\ITEM.PNG");
  // The reads below take the data position at +4, the size at +8, the time at +12 and the type
  // code at +20. The type is held in that code, so the name field has no extension.
  const uint8_t* e = &bytes[item.nEntryOffset];
  EXPECT_EQ(ZanLoadLe32(e), 0u);
  EXPECT_EQ(ZanLoadLe32(e + 8), 3u);
  EXPECT_EQ(ZanLoadLe32(e + 12), RezWriter::kFixedTime);
  EXPECT_EQ(ZanLoadLe32(e + 20), 0x00504E47u);
  EXPECT_EQ(ZanLoadLe32(e + 24), 0u);
  EXPECT_EQ(rezfix::Text(e + 28, 6), std::string("ITEM\0\0", 6));
  EXPECT_EQ(rezfix::Text(&bytes[ZanLoadLe32(e + 4)], 3), "abc");
}

TEST(RezWriter, RefusesNamesTheReaderCouldNeverFind) {
  const std::string longPath = std::string(1020, 'A') + ".PNG";
  // Lookups split a path at '_', '\' and ':' as well as '/', so a name holding one of the first
  // three could not be reached. The last path is refused for its length of 1020 + 4 = 1024
  // characters.
  const char* refused[] = {
      "A_B.PNG", "A\\B.PNG", "DIR:X/A.PNG", "A/B_C/D.PNG", "CAF\xC3\x89.PNG",
      "A.B.PNG", "A.TOOLONG", "A.P_G", "", "DIR//A.PNG",
      "A;B.PNG", longPath.c_str(),
  };
  for (const char* path : refused) {
    RezWriter writer;
    std::string error;
    EXPECT_FALSE(writer.AddItem(path, {}, &error)) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
}

TEST(RezWriter, RefusesNamesEqualButForCase) {
  // In the third pair the items differ and the clash lies in the directory, "a" against "A". In
  // the last, a trailing dot means an empty type, which is the same as none.
  const std::pair<const char*, const char*> pairs[] = {
      {"logo.png", "LOGO.PNG"}, {"Logo.png", "logo.PNG"}, {"a/x.png", "A/y.png"},
      {"same.png", "same.png"}, {"a", "a."},
  };
  for (const auto& [first, second] : pairs) {
    RezWriter writer;
    std::string error;
    // The first name has to be accepted, so that the refusal of the second can come from the clash
    // alone.
    EXPECT_TRUE(writer.AddItem(first, {}, &error)) << error;
    EXPECT_FALSE(writer.AddItem(second, {}, &error)) << second;
  }
}

TEST(RezWriter, PacksAFolderAsAFolderIsScanned) {
  rezfix::TempFolder folder;
  folder.Write("Title/logo.png", "L");
  folder.Write("readme", "R");
  folder.MakeDir("Empty");
  RezWriter fromFolder;
  std::string error;
  ASSERT_TRUE(fromFolder.AddFolder(folder.Path(), &error)) << error;
  std::vector<uint8_t> packed;
  ASSERT_TRUE(fromFolder.Write(&packed, &error)) << error;
  // "EMPTY/" with its trailing slash is a directory without items, so the empty folder must be
  // kept in the archive.
  EXPECT_EQ(packed, rezfix::Archive({{"EMPTY/", ""}, {"TITLE/LOGO.PNG", "L"}, {"README", "R"}}));

  folder.Write("bad_name.png", "B");
  RezWriter refused;
  // One bad name fails the whole folder, and the error gives the name as it stands on disk.
  EXPECT_FALSE(refused.AddFolder(folder.Path(), &error));
  EXPECT_NE(error.find("bad_name.png"), std::string::npos) << error;
}

// The main archive is packed from the checked-in tree and the generated families: they merge,
// and an item both hold is refused rather than one hiding the other.
TEST(RezWriter, FoldersMergeAndAnItemTwoOfThemHoldIsRefused) {
  rezfix::TempFolder checkedIn;
  rezfix::TempFolder generated;
  checkedIn.Write("GAME/IMAGES/LAYOUT/LAYOUT.znf", "Z");
  generated.Write("GAME/IMAGES/LAYOUT/ITEMS/F01.png", "P");
  RezWriter merged;
  std::string error;
  ASSERT_TRUE(merged.AddFolder(checkedIn.Path(), &error)) << error;
  ASSERT_TRUE(merged.AddFolder(generated.Path(), &error)) << error;
  std::vector<uint8_t> packed;
  ASSERT_TRUE(merged.Write(&packed, &error)) << error;
  EXPECT_EQ(packed, rezfix::Archive({{"GAME/IMAGES/LAYOUT/LAYOUT.ZNF", "Z"},
                                     {"GAME/IMAGES/LAYOUT/ITEMS/F01.PNG", "P"}}));

  // Names are upper-cased in the archive, so this file is the same item as the checked-in
  // LAYOUT.znf although the spelling differs.
  generated.Write("GAME/IMAGES/LAYOUT/layout.znf", "G");
  RezWriter clash;
  ASSERT_TRUE(clash.AddFolder(checkedIn.Path(), &error)) << error;
  EXPECT_FALSE(clash.AddFolder(generated.Path(), &error));
  EXPECT_NE(error.find("layout.znf"), std::string::npos) << error;
}

}  // namespace
