/*
 * Holds the source tree to its layer order and tests the checker that does so. The tests on the
 * real tree take their table from ZAN_LAYER_USES, which the build supplies, and first make sure
 * that this table is complete and runs bottom-up, as a wrong table would make the include check
 * mean little. The parameterised test writes small trees to disk and runs CheckIncludes on them
 * with a fixed table of its own, so its cases do not change when the real layers do.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "layers/IncludeRules.h"
#include "support/RezFixtures.h"
#include "support/TestNames.h"

namespace {

// The system headers only the platform layer sees: the libraries it wraps, the POSIX file,
// process and system calls and the standard library's file streams and file system.
const std::vector<HeaderOwner> kPlatformHeaders = {
    {"platform/",
     {"SDL", "curl/", "imgui", "X11/", "sys/", "fcntl.h", "unistd.h", "dirent.h", "fnmatch.h",
      "ftw.h", "glob.h", "libgen.h", "spawn.h", "signal.h", "csignal", "pwd.h", "fstream",
      "filesystem"}},
};

// The empty root makes the first folder of every path its unit, so "shell/game/Mgr.cpp" is judged
// as part of shell.
std::vector<IncludeRule> TreeRules() { return {{"", ParseLayerUses(ZAN_LAYER_USES)}}; }

TEST(LayerIncludes, EveryFileUnderSrcIncludesOnlyFromItsLayerAndBelow) {
  const std::filesystem::path src = std::filesystem::path(ZAN_SOURCE_DIR) / "Src";
  // Stops here if the layer folders are not where they are expected, so that a pass is not owed to
  // scanning the wrong place.
  ASSERT_TRUE(std::filesystem::is_directory(src / "platform")) << src;
  const std::vector<IncludeFault> faults = CheckIncludes(src.string(), TreeRules(),
                                                         kPlatformHeaders);
  EXPECT_TRUE(faults.empty()) << DescribeFaults(faults);
}

// Both lists are in alphabetical order, so the build's order plays no part here, while a missing,
// extra or doubled layer fails. A new layer has to go into the expected list at its sorted place.
TEST(LayerIncludes, TheBuildNamesEveryLayerOnce) {
  std::vector<std::string> names;
  for (const IncludeUnit& unit : ParseLayerUses(ZAN_LAYER_USES)) {
    names.push_back(unit.name);
  }
  std::sort(names.begin(), names.end());
  const std::vector<std::string> expected = {"app",      "foundation",   "gameplay", "graphics",
                                             "online",   "platform",     "presentation", "shell"};
  EXPECT_EQ(names, expected);
}

// A tiny tree: the files it holds and the faults expected in it, as "file:line".
struct TreeCase {
  const char* name;
  // Path below the tree's root, then the file's whole text.
  std::vector<std::pair<std::string, std::string>> files;
  // In the checker's order, by path and then by line, whatever order the files are listed in.
  std::vector<std::string> faults;
  // Adds kShellFolders as a second rule beside the layer table; cases that leave it out get the
  // layers alone.
  bool withShellFolders = false;
};

// The layers of the tiny trees: a chain with one layer beside it, as online sits in the game.
constexpr const char* kFixtureLayers =
    "platform=|foundation=platform|online=foundation|graphics=foundation|shell=graphics,online";

// The table the tree is checked with comes from the build's links, so the links themselves must
// run downward in the order the build names the layers.
TEST(LayerIncludes, TheBuildLinksEachLayerOnlyToLayersBelowIt) {
  EXPECT_EQ(UsesNotBelow(ParseLayerUses(ZAN_LAYER_USES)), std::vector<std::string>{});
  EXPECT_EQ(UsesNotBelow(ParseLayerUses(kFixtureLayers)), std::vector<std::string>{});
  // Read from left to right, foundation names graphics before graphics is listed, and sound is
  // never listed, so both are reported. The uses of platform by foundation, and of foundation and
  // graphics by later units, point downward and pass.
  const char* const upward =
      "platform=|foundation=platform,graphics|graphics=foundation|app=graphics,sound";
  EXPECT_EQ(UsesNotBelow(ParseLayerUses(upward)),
            (std::vector<std::string>{"foundation uses graphics", "app uses sound"}));
}

// A component order inside one layer, as the shell's folders may have one.
const IncludeRule kShellFolders = {"shell/",
                                   {{"util", {}}, {"game", {"util"}}, {"title", {"game"}}}};

std::vector<TreeCase> TreeCases() {
  return {
      {"own layer and every layer below pass",
       {{"foundation/log/Log.cpp",
         "#include \"foundation/log/Log.h\"\n#include \"platform/a/A.h\"\n"},
        {"shell/game/Mgr.cpp",
         "#include \"platform/a/A.h\"\n#include \"online/w/W.h\"\n#include \"graphics/t/T.h\"\n"},
        {"platform/file/F.cpp", "#include <SDL.h>\n#include <sys/stat.h>\n#include <unistd.h>\n"}},
       {}},
      {"an upward include is refused in headers and sources",
       {{"foundation/log/Log.h", "#pragma once\n#include <string>\n#include \"graphics/t/T.h\"\n"},
        {"foundation/log/Log.cpp", "// #include \"shell/x.h\" only in a comment\n"},
        {"platform/win32/Profile.cpp", "#include \"platform/file/F.h\"\n"
                                       "#include \"foundation/string/Case.h\"\n"}},
       {"foundation/log/Log.h:3", "platform/win32/Profile.cpp:2"}},
      {"a layer beside the chain is neither above nor below",
       {{"graphics/t/T.cpp", "#include \"online/w/W.h\"\n"},
        {"online/w/W.cpp", "#include \"foundation/log/Log.h\"\n#include \"graphics/t/T.h\"\n"}},
       {"graphics/t/T.cpp:1", "online/w/W.cpp:2"}},
      {"platform headers outside the platform layer are refused",
       {{"foundation/rez/Rez.cpp", "#include <cstdio>\n#include <sys/stat.h>\n"},
        {"graphics/t/T.cpp", "  #  include <SDL_syswm.h>\n"},
        {"online/w/W.cpp", "#include <curl/curl.h>\n#include <unistd.h>\n"},
        {"shell/game/Mgr.h", "#include <dirent.h>\n#include <string>\n#include <fcntl.h>\n"}},
       {"foundation/rez/Rez.cpp:2", "graphics/t/T.cpp:1", "online/w/W.cpp:1", "online/w/W.cpp:2",
        "shell/game/Mgr.h:1", "shell/game/Mgr.h:3"}},
      {"file streams and the file system outside the platform layer are refused",
       {{"foundation/log/Log.cpp", "#include <cstdio>\n#include <fstream>\n#include <sstream>\n"},
        {"graphics/t/T.h", "#pragma once\n#include <filesystem>\n"},
        {"platform/file/Stream.cpp", "#include <fstream>\n#include <filesystem>\n"}},
       {"foundation/log/Log.cpp:2", "graphics/t/T.h:2"}},
      {"a folder no table names is refused",
       {{"sound/S.cpp", "#include \"platform/a/A.h\"\n"},
        {"foundation/log/Log.cpp", "#include \"sound/S.h\"\n"}},
       {"foundation/log/Log.cpp:1", "sound/S.cpp:1"}},
      {"a component order inside a layer is one more table",
       {{"shell/title/Title.cpp", "#include \"shell/game/Mgr.h\"\n#include \"shell/util/U.h\"\n"},
        {"shell/game/Mgr.cpp",
         "#include \"graphics/t/T.h\"\n#include \"shell/title/Title.h\"\n"
         "#include \"shell/game/Mgr.h\"\n"},
        {"shell/util/U.cpp", "#include \"shell/game/Mgr.h\"\n"}},
       {"shell/game/Mgr.cpp:2", "shell/util/U.cpp:1"},
       true},
  };
}

class LayerIncludesInTree : public testing::TestWithParam<TreeCase> {};

// Only file and line are compared; the reason for a refusal shows up just in the failure message,
// so its wording can change without breaking a case.
TEST_P(LayerIncludesInTree, ReportsEveryFaultingFileAndLine) {
  const TreeCase& c = GetParam();
  rezfix::TempFolder tree;
  for (const auto& [path, text] : c.files) {
    tree.Write(path, text);
  }
  std::vector<IncludeRule> rules = {{"", ParseLayerUses(kFixtureLayers)}};
  if (c.withShellFolders) {
    // Both rules then apply to every quoted include: one from shell to shell passes the layer
    // table as its own layer and is still judged by the folder table.
    rules.push_back(kShellFolders);
  }
  std::vector<std::string> found;
  const std::vector<IncludeFault> faults = CheckIncludes(tree.Path(), rules, kPlatformHeaders);
  for (const IncludeFault& fault : faults) {
    found.push_back(fault.file + ":" + std::to_string(fault.line));
  }
  // A whole-list comparison, so a fault too many fails as surely as one too few, and the cases
  // that expect nothing show what must pass.
  EXPECT_EQ(found, c.faults) << DescribeFaults(faults);
}

INSTANTIATE_TEST_SUITE_P(Trees, LayerIncludesInTree, testing::ValuesIn(TreeCases()),
                         ZanNameFromLabel());

}  // namespace
