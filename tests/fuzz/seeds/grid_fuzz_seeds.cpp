// Writes the seed files of the grid fuzz target from the layout-file writer:
//   build/test/grid_fuzz_seeds tests/fuzz/corpus/grid_fuzz
#include <cstdio>
#include <string>
#include <vector>

#include "contentwriters/GridFiles.h"

// Builds each layout file in memory from its spec with MakeGridFile, then writes it under the
// folder in argv[1]. A file that fails is reported and counted, the rest are still tried, and the
// count decides the exit status.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  // Three rows of four digits, matching the 4 and 3 given to the specs that use these cells.
  const std::vector<int32_t> hold = GridCellsFromRows({"3000", "0120", "0004"});
  const struct {
    const char* name;
    GridFileSpec spec;
  } seeds[] = {
      {"hold.qcd", GridFileSpec(4, 3, 1, hold)},
      {"hold.qbd", GridFileSpec(4, 3, 4, hold)},
      {"empty.qcd", GridFileSpec(5, 5, 1).WithCount(0)},
      {"full.qcd", GridFileSpec(48, 48, 1)},
      {"short.qcd", GridFileSpec(4, 3, 1, hold).CutTo(20)},
  };
  int failures = 0;
  for (const auto& seed : seeds) {
    const std::string path = std::string(argv[1]) + "/" + seed.name;
    const std::vector<uint8_t> bytes = MakeGridFile(seed.spec);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      ++failures;
    }
    // Also reached after a short write, where the file is open and must still be closed.
    if (file != nullptr) {
      std::fclose(file);
    }
  }
  return failures == 0 ? 0 : 1;
}
