/*
 * Damages a small, good archive held in memory in many ways and checks that CZanRezMgr refuses it.
 * The fixture builds the archive along with a layout that tells where each entry lies, and patches
 * use those offsets to change single fields. ExpectRefused then tries the bytes first as the main
 * archive and next as an overlay on a good one. Damaged header marks are handled separately,
 * because they matter for the main archive only, and a last test covers unusual entries that are
 * valid.
 */
#include <gtest/gtest.h>

#include <functional>

#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezFormat.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezMgr.h"
#include "support/LogCapture.h"
#include "support/RezFixtures.h"

namespace {

using Layout = std::vector<RezWriter::LayoutEntry>;
using Patch = std::function<void(std::vector<uint8_t>&, const Layout&)>;

// Pairs a text for failure messages with a function that edits a copy of the good archive in
// place, using the layout to find its spot.
struct Damage {
  std::string sName;
  Patch patch;
};

// Overwrites four bytes in little-endian order. Nothing checks the range, so the field must lie
// wholly inside bytes.
void Put(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  ZanStoreLe32(bytes.data() + at, value);
}

// GFX/DEEP gives a directory two levels below the root, which the loop to the root needs. Some
// patches rely on INNER being five letters long, so renaming that item means changing their
// offsets.
const std::vector<rezfix::Item> kItems = {
    {"GFX/LOGO.PNG", "logo bytes"},
    {"GFX/DEEP/INNER.WAV", "inner"},
    {"TOP.TXT", "top"},
};

// The three marks and the version: checked in a main archive only.
std::vector<Damage> HeaderMarkDamages() {
  std::vector<Damage> out;
  for (size_t at : {size_t{0}, size_t{63}, size_t{126}}) {
    out.push_back({"mark " + std::to_string(at), [at](auto& b, auto&) { b[at] = 'X'; }});
  }
  for (uint32_t version : {0u, 2u, 0xFFFFFFFFu}) {
    out.push_back({"version " + std::to_string(version),
                   [version](auto& b, auto&) { Put(b, kRezFormatVersionOffset, version); }});
  }
  return out;
}

// Each other header field, each count, each offset and size of every entry, and loops.
std::vector<Damage> Damages(const Layout& layout, size_t archiveSize) {
  std::vector<Damage> out;
  const auto size32 = static_cast<uint32_t>(archiveSize);
  // size32 is the first position past the end and size32 - 1 leaves one single byte. 0xFFFFFFF0
  // catches sums done in 32 bits: adding a size of 16 would wrap to 0 and look like a valid end.
  for (uint32_t value : {size32, size32 - 1, 0xFFFFFFF0u}) {
    out.push_back({"root position " + std::to_string(value),
                   [value](auto& b, auto&) { Put(b, kRezRootBlockPosOffset, value); }});
  }
  for (uint32_t value : {size32, 0xFFFFFFFFu}) {
    out.push_back({"root size " + std::to_string(value),
                   [value](auto& b, auto&) { Put(b, kRezRootBlockSizeOffset, value); }});
  }
  out.push_back({"root size one more", [](auto& b, auto&) {
                   // Raises the written size by one, a small error that a check for absurdly large
                   // values would miss.
                   Put(b, kRezRootBlockSizeOffset, ZanLoadLe32(&b[kRezRootBlockSizeOffset]) + 1);
                 }});
  for (const auto& entry : layout) {
    // Relative to e, the patches below write the position at 4, the size at 8 and the value count
    // at 24.
    const uint32_t e = entry.nEntryOffset;
    const std::string name = entry.sPath;
    for (uint32_t value : {size32, 0xFFFFFFF0u}) {
      out.push_back({name + " position " + std::to_string(value),
                     [e, value](auto& b, auto&) { Put(b, e + 4, value); }});
    }
    out.push_back({name + " size huge", [e](auto& b, auto&) { Put(b, e + 8, 0xFFFFFFFFu); }});
    out.push_back({name + " size to the end plus one", [e, size32](auto& b, auto&) {
                     // Makes the data end one byte past the archive. At position 200 in an archive
                     // of 1000 bytes the size becomes 801, and 200 + 801 is 1001.
                     Put(b, e + 8, size32 - ZanLoadLe32(&b[e + 4]) + 1);
                   }});
    // A directory can be pointed back at a block that is already being read, while the value count
    // is damaged only in items.
    if (entry.bDir) {
      out.push_back({name + " points at its parent's block", [e, entry](auto& b, auto&) {
                       Put(b, e + 4, entry.nParentBlockPos);
                     }});
      out.push_back({name + " points at itself", [e, entry](auto& b, auto&) {
                       Put(b, e + 4, entry.nPos + 1);
                     }});
    } else {
      // Values take four bytes each, so in 32 bits 0x40000000 of them would need 0 bytes and pass
      // a careless check. 100 does not wrap; it asks for 400 bytes.
      for (uint32_t count : {0xFFFFFFFFu, 0x40000000u, 100u}) {
        out.push_back({name + " value count " + std::to_string(count),
                       [e, count](auto& b, auto&) { Put(b, e + 24, count); }});
      }
    }
  }
  // The last entry's note loses its terminator, so its text runs into the end of the block.
  out.push_back({"missing terminator", [](auto& b, auto& l) {
                   const auto& last = rezfix::Entry(l, "GFX\\DEEP\\INNER.WAV");
                   // After 28 fixed bytes come the five letters of INNER, the name's terminator at
                   // 33 and, as the note is empty, the note's terminator at 34.
                   b[last.nEntryOffset + 28 + 5 + 1] = 'X';
                 }});
  out.push_back({"missing name terminator", [](auto& b, auto& l) {
                   const auto& last = rezfix::Entry(l, "GFX\\DEEP\\INNER.WAV");
                   // Both terminators have to go, since the name would otherwise simply end at the
                   // one that belongs to the note.
                   b[last.nEntryOffset + 28 + 5] = 'X';
                   b[last.nEntryOffset + 28 + 6] = 'X';
                 }});
  // A sub-directory whose block is an ancestor's, two levels up.
  out.push_back({"loop to the root", [](auto& b, auto& l) {
                   const auto& deep = rezfix::Entry(l, "GFX\\DEEP");
                   // Position and size are both copied from the root, so the block is valid in
                   // itself and just the loop is left to object to.
                   Put(b, deep.nEntryOffset + 4, ZanLoadLe32(&b[kRezRootBlockPosOffset]));
                   Put(b, deep.nEntryOffset + 8, ZanLoadLe32(&b[kRezRootBlockSizeOffset]));
                 }});
  return out;
}

class ZanRezCorruptTest : public ::testing::Test {
protected:
  // Fills the layout together with the bytes, so the offsets that the patches use belong to this
  // very archive.
  void SetUp() override { m_Good = rezfix::Archive(kItems, &m_Layout); }

