/*
 * Resolves paths whose spelling differs in case from the entries on disk, using real folders made
 * for each test. The result keeps the base path, uses the spelling found on disk for the parts
 * that exist, and the asked spelling for the rest. Rows with both "win" and "Win" need a file
 * system that tells case apart.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "foundation/file/ZanPathCase.h"
#include "support/RezFixtures.h"
#include "support/TestNames.h"

namespace {

struct PathCase {
  const char* name;
  std::vector<const char*> folders;
  std::vector<const char*> files;
  const char* sAsked;
  const char* sResolved;
};

class PathResolution : public testing::TestWithParam<PathCase> {};

TEST_P(PathResolution, FindsWhatExistsWhateverItsCase) {
  const PathCase& c = GetParam();
  rezfix::TempFolder base;
  for (const char* folder : c.folders) {
    base.MakeDir(folder);
  }
  for (const char* file : c.files) {
    base.Write(file, std::string("x"));
  }
  EXPECT_EQ(ZanResolvePathNoCase(base.Path(), c.sAsked), base.Path() + "/" + c.sResolved);
  // A slash at the end of the base must not lead to a doubled one in the result.
  EXPECT_EQ(ZanResolvePathNoCase(base.Path() + "/", c.sAsked), base.Path() + "/" + c.sResolved);
}

// An exact match wins over other spellings. Without one, name order decides, and capitals sort
// before small letters, so "WIN/CONFIG" gives "Win/Config". Backslashes and doubled separators
// split parts like a single slash.
INSTANTIATE_TEST_SUITE_P(
    Spellings, PathResolution,
    testing::Values(
        PathCase{"lower case alone", {"win/config"}, {}, "Win/Config/CargoLayout.qcd",
                 "win/config/CargoLayout.qcd"},
        PathCase{"capitals alone", {"Win/Config"}, {}, "win\\config\\CargoLayout.qcd",
                 "Win/Config/CargoLayout.qcd"},
        PathCase{"both, the exact one first", {"win/config", "Win/Config"}, {},
                 "Win/Config/BlockerLayout00.qbd", "Win/Config/BlockerLayout00.qbd"},
        PathCase{"both, neither exact: name order", {"win/config", "Win/Config"}, {},
                 "WIN/CONFIG/x.qcd", "Win/Config/x.qcd"},
        PathCase{"an upper-case file", {}, {"win/config/CARGOLAYOUT.QCD"},
                 "win/config/CargoLayout.qcd", "win/config/CARGOLAYOUT.QCD"},
        PathCase{"a missing folder keeps the spelling", {"win"}, {},
                 "Win/Config/CargoLayout.qcd", "win/Config/CargoLayout.qcd"},
        PathCase{"nothing there", {}, {}, "win/org/rez/ships/SHUTTLE/BlockerLayouts",
                 "win/org/rez/ships/SHUTTLE/BlockerLayouts"},
        PathCase{"doubled separators", {"win/config"}, {}, "WIN//CONFIG/", "win/config"}),
    ZanNameFromLabel());

TEST(ZanPathCase, ADanglingLinkIsAnEntry) {
  rezfix::TempFolder base;
  const std::string link = base.Path() + "/BlockerLayout03.qbd";
  // The target does not exist, so a check that follows links would report nothing here; the entry
  // itself has to count.
  ASSERT_EQ(symlink("nowhere/at/all", link.c_str()), 0);
  EXPECT_TRUE(ZanPathEntryExists(link));
  EXPECT_EQ(ZanResolvePathNoCase(base.Path(), "BLOCKERLAYOUT03.QBD"), link);
  EXPECT_FALSE(ZanPathEntryExists(base.Path() + "/BlockerLayout04.qbd"));
}

}  // namespace
