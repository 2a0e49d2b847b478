// Saving the settings at quit (the registry values, then every key and both local high-score
// tables of 25 rows in one replacement of the file) beside one plain durable write of the bytes
// that save leaves: open, write, fsync, close. The aim is a ratio of at most 2.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Paired.h"
#include "platform/win32/Registry.h"
#include "shell/common/GameGlobals.h"
#include "shell/scores/HighScoreFile.h"
#include "shell/scores/HighScoreTable.h"
#include "shell/settings/GameSettings.h"

namespace {

namespace fs = std::filesystem;

// A scratch user-data folder with the registry file beside the settings, as start-up sets them.
struct Folder {
  std::string sPath;

  Folder() {
    std::string pattern = (fs::temp_directory_path() / "zansettingsbench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    sPath = pattern + "/";
    g_sUserDataPath = sPath;
    g_sIniFile = sPath + "VirezaduVuvuziv.ini";
    SetRegistryFile((sPath + "registry.ini").c_str());
  }
  ~Folder() {
    SetRegistryFile(nullptr);
    fs::remove_all(sPath);
  }
};

void FillTable(int32_t index) {
  HighScoreTable& table = g_HighScoreTables[static_cast<size_t>(index)];
  InitHighScoreTable(&table);
  table.section = "Scores" + std::to_string(index);
  for (int32_t row = 0; row < kHighScoreCapacity; ++row) {
    char name[32];
    char guid[48];
    std::snprintf(name, sizeof name, "Player %02d", row + 1);
    std::snprintf(guid, sizeof guid, "6B29FC40-CA47-1067-B31D-00DD0106%04X", row);
    AddHighScoreFull(name, &table, 1000000 - 997 * row, 1 + row % 20, guid, 1000u + row,
                     2000u + row, 3000u + row);
  }
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WritePlain(const std::string& path, const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    return false;
  }
  const bool whole = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                     fsync(fd) == 0;
  return close(fd) == 0 && whole;
}

void BM_SaveOptionsBesideOneWrite(benchmark::State& state) {
  Folder folder;
  g_Options = GameOptions{};
  g_Options.sAppGuid = "{6B29FC40-CA47-1067-B31D-0-DD-1-6-2-3-4}";
  FillTable(kLocalDeliveryTable);
  FillTable(kLocalRelaxTable);
  OptionsSaveContext context;
  context.bKelUp = true;
  context.nSoundVolume = 80;
  context.tableWrites = LocalHighScoreWrites();
  if (!SaveGameOptions(g_sIniFile, g_Options, context)) {
    state.SkipWithError("the settings save failed");
    return;
  }
  const std::string bytes = ReadWhole(g_sIniFile);
  const std::string plain = folder.sPath + "plain.ini";
  bench::RunPaired(
      state, "one plain durable write of the same bytes (open, write, fsync, close)",
      [&] { benchmark::DoNotOptimize(SaveGameOptions(g_sIniFile, g_Options, context)); },
      [&] { benchmark::DoNotOptimize(WritePlain(plain, bytes)); });
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveOptionsBesideOneWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