  // The damaged archive is refused as main archive and as overlay, with a log line each time,
  // and a refused overlay leaves the tree as it was.
  void ExpectRefused(const std::vector<uint8_t>& bytes, const std::string& what) {
    LogCapture log;
    CZanRezMgr mgr;
    EXPECT_FALSE(mgr.OpenFromMemory(bytes.data(), bytes.size())) << what;
    EXPECT_EQ(mgr.GetRoot(), nullptr) << what;
    const std::string afterMain = log.Text();
    EXPECT_NE(afterMain.find("RezMgr:"), std::string::npos) << what;

    // The manager that has just refused the damaged bytes is used again, which also shows that a
    // failed open leaves it usable.
    const auto base = rezfix::Archive({{"GFX/LOGO.PNG", "base"}});
    ASSERT_TRUE(mgr.OpenFromMemory(base.data(), base.size()));
    EXPECT_FALSE(mgr.AddRezFileFromMemory(bytes.data(), bytes.size())) << what;
    EXPECT_GT(log.Text().size(), afterMain.size()) << what;
    // Both archives hold LOGO.PNG, but TOP.TXT is in the damaged one only. Finding the base text
    // and no TOP.TXT shows that no part of the overlay was merged before it was refused.
    CZanRezItem* logo = mgr.GetRoot()->FindItemByPath("GFX\\LOGO.PNG");
    ASSERT_NE(logo, nullptr) << what;
    EXPECT_EQ(rezfix::Text(logo->Load(), logo->GetSize()), "base") << what;
    EXPECT_EQ(mgr.GetRoot()->FindItemByPath("TOP.TXT"), nullptr) << what;
  }

