/*
 * Times reading 10,000 small files out of a packed archive, beside the same files read one by one
 * from disk and beside the archive manager opened on the plain folder. One fixture, built on first
 * use in a scratch directory, holds both copies with a path list for each. Two narrower benchmarks
 * time the archive's opening and its look-ups separately. The last one works on archive images in
 * memory and compares the cost per item between large and small folders.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/rez/ZanRezDir.h"
#include "foundation/rez/ZanRezItem.h"
#include "foundation/rez/ZanRezMgr.h"
#include "rezwriter/RezWriter.h"

#include "Paired.h"

namespace {

constexpr int kDirs = 100;
constexpr int kItemsPerDir = 100;

// 10,000 small files in 100 folders, the same files packed into one archive.
struct Fixture {
  std::string sRoot;
  std::string sFolder;
  std::string sArchive;
  // Runs parallel to FilePaths: the same index names the same file, here relative to the archive
  // root with a backslash, there as a full disk path.
  std::vector<std::string> ArchivePaths;
  std::vector<std::string> FilePaths;

  Fixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zanrezbench-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer, and
    // sRoot can be taken only afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    sRoot = pattern;
    sFolder = sRoot + "/data";
    sArchive = sRoot + "/data.rez";
    for (int d = 0; d < kDirs; ++d) {
      const std::string dir = "D" + std::to_string(1000 + d);
      std::filesystem::create_directories(sFolder + "/" + dir);
      for (int i = 0; i < kItemsPerDir; ++i) {
        const std::string name = "ITEM" + std::to_string(10000 + i) + ".DAT";
        // The stream is a temporary, so each file is flushed and closed by the end of the
        // statement, before the writer packs the folder. Sizes run from 32 to 63 bytes: item 33
        // gets 32 + 1 = 33 bytes of 'h'.
        std::ofstream(sFolder + "/" + dir + "/" + name, std::ios::binary)
            << std::string(static_cast<size_t>(32 + (i % 32)), static_cast<char>('a' + i % 26));
        ArchivePaths.push_back(dir + "\\" + name);
        FilePaths.push_back(sFolder + "/" + dir + "/" + name);
      }
    }
    RezWriter writer;
    std::string error;
    if (!writer.AddFolder(sFolder, &error) || !writer.WriteFile(sArchive, &error)) {
      std::fprintf(stderr, "bench fixture: %s\n", error.c_str());
      std::abort();
    }
  }
  ~Fixture() {
    // The overload taking an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(sRoot, ignored);
  }
};

Fixture& GetFixture() {
  static Fixture s_Fixture;
  return s_Fixture;
}

// Aborts on a path that is not found, so a broken archive cannot pass for a fast run. The buffer
// exceeds the largest item either fixture makes, 63 bytes.
int64_t ReadEveryItem(CZanRezMgr& mgr, const std::vector<std::string>& paths) {
  char buffer[128];
  int64_t total = 0;
  for (const std::string& path : paths) {
    CZanRezItem* item = mgr.GetRoot()->FindItemByPath(path.c_str());
    if (item == nullptr) {
      std::abort();
    }
    total += item->ReadData(sizeof buffer, buffer);
  }
  return total;
}

void BM_ArchiveOpenAndReadAll(benchmark::State& state) {
  Fixture& f = GetFixture();
  for (auto _ : state) {
    // A new manager each time round makes every iteration pay for the open and the tear-down as
    // well as the reads.
    CZanRezMgr mgr;
    if (!mgr.Open(f.sArchive.c_str())) {
      std::abort();
    }
    benchmark::DoNotOptimize(ReadEveryItem(mgr, f.ArchivePaths));
  }
  // The iteration count is 64-bit and comes first, which keeps the whole product out of int
  // arithmetic.
  state.SetItemsProcessed(state.iterations() * kDirs * kItemsPerDir);
}
BENCHMARK(BM_ArchiveOpenAndReadAll)->Unit(benchmark::kMillisecond);

void BM_ArchiveOpenOnly(benchmark::State& state) {
  Fixture& f = GetFixture();
  for (auto _ : state) {
    CZanRezMgr mgr;
    benchmark::DoNotOptimize(mgr.Open(f.sArchive.c_str()));
  }
}
BENCHMARK(BM_ArchiveOpenOnly)->Unit(benchmark::kMillisecond);

void BM_ArchiveLookUpAll(benchmark::State& state) {
  Fixture& f = GetFixture();
  // Opened once, ahead of the loop, so only the path look-ups are timed; no item data is asked
  // for.
  CZanRezMgr mgr;
  if (!mgr.Open(f.sArchive.c_str())) {
    std::abort();
  }
  for (auto _ : state) {
    for (const std::string& path : f.ArchivePaths) {
      benchmark::DoNotOptimize(mgr.GetRoot()->FindItemByPath(path.c_str()));
    }
  }
  state.SetItemsProcessed(state.iterations() * kDirs * kItemsPerDir);
}
BENCHMARK(BM_ArchiveLookUpAll)->Unit(benchmark::kMillisecond);

void BM_FolderReadAll(benchmark::State& state) {
  Fixture& f = GetFixture();
  // The same buffer size as in ReadEveryItem, so both sides ask for equally large reads.
  char buffer[128];
  for (auto _ : state) {
    int64_t total = 0;
    for (const std::string& path : f.FilePaths) {
      FILE* file = std::fopen(path.c_str(), "rb");
      if (file == nullptr) {
        std::abort();
      }
      total += static_cast<int64_t>(std::fread(buffer, 1, sizeof buffer, file));
      std::fclose(file);
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kDirs * kItemsPerDir);
}
BENCHMARK(BM_FolderReadAll)->Unit(benchmark::kMillisecond);

void BM_FolderAsArchiveOpenAndReadAll(benchmark::State& state) {
  Fixture& f = GetFixture();
  for (auto _ : state) {
    CZanRezMgr mgr;
    // Given a folder instead of an archive file, the manager still takes the backslash paths of
    // ArchivePaths.
    if (!mgr.Open(f.sFolder.c_str())) {
      std::abort();
    }
    benchmark::DoNotOptimize(ReadEveryItem(mgr, f.ArchivePaths));
  }
  state.SetItemsProcessed(state.iterations() * kDirs * kItemsPerDir);
}
BENCHMARK(BM_FolderAsArchiveOpenAndReadAll)->Unit(benchmark::kMillisecond);

// 16 folders of same-length frame names ("FRAME0001.PNG" ...), as an archive image in memory
// with the paths to read back.
struct FrameArchive {
  std::vector<uint8_t> Image;
  std::vector<std::string> Paths;

  explicit FrameArchive(int perFolder) {
    RezWriter writer;
    std::string error;
    for (int d = 0; d < 16; ++d) {
      const std::string dir = "ANIM" + std::to_string(10 + d);
      for (int i = 0; i < perFolder; ++i) {
        // Dropping the leading 1 leaves four zero-padded digits: 7 becomes 10007, then "0007".
        // From 10,000 items per folder on, names would repeat.
        std::string number = std::to_string(10000 + i).substr(1);
        const std::string name = "FRAME" + number + ".PNG";
        if (!writer.AddItem(dir + "/" + name, std::vector<uint8_t>(8, uint8_t(i)), &error)) {
          std::abort();
        }
        Paths.push_back(dir + "\\" + name);
      }
    }
    if (!writer.Write(&Image, &error)) {
      std::abort();
    }
  }

  void OpenAndReadAll() const {
    CZanRezMgr mgr;
    if (!mgr.OpenFromMemory(Image.data(), Image.size())) {
      std::abort();
    }
    benchmark::DoNotOptimize(ReadEveryItem(mgr, Paths));
  }
};

// Per item, large folders against small ones: 1.0 when the cost grows with the item count alone.
void BM_SameLengthNamesLargeOverSmallFolders(benchmark::State& state) {
  // Static, so the images are built once even if the library calls this function several times,
  // and the captureless lambdas below can use them. They hold 16 * 2000 = 32,000 and 16 * 125 =
  // 2,000 items, which are the units each side's time is divided by.
  static const FrameArchive large(2000);
  static const FrameArchive small(125);
  bench::RunPaired(
      state, "the same names in small folders, per item",
      [] { large.OpenAndReadAll(); }, [] { small.OpenAndReadAll(); },
      {double(large.Paths.size()), double(small.Paths.size())});
}
BENCHMARK(BM_SameLengthNamesLargeOverSmallFolders)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
