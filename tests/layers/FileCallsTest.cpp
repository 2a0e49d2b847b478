/*
 * Runs CheckFileCalls in two ways: over the real Src/ folder, where it must find nothing, and over
 * small made-up trees that pin down which spellings count. Each CallCase pairs a source text with
 * the faults it must give. The parameterised test writes that text to disk, scans the folder and
 * compares the answers, so it guards the scanner that the first test relies on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "layers/FileCalls.h"
#include "support/RezFixtures.h"
#include "support/TestNames.h"

namespace {

constexpr const char* kOwner = "platform/";

TEST(FileCalls, NoFileOutsideThePlatformLayerOpensRemovesOrRenamesFilesOrStartsProcesses) {
  const std::filesystem::path src = std::filesystem::path(ZAN_SOURCE_DIR) / "Src";
  // ASSERT ends the test when the owner's folder is not there, so that an empty fault list below
  // speaks for a tree that does hold the platform layer.
  ASSERT_TRUE(std::filesystem::is_directory(src / "platform")) << src;
  const std::vector<CallFault> faults = CheckFileCalls(src.string(), kOwner);
  EXPECT_TRUE(faults.empty()) << DescribeCallFaults(faults, kOwner);
}

// A tiny tree: one file outside the platform layer and the refused calls expected in it, as
// "line name".
struct CallCase {
  const char* name;
  const char* text;
  // Compared as a whole list, so order and repeats matter: by line, then from left to right within
  // a line.
  std::vector<std::string> faults;
};

std::vector<CallCase> CallCases() {
  return {
      {"stdio streams opened in any spelling",
       "FILE* a = std::fopen(path, \"rb\");\n"
       "FILE* b = fopen(path,\n  \"w\");\n"
       "freopen(path, \"r\", stdin); std::tmpfile();\n"
       "FILE* c = ::fdopen(fd, \"r\");\n",
       {"1 fopen", "2 fopen", "4 freopen", "4 tmpfile", "5 fdopen"}},
      {"files removed or renamed by path",
       "std::remove(path.c_str());\n"
       "if (::rename(from, to) != 0) {}\n"
       "ok = remove(Joined(a, b).c_str()) == 0 && rename(f(x, y), to);\n",
       {"1 remove", "2 rename", "3 remove", "3 rename"}},
      {"processes started",
       "std::system(\"ls\");\n"
       "FILE* p = popen(\"ls\", \"r\");\n",
       {"1 system", "2 popen"}},
      {"the standard file streams and file system named",
       "namespace fs = std::filesystem;\n"
       "std::ifstream in(path); std::ofstream out(path);\n"
       "std::fstream both; std :: filebuf buffer;\n",
       {"1 filesystem", "2 ifstream", "2 ofstream", "3 fstream", "3 filebuf"}},
      {"the algorithms and members of those names pass",
       "v.erase(std::remove(v.begin(), v.end(), x), v.end());\n"
       "items.remove(item); list->rename(a, b);\n"
       "std::ranges::remove(v, x); std::remove_if(v.begin(), v.end(), f);\n"
       "store.  remove ( key );\n",
       {}},
      {"declarations of those names pass",
       "bool remove(const Item& item);\n"
       "Item* remove(int at);\n"
       "std::vector<int> rename(A a, B b);\n"
       "int system;\n"
       "void Close() { RemoveFile(path); RenameFile(a, b); snprintf(s, 4, \"x\"); }\n",
       {}},
      {"comments and literals pass",
       "// std::remove(path) is gone\n"
       "/* fopen(path, \"r\");\n   rename(a, b); */\n"
       "Log(\"Call to fopen() failed: remove(x)\");\n"
       "const char* raw = R\"x(system(\"ls\"))x\";\n"
       "int n = 1'000; char q = '('; std::tmpfile();\n",
       {"6 tmpfile"}},
      {"the same calls by their other names",
       "FILE* a = fopen64(path, \"rb\"); FILE* b = std::tmpfile64();\n"
       "freopen64(path, \"r\", stdin); const int fd = mkstemp(pattern);\n"
       "mkostemp(pattern, 0); mkdtemp(pattern); mkstemps(pattern, 4);\n"
       "renameat(kHere, from, kHere, to); renameat2(kHere, from, kHere, to, 0);\n",
       {"1 fopen64", "1 tmpfile64", "2 freopen64", "2 mkstemp", "3 mkostemp", "3 mkdtemp",
        "3 mkstemps", "4 renameat", "4 renameat2"}},
      {"the stream calls named without a call or after a directive",
       "FILE* (*open)(const char*, const char*) = &std::fopen;\n"
       "#define OPEN_STREAM fopen\n"
       "#define TEMP_STREAM \\\n  tmpfile\n"
       "Run(popen); int tmpfile = 0; bool system = true; Use(system);\n"
       "#endif\n"
       "remove(path);\n",
       {"1 fopen", "2 fopen", "4 tmpfile", "5 popen", "7 remove"}},
      {"literals after an encoding prefix or a name end where they end",
       "wchar_t c = L'('; remove(path);\n"
       "char8_t d = u8'\\''; rename(a, b);\n"
       "auto w = LR\"x(fopen(p))x\"; int n = 0xFF'FF; std::tmpfile();\n"
       "const char* s = DIR\"(\"; popen(command, \"r\");\n",
       {"1 remove", "2 rename", "3 tmpfile", "4 popen"}},
  };
}

class FileCallsInTree : public testing::TestWithParam<CallCase> {};

TEST_P(FileCallsInTree, ReportsEveryRefusedCallWithItsLine) {
  const CallCase& c = GetParam();
  rezfix::TempFolder tree;
  // The same text goes to a path outside the owner and to one inside it, so each case also shows
  // that the owner's folder is exempt.
  tree.Write("shell/game/Mgr.cpp", c.text);
  // The owner's own files may call all of them.
  tree.Write("platform/file/Stream.cpp", c.text);
  std::vector<std::string> found;
  const std::vector<CallFault> faults = CheckFileCalls(tree.Path(), kOwner);
  // The expected strings hold no path, so the file is checked here on its own and only "line name"
  // is collected, as in "2 fopen".
  for (const CallFault& fault : faults) {
    EXPECT_EQ(fault.file, "shell/game/Mgr.cpp");
    found.push_back(std::to_string(fault.line) + " " + fault.call);
  }
  EXPECT_EQ(found, c.faults) << DescribeCallFaults(faults, kOwner);
}

// gtest requires the names that the generator gives within one suite to be unique.
INSTANTIATE_TEST_SUITE_P(Trees, FileCallsInTree, testing::ValuesIn(CallCases()),
                         ZanNameFromLabel());

}  // namespace
