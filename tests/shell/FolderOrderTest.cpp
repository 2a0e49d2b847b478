// Inside the shell a component folder includes only from itself and from the folders listed
// before it in Src/shell/folder-order.txt: the game manager sits below the screens it runs, the
// list of screens above them all, and no two folders need each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kShell = fs::path(ZAN_SOURCE_DIR) / "Src/shell";

// The folders in their order, bottom first; comment lines and blank lines skipped.
std::vector<std::string> ReadOrder() {
  std::vector<std::string> order;
  std::ifstream file(kShell / "folder-order.txt");
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line[0] != '#') {
      order.push_back(line);
    }
  }
  return order;
}

std::set<std::string> ShellFolders() {
  std::set<std::string> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(kShell)) {
    if (entry.is_directory()) {
      folders.insert(entry.path().filename().string());
    }
  }
  return folders;
}

// The shell folder an include line names ("shell/<folder>/..."), or empty for any other line.
std::string IncludedFolder(const std::string& line) {
  const std::string prefix = "#include \"shell/";
  if (line.rfind(prefix, 0) != 0) {
    return {};
  }
  const size_t end = line.find('/', prefix.size());
  return end == std::string::npos ? std::string() : line.substr(prefix.size(), end - prefix.size());
}

struct Arrow {
  std::string file;  // relative to Src/shell
  std::string to;
};

// Every include line of a shell source that names another shell folder.
std::vector<Arrow> ArrowsBetweenFolders() {
  std::vector<Arrow> arrows;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kShell)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) {
      continue;
    }
    const fs::path relative = fs::relative(entry.path(), kShell);
    const std::string from = relative.begin()->string();
    std::ifstream file(entry.path());
    for (std::string line; std::getline(file, line);) {
      const std::string to = IncludedFolder(line);
      if (!to.empty() && to != from) {
        arrows.push_back({relative.string(), to});
      }
    }
  }
  return arrows;
}

TEST(ShellFolderOrder, ListsEveryFolderOnce) {
  const std::vector<std::string> order = ReadOrder();
  const std::set<std::string> listed(order.begin(), order.end());
  EXPECT_EQ(listed.size(), order.size()) << "a folder is listed twice";
  EXPECT_EQ(listed, ShellFolders());
}

TEST(ShellFolderOrder, EveryIncludeRunsDownward) {
  const std::vector<std::string> order = ReadOrder();
  std::map<std::string, size_t> rank;
  for (size_t i = 0; i < order.size(); ++i) {
    rank[order[i]] = i;
  }
  const std::vector<Arrow> arrows = ArrowsBetweenFolders();
  // The shell's folders do include each other; none seen would mean the scan itself is broken.
  ASSERT_GT(arrows.size(), 100u);
  std::vector<std::string> upward;
  for (const Arrow& arrow : arrows) {
    const std::string from = fs::path(arrow.file).begin()->string();
    const auto fromRank = rank.find(from);
    const auto toRank = rank.find(arrow.to);
    if (fromRank == rank.end() || toRank == rank.end() || toRank->second > fromRank->second) {
      upward.push_back(arrow.file + " -> " + arrow.to);
    }
  }
  std::sort(upward.begin(), upward.end());
  std::string list;
  for (const std::string& line : upward) {
    list += "\n  " + line;
  }
  EXPECT_TRUE(upward.empty()) << "includes that run upward:" << list;
}

}  // namespace
