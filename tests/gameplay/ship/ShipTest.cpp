/*
 * Loads ship types from archives built in memory and checks what the ship keeps, refuses and
 * chooses. A ShipTypeSpec describes one type; a test alters it, LoadType packs it into an archive
 * and loads the ship by name, and the expectations read the ship's fields directly. The choices of
 * look and blocker layout depend on the shared random generator, on use stamps and on the global
 * level, so the tests set these before each choice they predict. The developer layout tests read
 * files from a temporary folder instead of the archive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/kel/ImageSet.h"
#include "foundation/rez/ZanRezMgr.h"
#include "foundation/util/ZanRandom.h"
#include "gameplay/GameplayKelFixture.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/ship/Ship.h"
#include "contentwriters/GridFiles.h"
#include "support/RezFixtures.h"
#include "support/ShipArchive.h"
#include "support/TestNames.h"

namespace {

class ShipTypeTest : public GameplayKelTest {
protected:
  void TearDown() override {
    m_Ship.Clear();
    // The level is a global that some tests raise, so it goes back to 1 for the next test.
    g_CurrentLevel = 1;
    GameplayKelTest::TearDown();
    g_RezMgr.Term();
  }

  bool Open(const std::vector<rezfix::Item>& items) {
    m_Archive = rezfix::Archive(items);
    return g_RezMgr.OpenFromMemory(m_Archive.data(), m_Archive.size());
  }

  bool LoadType(const ShipTypeSpec& spec) {
    // A failure to open the archive is reported here on its own, so tests that expect the load to
    // fail cannot pass merely because no archive was open.
    EXPECT_TRUE(Open(ShipTypeItems(spec)));
    return m_Ship.Load(spec.sName.c_str());
  }

  // Seeds the generator so that its next draw modulo n is wanted.
  static void SeedFor(int32_t wanted, int32_t n) {
    // Tries seeds 1, 2, 3 and so on until the first draw gives the wanted remainder. That trial
    // uses up the draw, so the same seed is set again and the code under test receives it. The
    // caller must make the choice straight after, and wanted must lie in 0 to n - 1 or the search
    // finds nothing.
    for (uint32_t seed = 1;; ++seed) {
      ZanSeedRand(seed);
      if (ZanRand() % n == wanted) {
        ZanSeedRand(seed);
        return;
      }
    }
  }

  std::vector<uint8_t> m_Archive;
  CShip m_Ship;
};

TEST_F(ShipTypeTest, LoadsEveryPart) {
  ShipTypeSpec spec;
  // Number 3 is left out, so tech 4 is present in the archive but not counted.
  spec.techs = {1, 2, 4};
  ASSERT_TRUE(LoadType(spec));
  EXPECT_TRUE(m_Ship.IsLoaded());
  EXPECT_STREQ(m_Ship.GetName(), "SHUTTLE");
  EXPECT_EQ(m_Ship.m_nTechCount, 2) << "numbering stops at the first gap";
  EXPECT_EQ(m_Ship.m_nDecalCount, 1);
  EXPECT_EQ(m_Ship.m_nThrustOffsetX, -40);
  EXPECT_EQ(m_Ship.m_nThrustOffsetY, 6);
  EXPECT_EQ(m_Ship.m_nOffsetCenterX, 10);
  EXPECT_EQ(m_Ship.m_nOffsetCenterY, -20);
  EXPECT_EQ(m_Ship.m_CargoLayout.m_nOffsetFromShipX, 20);
  EXPECT_EQ(m_Ship.m_CargoLayout.m_nOffsetFromShipY, 30);
  EXPECT_TRUE(m_Ship.m_CargoLayout.m_Cells.Equals(CargoGridFromRows(spec.hold)));
  ASSERT_EQ(m_Ship.m_BlockerLayouts.size(), 2u);
  EXPECT_EQ(m_Ship.m_BlockerLayouts[1]->m_nNumber, 1);
  EXPECT_EQ(m_Ship.m_BlockerLayouts[1]->m_Cells.GetCell(1, 0), 1);
  ASSERT_EQ(m_Ship.m_Looks.size(), 2u);
  EXPECT_STREQ(m_Ship.m_Looks[0]->m_szName, "Red");
  // The colour packs red, green and blue from the high byte down: 200, 20, 10 is 0xC8140A.
  EXPECT_EQ(m_Ship.m_Looks[0]->m_dwColour, 0xC8140Au);
  EXPECT_STREQ(m_Ship.m_Looks[1]->m_szName, "Look1");
  int32_t width = 0;
  int32_t height = 0;
  ASSERT_TRUE(m_Ship.GetHullSize(&width, &height));
  EXPECT_EQ(width, 160);
  EXPECT_EQ(height, 120);
  EXPECT_EQ(m_Ship.GetThrustSet()->CountImages(), 3);
  EXPECT_TRUE(m_Ship.HasBlockerLayout(m_Ship.m_BlockerLayouts[0]->m_Cells));
}

// One way to spoil a complete type: damage edits the default spec before the archive is built, so
// a single part is missing or unreadable in each case.
struct MissingCase {
  const char* name;
  std::function<void(ShipTypeSpec&)> damage;
};

class ShipTypeMissing : public ShipTypeTest, public testing::WithParamInterface<MissingCase> {};

// Every part is required, so losing one fails the whole load. Techs {2, 3} fail as well, because
// counting starts at 1 and stops at once.
TEST_P(ShipTypeMissing, FailsTheLoad) {
  ShipTypeSpec spec;
  GetParam().damage(spec);
  EXPECT_FALSE(LoadType(spec));
}

INSTANTIATE_TEST_SUITE_P(
    Parts, ShipTypeMissing,
    testing::Values(MissingCase{"hull", [](ShipTypeSpec& s) { s.bHull = false; }},
                    MissingCase{"thrust", [](ShipTypeSpec& s) { s.bThrust = false; }},
                    MissingCase{"info", [](ShipTypeSpec& s) { s.bInfo = false; }},
                    MissingCase{"cargo layout", [](ShipTypeSpec& s) { s.bCargo = false; }},
                    MissingCase{"blocker layouts", [](ShipTypeSpec& s) { s.nBlockerLayouts = 0; }},
                    MissingCase{"first tech", [](ShipTypeSpec& s) { s.techs = {2, 3}; }},
                    MissingCase{"decals", [](ShipTypeSpec& s) { s.decals = {}; }},
                    MissingCase{"unparsable info", [](ShipTypeSpec& s) { s.sInfo = "<?xml <<"; }}),
    ZanNameFromLabel());

TEST_F(ShipTypeTest, EmptyNameOrUnknownTypeFails) {
  ASSERT_TRUE(Open(ShipTypeItems(ShipTypeSpec{})));
  EXPECT_FALSE(m_Ship.Load(""));
  EXPECT_FALSE(m_Ship.Load(nullptr));
  EXPECT_FALSE(m_Ship.Load("FREIGHTER"));
}

// The looks are raw record texts and names lists the looks expected to survive, in order. An
// unusable record is dropped without failing the load, and a type left with no looks still loads.
struct LookCase {
  const char* name;
  std::vector<std::string> looks;
  std::vector<std::string> names;
};

class ShipLooks : public ShipTypeTest, public testing::WithParamInterface<LookCase> {};

TEST_P(ShipLooks, KeepsTheUsableRecords) {
  ShipTypeSpec spec;
  spec.sInfo = ShipInfoText(GetParam().looks);
  ASSERT_TRUE(LoadType(spec));
  std::vector<std::string> names;
  for (const auto& look : m_Ship.m_Looks) {
    names.emplace_back(look->m_szName);
  }
  EXPECT_EQ(names, GetParam().names);
}

// A record without a Name line is named after its index, while an empty Name gives "NoName". The
// long name has 36 characters and keeps 31. Tech must be a number that is not negative, so "x" and
// -1 both drop the record.
INSTANTIATE_TEST_SUITE_P(
    Records, ShipLooks,
    testing::Values(
        LookCase{"numbered names",
                 {"Color=1 2 3\nTech=1\nDecal=1\n", "Color=1 2 3\nTech=1\nDecal=1\n",
                  "Color=1 2 3\nTech=1\nDecal=1\n"},
                 {"Look0", "Look1", "Look2"}},
        LookCase{"two number colour skipped",
                 {"Color=1 2\nTech=1\nDecal=1\nName=A\n", "Color=1 2 3\nTech=1\nDecal=1\nName=B\n"},
                 {"B"}},
        LookCase{"empty name", {"Color=1 2 3\nTech=1\nDecal=1\nName=\n"}, {"NoName"}},
        LookCase{"long name cut",
                 {"Color=1 2 3\nTech=1\nDecal=1\nName=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\n"},
                 {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"}},
        LookCase{"missing tech or decal",
                 {"Color=1 2 3\nDecal=1\nName=A\n", "Color=1 2 3\nTech=x\nDecal=1\nName=B\n",
                  "Color=1 2 3\nTech=1\nName=C\n", "Color=1 2 3\nTech=-1\nDecal=1\nName=D\n"},
                 {}},
        LookCase{"no looks", {}, {}}),
    ZanNameFromLabel());

TEST_F(ShipTypeTest, LeastRecentlyUsedLookWithTheRandomStartWinningTies) {
  ShipTypeSpec spec;
  spec.sInfo = ShipInfoText({"Color=1 2 3\nTech=1\nDecal=1\n", "Color=1 2 4\nTech=1\nDecal=1\n",
                             "Color=1 2 5\nTech=1\nDecal=1\n"});
  ASSERT_TRUE(LoadType(spec));
  // Look 0 now counts as recently used, which leaves looks 1 and 2 tied. Starting at 2, look 2
  // wins the tie; starting at 0, look 0 loses on its stamp and look 1 is taken.
  m_Ship.m_Looks[0]->m_nUseStamp = 5;
  SeedFor(2, 3);
  EXPECT_EQ(m_Ship.ChooseLook(), m_Ship.m_Looks[2].get());
  SeedFor(0, 3);
  EXPECT_EQ(m_Ship.ChooseLook(), m_Ship.m_Looks[1].get());
  // Stepping wraps at both ends, and a look that is not in the ship's list has no neighbour.
  EXPECT_EQ(m_Ship.GetNextLook(*m_Ship.m_Looks[2]), m_Ship.m_Looks[0].get());
  EXPECT_EQ(m_Ship.GetPrevLook(*m_Ship.m_Looks[0]), m_Ship.m_Looks[2].get());
  CShipLook stranger;
  stranger.Set(9, "X", 0, 9, 0, 0, 0);
  EXPECT_EQ(m_Ship.GetNextLook(stranger), nullptr);
}

struct RangeCase {
  const char* name;
  int32_t nLevel;
  int32_t nLayouts;
  int32_t nFirst;
  int32_t nLast;
};

class ShipLayoutRange : public ShipTypeTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(ShipLayoutRange, ByLevel) {
  const RangeCase& c = GetParam();
  ShipTypeSpec spec;
  spec.nBlockerLayouts = c.nLayouts;
  ASSERT_TRUE(LoadType(spec));
  // The value -9 is not an expected bound in any case, so an output that was never written shows
  // up.
  int32_t first = -9;
  int32_t last = -9;
  m_Ship.GetBlockerLayoutRange(c.nLevel, &first, &last);
  EXPECT_EQ(first, c.nFirst);
  EXPECT_EQ(last, c.nLast);
}

// Below level 9 the bounds depend on the level alone and may pass the end of the list: five
// layouts at level 3 still give 4 to 12. At level 9 the last bound is the count less one, so two
// layouts give 4 to 1, a range with its ends reversed. Callers must cope with both.
INSTANTIATE_TEST_SUITE_P(Levels, ShipLayoutRange,
                         testing::Values(RangeCase{"level 0", 0, 5, 0, 1},
                                         RangeCase{"level 1", 1, 5, 0, 1},
                                         RangeCase{"level 2", 2, 5, 2, 3},
                                         RangeCase{"level 3", 3, 5, 4, 12},
                                         RangeCase{"level 8", 8, 5, 4, 12},
                                         RangeCase{"level 9", 9, 7, 4, 6},
                                         RangeCase{"level 9 two layouts", 9, 2, 4, 1}),
                         ZanNameFromLabel());

TEST_F(ShipTypeTest, PickPastTheLayoutsFallsBackToLayoutZero) {
  ShipTypeSpec spec;
  spec.nBlockerLayouts = 3;
  ASSERT_TRUE(LoadType(spec));
  g_CurrentLevel = 2;
  // Level 2 covers layouts 2 and 3, so a remainder of 1 picks 3, which does not exist among three
  // layouts, and a remainder of 0 picks 2.
  SeedFor(1, 2);
  EXPECT_EQ(m_Ship.ChooseBlockerLayout()->m_nNumber, 0) << "3 picked, none there";
  SeedFor(0, 2);
  EXPECT_EQ(m_Ship.ChooseBlockerLayout()->m_nNumber, 2);
  // With the same missing pick, the stamps now decide: 2 is lower than 4, so layout 2 is preferred
  // to the fallback.
  m_Ship.m_BlockerLayouts[0]->m_nUseStamp = 4;
  m_Ship.m_BlockerLayouts[2]->m_nUseStamp = 2;
  SeedFor(1, 2);
  EXPECT_EQ(m_Ship.ChooseBlockerLayout()->m_nNumber, 2) << "layout 2 is older than layout 0";
  // Three layouts at level 9 give the range 4 to 2, which holds nothing, so layout 0 comes back
  // whatever the seed.
  g_CurrentLevel = 9;
  for (uint32_t seed = 1; seed < 8; ++seed) {
    ZanSeedRand(seed);
    EXPECT_EQ(m_Ship.ChooseBlockerLayout()->m_nNumber, 0);
  }
}

TEST_F(ShipTypeTest, FourLayoutsAtLevelNineGiveLayoutThreeOrZero) {
  ShipTypeSpec spec;
  spec.nBlockerLayouts = 4;
  ASSERT_TRUE(LoadType(spec));
  // Four layouts at level 9 give the range 4 to 3, which is exactly empty. The choice then follows
  // the lowest bit of the draw, 3 for odd and 0 for even.
  g_CurrentLevel = 9;
  for (uint32_t seed = 1; seed < 16; ++seed) {
    ZanSeedRand(seed);
    const int32_t bit = ZanRand() & 1;
    // Reading the bit consumed the draw, so the seed is set again to let the choice see the same
    // number.
    ZanSeedRand(seed);
    EXPECT_EQ(m_Ship.ChooseBlockerLayout()->m_nNumber, bit != 0 ? 3 : 0);
  }
  EXPECT_EQ(m_Ship.GetNextBlockerLayout(*m_Ship.m_BlockerLayouts[3])->m_nNumber, 0);
  EXPECT_EQ(m_Ship.GetPrevBlockerLayout(*m_Ship.m_BlockerLayouts[0])->m_nNumber, 3);
}

TEST_F(ShipTypeTest, DeveloperLayoutsReadWithoutCase) {
  ASSERT_TRUE(LoadType(ShipTypeSpec{}));
  EXPECT_FALSE(m_Ship.LoadDevBlockerLayout(2)) << "no developer folder";
  rezfix::TempFolder folder;
  g_sDevDataPath = folder.Path();
  BlockerGrid grid;
  grid.Create(4, 3);
  grid.At(3, 2) = 7;
  // The letter case differs on purpose from the path the ship builds, such as win/org and
  // BlockerLayouts, so the file is found only if the lookup ignores case.
  folder.MakeDir("Win/ORG/rez/SHIPS/shuttle/BLOCKERLAYOUTS");
  ASSERT_TRUE(grid.WriteFile(
      (folder.Path() + "/Win/ORG/rez/SHIPS/shuttle/BLOCKERLAYOUTS/BLOCKERLAYOUT02.QBD").c_str()));
  // The default type has layouts 0 and 1, so only number 2 may be added. After it is loaded, 3
  // becomes the next number and fails for want of a file.
  EXPECT_FALSE(m_Ship.LoadDevBlockerLayout(3)) << "only the next number";
  EXPECT_TRUE(m_Ship.LoadDevBlockerLayout(2));
  ASSERT_EQ(m_Ship.m_BlockerLayouts.size(), 3u);
  EXPECT_TRUE(m_Ship.HasBlockerLayout(grid));
  EXPECT_FALSE(m_Ship.LoadDevBlockerLayout(3)) << "no such file";
  g_sDevDataPath.clear();
}

struct DevNameCase {
  const char* name;
  const char* sType;
  bool bFolder;
};

class DeveloperFolderNames : public testing::TestWithParam<DevNameCase> {};

// The type name becomes part of a path, so an empty name, "." or "..", or one with either kind of
// slash must give an empty folder and an empty file path. A dot inside a name, as in "MK.2", is
// allowed.
TEST_P(DeveloperFolderNames, OnlyAPlainTypeNameReachesAFolder) {
  const DevNameCase& c = GetParam();
  rezfix::TempFolder folder;
  g_sDevDataPath = folder.Path();
  CShip ship;
  ship.m_sName = c.sType;
  const std::string expected =
      folder.Path() + "/win/org/rez/ships/" + c.sType + "/BlockerLayouts";
  EXPECT_EQ(ship.DevBlockerLayoutFolder(), c.bFolder ? expected : std::string());
  EXPECT_EQ(ship.DevBlockerLayoutPath(0),
            c.bFolder ? expected + "/BlockerLayout00.qbd" : std::string());
  // This fails for the accepted names too, since the temporary folder holds no layout files.
  EXPECT_FALSE(ship.LoadDevBlockerLayout(0));
  g_sDevDataPath.clear();
}

INSTANTIATE_TEST_SUITE_P(
    Types, DeveloperFolderNames,
    testing::Values(DevNameCase{"plain", "SHUTTLE", true}, DevNameCase{"dotted", "MK.2", true},
                    DevNameCase{"empty", "", false}, DevNameCase{"parent", "..", false},
                    DevNameCase{"here", ".", false}, DevNameCase{"slashed", "../../../../x", false},
                    DevNameCase{"backslashed", "..\\..\\x", false}),
    ZanNameFromLabel());

}  // namespace
