/*
 * Checks that the name index of the hash gives the same answers as a plain walk of a bucket, and
 * that large folders keep their walk order. The first test drives a bare table with random adds
 * and removes and compares both ways of looking up after each step. The second goes through the
 * manager with an archive and an overlay. Both use names of one length, because the length picks
 * the bucket and so they crowd into a single one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezHash.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/rez/ZanRezType.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "support/RezFixtures.h"

namespace {

// The hash element lives inside the node and is built with a pointer back to it, so a node must
// stay at one address while it is linked. The test keeps its nodes behind unique_ptr, which lets
// the vector grow without moving them.
struct Named {
  explicit Named(std::string name) : sName(std::move(name)) {}
  const std::string& GetName() const { return sName; }
  std::string sName;
  CZanBaseHashElem<Named> Elem{this};
};

// The answer of a plain walk of the name's bucket, which the side index must always repeat.
Named* WalkFind(const CZanBaseHash<Named>& table, const std::string& name, bool caseSensitive) {
  return table.FindInBucket(table.BucketOfLength(name.size()), [&](const Named& node) {
    if (caseSensitive) {
      return node.sName == name;
    }
    return ZanAsciiEqualNoCase(node.sName, name);
  });
}

std::string FrameName(int n) {
  // Adding 10000 and dropping the first digit pads to four places: 7 becomes "10007" and then
  // "0007". This holds for n from 0 to 9999.
  std::string digits = std::to_string(10000 + n).substr(1);
  return (n % 3 == 0 ? "frame" : "FRAME") + digits;
}

// Same-length names (one bucket), repeated names and names equal but for case, linked and
// unlinked at random well past the size at which the index starts.
TEST(ZanRezHash, IndexedLookupsAgreeWithTheBucketWalkThroughAddsAndRemoves) {
  CZanBaseHash<Named> table(5);
  std::vector<std::unique_ptr<Named>> nodes;
  std::vector<Named*> linked;
  // The fixed seed repeats the same sequence on each run, so the step number in a failure message
  // can be replayed.
  std::mt19937 random(7);
  for (int step = 0; step < 3000; ++step) {
    // About one step in three removes and the others add, so the table grows by roughly a thousand
    // nodes over the run.
    if (!linked.empty() && random() % 3 == 0) {
      const size_t pick = random() % linked.size();
      // The removed node stays alive in nodes, so its address is not reused, and an index that
      // still returned it would fail the comparison.
      table.Remove(&linked[pick]->Elem);
      linked.erase(linked.begin() + static_cast<std::ptrdiff_t>(pick));
    } else {
      nodes.push_back(std::make_unique<Named>(FrameName(static_cast<int>(random() % 400))));
      table.Add(&nodes.back()->Elem, table.BucketOfLength(nodes.back()->sName.size()));
      linked.push_back(nodes.back().get());
    }
    ASSERT_EQ(table.GetCount(), linked.size());
    const std::string sought = FrameName(static_cast<int>(random() % 400));
    for (const std::string& name : {sought, ZanAsciiLowerCopy(sought), ZanAsciiUpperCopy(sought)}) {
      for (bool caseSensitive : {false, true}) {
        // Node addresses are compared, not names: where a name is repeated, the index must pick
        // the very node the walk meets.
        ASSERT_EQ(table.FindByName(name.c_str(), caseSensitive),
                  WalkFind(table, name, caseSensitive))
            << "step " << step << " " << name << (caseSensitive ? " case-sensitive" : "");
      }
    }
  }
  // Guards the test itself, since a table below this size would not show the index at work.
  EXPECT_GT(table.GetCount(), CZanBaseHash<Named>::kIndexFrom);
}

std::vector<std::string> WalkOfItems(CZanRezDir* dir, uint32_t code) {
  std::vector<std::string> names;
  // The result of FindType is used unchecked, so the directory must hold the type asked for.
  for (CZanRezItem* item = dir->FindType(code)->GetFirstItem(); item;
       item = item->GetNextInHash()) {
    names.push_back(item->GetName());
  }
  return names;
}

constexpr uint32_t kPng = ('P' << 16) | ('N' << 8) | 'G';

// A folder of 300 frames of one name length; an overlay replaces every seventh and adds ten.
// Merged items go to the head of their bucket, so the walk runs newest first: the overlay's own
// items in reverse entry order, then the main archive's survivors in reverse entry order.
TEST(ZanRezHash, LargeSameLengthFolderKeepsItsWalkOrderAndLookups) {
  std::vector<rezfix::Item> main;
  std::vector<rezfix::Item> over;
  for (int i = 0; i < 300; ++i) {
    main.push_back({"ANIM/FRAME" + std::to_string(1000 + i) + ".PNG", "main"});
    // The numbers 0, 7 and so on up to 294 make 43 replacements.
    if (i % 7 == 0) {
      over.push_back({"ANIM/FRAME" + std::to_string(1000 + i) + ".PNG", "over"});
    }
  }
  for (int i = 300; i < 310; ++i) {
    over.push_back({"ANIM/FRAME" + std::to_string(1000 + i) + ".PNG", "new"});
  }
  const auto mainBytes = rezfix::Archive(main);
  const auto overBytes = rezfix::Archive(over);
  std::vector<std::string> expected;
  for (auto it = over.rbegin(); it != over.rend(); ++it) {
    // Skips the five characters of "ANIM/" and keeps nine, such as "FRAME1000", which drops
    // ".PNG".
    expected.push_back(it->sPath.substr(5, 9));
  }
  // The 257 survivors after the overlay's 53 items make 310 names.
  for (int i = 299; i >= 0; --i) {
    if (i % 7 != 0) {
      expected.push_back("FRAME" + std::to_string(1000 + i));
    }
  }

  for (bool caseSensitive : {false, true}) {
    CZanRezMgr mgr;
    mgr.SetCaseSensitive(caseSensitive);
    ASSERT_TRUE(mgr.OpenFromMemory(mainBytes.data(), mainBytes.size()));
    ASSERT_TRUE(mgr.AddRezFileFromMemory(overBytes.data(), overBytes.size()));
    CZanRezDir* anim = mgr.GetRoot()->FindDir("ANIM");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(WalkOfItems(anim, kPng), expected);
    for (int i = 0; i < 310; ++i) {
      const std::string name = "FRAME" + std::to_string(1000 + i);
      CZanRezItem* item = mgr.GetRoot()->FindItemByPath(("ANIM\\" + name + ".PNG").c_str());
      ASSERT_NE(item, nullptr) << name;
      EXPECT_EQ(item->GetName(), name);
      std::string bytes(item->GetSize(), '\0');
      ASSERT_EQ(item->ReadData(item->GetSize(), bytes.data()), item->GetSize());
      // The bytes tell which archive served the item: FRAME1007 is "over", FRAME1008 is "main" and
      // FRAME1300 is "new".
      EXPECT_EQ(bytes, i >= 300 ? "new" : (i % 7 == 0 ? "over" : "main")) << name;
      const std::string lower = "anim\\" + ZanAsciiLowerCopy(name) + ".png";
      // Without case sensitivity the lower-case path must reach the very same item, not just an
      // equal one.
      EXPECT_EQ(mgr.GetRoot()->FindItemByPath(lower.c_str()), caseSensitive ? nullptr : item)
          << lower;
    }
    EXPECT_EQ(mgr.GetRoot()->FindItemByPath("ANIM\\FRAME1310.PNG"), nullptr);
  }
  ZanResetStartupGlobals();
}

}  // namespace