  std::vector<uint8_t> m_Good;
  Layout m_Layout;
};

// The counterpart to the refusals: if the untouched archive did not open, they would prove nothing
// about the damage.
TEST_F(ZanRezCorruptTest, TheUndamagedArchiveOpens) {
  CZanRezMgr mgr;
  ASSERT_TRUE(mgr.OpenFromMemory(m_Good.data(), m_Good.size()));
  EXPECT_NE(mgr.GetRoot()->FindItemByPath("GFX\\DEEP\\INNER.WAV"), nullptr);
}

TEST_F(ZanRezCorruptTest, EveryDamageIsRefused) {
  for (const Damage& damage : Damages(m_Layout, m_Good.size())) {
    // Each patch starts from a new copy, so damages do not add up.
    std::vector<uint8_t> bytes = m_Good;
    damage.patch(bytes, m_Layout);
    ExpectRefused(bytes, damage.sName);
  }
}

// A main archive with damaged marks or version is refused, but an overlay's header is not
// checked: the same bytes lay their items over an open archive.
TEST_F(ZanRezCorruptTest, HeaderMarksAreCheckedInTheMainArchiveOnly) {
  for (const Damage& damage : HeaderMarkDamages()) {
    std::vector<uint8_t> bytes = m_Good;
    damage.patch(bytes, m_Layout);
    LogCapture log;
    CZanRezMgr mgr;
    EXPECT_FALSE(mgr.OpenFromMemory(bytes.data(), bytes.size())) << damage.sName;
    EXPECT_NE(log.Text().find("has no valid archive header"), std::string::npos) << damage.sName;

    const auto base = rezfix::Archive({{"GFX/LOGO.PNG", "base"}});
    ASSERT_TRUE(mgr.OpenFromMemory(base.data(), base.size()));
    EXPECT_TRUE(mgr.AddRezFileFromMemory(bytes.data(), bytes.size())) << damage.sName;
    // The overlay's item must win over the base item of the same path, and TOP.TXT must be added.
    CZanRezItem* logo = mgr.GetRoot()->FindItemByPath("GFX\\LOGO.PNG");
    ASSERT_NE(logo, nullptr) << damage.sName;
    EXPECT_EQ(rezfix::Text(logo->Load(), logo->GetSize()), "logo bytes") << damage.sName;
    EXPECT_NE(mgr.GetRoot()->FindItemByPath("TOP.TXT"), nullptr) << damage.sName;
  }
}

TEST_F(ZanRezCorruptTest, EveryTruncationIsRefused) {
  // Runs from zero bytes to one byte short of the whole. At zero the vector is empty, and its data
  // pointer may be null.
  for (size_t length = 0; length < m_Good.size(); ++length) {
    // A copy of exactly that length, so an over-read would reach past the allocation.
    const std::vector<uint8_t> bytes(m_Good.begin(), m_Good.begin() + static_cast<long>(length));
    ExpectRefused(bytes, "cut at " + std::to_string(length));
  }
}

TEST_F(ZanRezCorruptTest, DamagedArchiveFileIsRefused) {
  rezfix::TempFolder folder;
  std::vector<uint8_t> bytes = m_Good;
  bytes.resize(bytes.size() - 1);
  const std::string path = folder.Write("cut.rez", bytes);
  CZanRezMgr mgr;
  LogCapture log;
  EXPECT_FALSE(mgr.Open(path.c_str()));
  // An archive opened from disk must be named in the log, so that the bad file can be found.
  EXPECT_NE(log.Text().find("cut.rez"), std::string::npos);
}

// Kinds 0, 2 and 7, with and without notes and values, must all turn up as ordinary items.
TEST_F(ZanRezCorruptTest, EntriesOfOtherKindsAndWithValuesAreItems) {
  RezWriter writer;
  std::string error;
  ASSERT_TRUE(writer.AddItem("A.PNG", rezfix::Bytes("a"), {0, "", {}}, &error));
  ASSERT_TRUE(writer.AddItem("B.PNG", rezfix::Bytes("b"), {2, "notes", {1, 2, 3}}, &error));
  ASSERT_TRUE(writer.AddItem("C.PNG", rezfix::Bytes("c"), {7, "", {9}}, &error));
  std::vector<uint8_t> bytes;
  Layout layout;
  ASSERT_TRUE(writer.Write(&bytes, &error, &layout));
  const auto& b = rezfix::Entry(layout, "B.PNG");
  const auto& c = rezfix::Entry(layout, "C.PNG");
  // B takes 48 bytes up to the start of C: 28 fixed bytes and two terminators, one letter of name,
  // five of note, and three values of four bytes.
  EXPECT_EQ(c.nEntryOffset - b.nEntryOffset, 30u + 1 + 5 + 12);
  CZanRezMgr mgr;
  ASSERT_TRUE(mgr.OpenFromMemory(bytes.data(), bytes.size()));
  for (const char* path : {"A.PNG", "B.PNG", "C.PNG"}) {
    EXPECT_NE(mgr.GetRoot()->FindItemByPath(path), nullptr) << path;
  }
  EXPECT_EQ(mgr.GetHeader().MaxValueCount, 3u);
  // The header's size counts the terminator: "notes" has five letters and gives 6.
  EXPECT_EQ(mgr.GetHeader().MaxNoteSize, 6u);
}

}  // namespace
