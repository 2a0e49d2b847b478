/*
 * Tests the manager as a whole: opening from a file, memory, a resource or a folder must give one
 * and the same tree, overlays must merge into it, and a failed open must leave nothing behind.
 * Collect flattens a tree into a sorted map from path to bytes, and Expected builds the same map
 * from an item list, so trees can be compared whatever their walk order. The fixture gives each
 * test its own folder and manager and resets the startup globals afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/rez/ZanRezType.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "platform/win32/EmbeddedResources.h"
#include "support/LogCapture.h"
#include "support/RezFixtures.h"

namespace {

using Listing = std::map<std::string, std::string>;

// The list covers one name under two types, a folder three levels deep, an item without a type and
// an item without bytes.
const std::vector<rezfix::Item> kItems = {
    {"TITLE/LOGO.PNG", "png bytes"}, {"TITLE/LOGO.WAV", "wav bytes"},
    {"SOUNDS/JUMP.OGG", "ogg"},     {"SOUNDS/DEEP/DOWN/HERE.ZNF", "deep"},
    {"README", "no type"},          {"EMPTY.TXT", ""},
};

// Every item of the tree as PATH.TYPE -> bytes, read through the item's own source.
void Collect(CZanRezDir* dir, const std::string& prefix, Listing* out) {
  // Items hang below their type, so a directory is walked type by type before its subfolders are
  // entered.
  for (CZanRezType* type = dir->GetFirstType(); type; type = type->GetNextInHash()) {
    char text[5];
    CZanRezMgr::TypeToString(text, type->GetCode());
    for (CZanRezItem* item = type->GetFirstItem(); item; item = item->GetNextInHash()) {
      std::string bytes(item->GetSize(), '\0');
      // An empty item passes too, as it must read 0 bytes, the same as its size.
      EXPECT_EQ(item->ReadData(item->GetSize(), bytes.data()), item->GetSize());
      (*out)[prefix + item->GetName() + (text[0] ? "." : "") + text] = bytes;
    }
  }
  for (CZanRezDir* sub = dir->GetFirstDir(); sub; sub = sub->GetNextInHash()) {
    // The prefix grows on the way down, from "SOUNDS/" to "SOUNDS/DEEP/" to "SOUNDS/DEEP/DOWN/".
    Collect(sub, prefix + sub->GetName() + "/", out);
  }
}

Listing Contents(CZanRezMgr& mgr) {
  Listing out;
  // A closed manager has no root and gives an empty listing.
  if (mgr.GetRoot() != nullptr) {
    Collect(mgr.GetRoot(), "", &out);
  }
  return out;
}

Listing Expected(const std::vector<rezfix::Item>& items) {
  Listing out;
  for (const auto& item : items) {
    // The paths must be in upper case and joined by '/', since that is how Collect spells them.
    out[item.sPath] = item.sBytes;
  }
  return out;
}

class ZanRezMgrTest : public ::testing::Test {
protected:
  // Some tests set g_hInstance, and the resource test relies on it being unset at its start, so
  // the globals must not carry over.
  void TearDown() override { ZanResetStartupGlobals(); }

  rezfix::TempFolder m_Folder;
  CZanRezMgr m_Mgr;
};

TEST_F(ZanRezMgrTest, EverySourceGivesTheSameItems) {
  const std::vector<uint8_t> archive = rezfix::Archive(kItems);
  const std::string file = m_Folder.Write("main.rez", archive);
  const std::string folder = m_Folder.MakeDir("tree");
  for (const auto& item : kItems) {
    m_Folder.Write("tree/" + item.sPath, item.sBytes);
  }
  // Registered in upper case and opened below as "maintest", which shows that resource names are
  // matched without regard to case.
  ASSERT_TRUE(RegisterEmbeddedResource("REZFILE", "MAINTEST", archive.data(),
                                       static_cast<DWORD>(archive.size())));
  g_hInstance = GetModuleHandleA(nullptr);

  // One manager goes through the four sources in turn, so each open also has to work after an
  // earlier open and Close.
  const std::pair<const char*, std::function<bool()>> opens[] = {
      {"file", [&] { return m_Mgr.Open(file.c_str()); }},
      {"memory", [&] { return m_Mgr.OpenFromMemory(archive.data(), archive.size()); }},
      {"resource", [&] { return m_Mgr.OpenFromResource("maintest"); }},
      {"folder", [&] { return m_Mgr.Open(folder.c_str()); }},
  };
  for (const auto& [name, open] : opens) {
    ASSERT_TRUE(open()) << name;
    EXPECT_TRUE(m_Mgr.IsOpen()) << name;
    EXPECT_EQ(Contents(m_Mgr), Expected(kItems)) << name;
    CZanRezItem* logo = m_Mgr.GetRoot()->FindItemByPath("TITLE\\LOGO.PNG");
    ASSERT_NE(logo, nullptr) << name;
    ASSERT_NE(logo->Load(), nullptr) << name;
    EXPECT_EQ(rezfix::Text(logo->GetData(), logo->GetSize()), "png bytes") << name;
    // An empty item is found, yet its Load gives null, so null alone does not mean that the item
    // is missing.
    EXPECT_EQ(m_Mgr.GetRoot()->FindItemByPath("EMPTY.TXT")->Load(), nullptr) << name;
    m_Mgr.Close();
    EXPECT_EQ(m_Mgr.GetRoot(), nullptr) << name;
  }
  UnregisterEmbeddedResource("REZFILE", "MAINTEST");
}

TEST_F(ZanRezMgrTest, OverlaysReplaceSameTypeSameNameAndAddNew) {
  const auto main = rezfix::Archive(kItems);
  // Only the PNG is replaced. LOGO.WAV keeps its bytes because the type is part of what identifies
  // an item.
  const std::vector<rezfix::Item> over = {{"TITLE/LOGO.PNG", "new png"}, {"TITLE/EXTRA.PNG", "+"}};
  const auto overlay = rezfix::Archive(over);
  const std::string overlayFolder = m_Folder.MakeDir("over");
  for (const auto& item : over) {
    m_Folder.Write("over/" + item.sPath, item.sBytes);
  }
  Listing expected = Expected(kItems);
  expected["TITLE/LOGO.PNG"] = "new png";
  expected["TITLE/EXTRA.PNG"] = "+";

  const std::pair<const char*, std::function<bool()>> adds[] = {
      {"file", [&] { return m_Mgr.AddRezFile(m_Folder.Write("o.rez", overlay).c_str()); }},
      {"memory", [&] { return m_Mgr.AddRezFileFromMemory(overlay.data(), overlay.size()); }},
      {"folder", [&] { return m_Mgr.AddRezFile(overlayFolder.c_str()); }},
  };
  for (const auto& [name, add] : adds) {
    // Opening the main archive again drops the overlay of the previous round, so each kind of
    // overlay starts from the same tree.
    ASSERT_TRUE(m_Mgr.OpenFromMemory(main.data(), main.size()));
    EXPECT_TRUE(m_Mgr.GetHeaderFlag());
    ASSERT_TRUE(add()) << name;
    // The main archive brings the header flag in as set, and merging an overlay from any of the
    // three sources clears it.
    EXPECT_FALSE(m_Mgr.GetHeaderFlag()) << name;
    EXPECT_EQ(Contents(m_Mgr), expected) << name;
  }
}

TEST_F(ZanRezMgrTest, OverlayRaisesTheMaxima) {
  const auto main = rezfix::Archive({{"A/B.PNG", ""}});
  const auto overlay = rezfix::Archive({{"LONGERDIR/LONGERNAME.PNG", ""}});
  ASSERT_TRUE(m_Mgr.OpenFromMemory(main.data(), main.size()));
  // The maxima include the terminator: "A" gives 2 here, and the overlay's LONGERDIR and
  // LONGERNAME raise them to 9 + 1 = 10 and 10 + 1 = 11.
  EXPECT_EQ(m_Mgr.GetHeader().MaxDirNameSize, 2u);
  ASSERT_TRUE(m_Mgr.AddRezFileFromMemory(overlay.data(), overlay.size()));
  EXPECT_EQ(m_Mgr.GetHeader().MaxDirNameSize, 10u);
  EXPECT_EQ(m_Mgr.GetHeader().MaxItemNameSize, 11u);
}

TEST_F(ZanRezMgrTest, DuplicateEntriesFirstStaysInMainLastWinsInOverlay) {
  std::vector<RezWriter::LayoutEntry> layout;
  // The writer refuses two equal names, so the duplicate is made by hand: B's name is a single
  // letter, 28 bytes into its entry, and changing that one byte is enough.
  auto bytes = rezfix::Archive({{"A.PNG", "first"}, {"B.PNG", "second"}}, &layout);
  // Renaming B to A gives one block with two entries of the same type and name.
  bytes[rezfix::Entry(layout, "B.PNG").nEntryOffset + 28] = 'A';
  const auto other = rezfix::Archive({{"C.PNG", ""}});

  ASSERT_TRUE(m_Mgr.OpenFromMemory(bytes.data(), bytes.size()));
  // While a main archive is read, a later entry of the same type and name is dropped, so "first"
  // stays.
  EXPECT_EQ(Contents(m_Mgr), (Listing{{"A.PNG", "first"}}));
  ASSERT_TRUE(m_Mgr.OpenFromMemory(other.data(), other.size()));
  // As an overlay the same bytes end the other way: each entry replaces what is there, including
  // the one before it from the same block.
  ASSERT_TRUE(m_Mgr.AddRezFileFromMemory(bytes.data(), bytes.size()));
  EXPECT_EQ(Contents(m_Mgr), (Listing{{"A.PNG", "second"}, {"C.PNG", ""}}));
}

TEST_F(ZanRezMgrTest, FolderScanIsSortedAndSkipsLinksAndUntypedFiles) {
  // Both files upper-case to JUMP.PNG; in name order "JUMP.png" comes first and stays.
  m_Folder.Write("data/jump.png", "lower");
  // Written second but sorted first, since 'J' comes before 'j', so the order of creation cannot
  // be what decides. The two files need a disk that tells upper and lower case apart.
  m_Folder.Write("data/JUMP.png", "upper");
  // The extension has seven letters and a type code holds at most four, so the scan logs the file
  // and goes on without failing.
  m_Folder.Write("data/notes.longext", "skipped");
  m_Folder.Write("outside/SECRET.TXT", "s");
  // One link leads to a folder and the other to a file, so both kinds must be missing from the
  // listing.
  ASSERT_EQ(symlink((m_Folder.Path() + "/outside").c_str(),
                    (m_Folder.Path() + "/data/LINK").c_str()), 0);
  ASSERT_EQ(symlink((m_Folder.Path() + "/outside/SECRET.TXT").c_str(),
                    (m_Folder.Path() + "/data/FILE.TXT").c_str()), 0);
  LogCapture log;
  ASSERT_TRUE(m_Mgr.Open((m_Folder.Path() + "/data").c_str()));
  EXPECT_EQ(Contents(m_Mgr), (Listing{{"JUMP.PNG", "upper"}}));
  EXPECT_NE(log.Text().find("notes.longext"), std::string::npos);
}

TEST_F(ZanRezMgrTest, FailedOpenLeavesACleanManager) {
  const auto good = rezfix::Archive({{"GOOD.PNG", "g"}});
  auto bad = good;
  // The first byte belongs to the header check, so this one change is enough to have the archive
  // refused.
  bad[0] = 'X';
  // A good archive is open before the bad one is tried, which shows that a failed open also drops
  // the old tree.
  ASSERT_TRUE(m_Mgr.OpenFromMemory(good.data(), good.size()));
  LogCapture log;
  EXPECT_FALSE(m_Mgr.OpenFromMemory(bad.data(), bad.size()));
  EXPECT_FALSE(m_Mgr.IsOpen());
  EXPECT_EQ(m_Mgr.GetRoot(), nullptr);
  EXPECT_FALSE(m_Mgr.Open((m_Folder.Path() + "/missing.rez").c_str()));
  EXPECT_NE(log.Text().find("missing.rez"), std::string::npos);
  // An overlay needs an open main archive, so even good bytes are refused here.
  EXPECT_FALSE(m_Mgr.AddRezFileFromMemory(good.data(), good.size()));
  const auto next = rezfix::Archive({{"NEXT.PNG", "n"}});
  // The manager must be usable again after the failures, with nothing of GOOD.PNG left in the
  // tree.
  ASSERT_TRUE(m_Mgr.OpenFromMemory(next.data(), next.size()));
  EXPECT_EQ(Contents(m_Mgr), (Listing{{"NEXT.PNG", "n"}}));
}

TEST_F(ZanRezMgrTest, ResourceLoadsNeedTheModuleHandleAndAResource) {
  const auto archive = rezfix::Archive({{"A.PNG", "a"}});
  ASSERT_TRUE(RegisterEmbeddedResource("REZFILE", "RESTEST", archive.data(),
                                       static_cast<DWORD>(archive.size())));
  // This resource exists but has a size of 0, which is a different case from the name that was
  // never registered.
  ASSERT_TRUE(RegisterEmbeddedResource("REZFILE", "EMPTYTEST", archive.data(), 0));
  // The resource is registered, but g_hInstance is still unset, so the open fails until the next
  // line sets it.
  EXPECT_FALSE(m_Mgr.OpenFromResource("RESTEST"));
  g_hInstance = GetModuleHandleA(nullptr);
  EXPECT_FALSE(m_Mgr.OpenFromResource(nullptr));
  EXPECT_FALSE(m_Mgr.OpenFromResource("EMPTYTEST"));
  EXPECT_FALSE(m_Mgr.OpenFromResource("MISSING"));
  // The same resource opens as a main archive just below; it fails here because nothing is open
  // for it to be merged into.
  EXPECT_FALSE(m_Mgr.AddRezFileFromResource("RESTEST"));
  ASSERT_TRUE(m_Mgr.OpenFromResource("RESTEST"));
  EXPECT_TRUE(m_Mgr.AddRezFileFromResource("restest"));
  EXPECT_FALSE(m_Mgr.AddRezFileFromResource("MISSING"));
  UnregisterEmbeddedResource("REZFILE", "RESTEST");
  UnregisterEmbeddedResource("REZFILE", "EMPTYTEST");
}

TEST_F(ZanRezMgrTest, EmptyRootAndTitle) {
  const auto archive = rezfix::Archive({}, nullptr, "Title  ");
  ASSERT_TRUE(m_Mgr.OpenFromMemory(archive.data(), archive.size()));
  // An archive without items has a root block of size 0 and still opens with a root, one that has
  // no subfolders.
  EXPECT_EQ(m_Mgr.GetHeader().RootBlockSize, 0u);
  // The trailing blanks of the stored title are trimmed.
  EXPECT_STREQ(m_Mgr.GetTitle(), "Title");
  EXPECT_EQ(m_Mgr.GetRoot()->GetFirstDir(), nullptr);
}

TEST_F(ZanRezMgrTest, ItemsComeFromARecycledPool) {
  // Items can be taken from the pool without an archive being open.
  CZanRezItem* first = m_Mgr.NewItem();
  ASSERT_NE(first, nullptr);
  // Counting starts at 1 because the first item already came from the block. After the loop
  // kItemBlockSize items are out, and the next request must still be met.
  for (size_t i = 1; i < CZanRezMgr::kItemBlockSize; ++i) {
    ASSERT_NE(m_Mgr.NewItem(), nullptr);
  }
  EXPECT_NE(m_Mgr.NewItem(), nullptr);
  m_Mgr.Term();
  EXPECT_FALSE(m_Mgr.IsOpen());
  EXPECT_TRUE(m_Mgr.GetPath().empty());
}

}  // namespace
