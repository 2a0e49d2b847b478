// Writes the seed files of the monitors' section fuzz target, each kind saved in the middle of
// its show with a request parked behind it:
//   build/test/monitorsection_fuzz_seeds tests/fuzz/corpus/monitorsection_fuzz
#include <cstdio>
#include <string>
#include <vector>

#include "gameplay/common/GameplayGlobals.h"
#include "presentation/monitor/MonitorMgr.h"
#include "support/MonitorFuzzWorld.h"
#include "support/SeedFile.h"

namespace {

std::vector<uint8_t> MidShow(int32_t type, int32_t frames, int32_t next) {
  OpenMonitorFuzzWorld();
  MonitorRequest request;
  request.nType = type;
  request.nColour = 3;
  request.nAmount = 1250;
  request.nDestination = 2;
  request.SetText("Is my order on its way?");
  g_MonitorMgr.Post(request);
  g_dwFrameTime = 16;
  for (int32_t frame = 0; frame < frames; ++frame) {
    g_dwGameTime += 16;
    g_MonitorMgr.Update();
  }
  request.nType = next;
  g_MonitorMgr.Post(request);
  std::vector<uint8_t> bytes(CMonitorMgr::kSectionSize);
  g_MonitorMgr.Save(bytes.data(), bytes.data() + bytes.size());
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  const bool ok = WriteSeedFile(argv[1], "bonus.bin", MidShow(1, 40, 8)) &&
                  WriteSeedFile(argv[1], "character.bin", MidShow(6, 250, 6)) &&
                  WriteSeedFile(argv[1], "launch.bin", MidShow(11, 100, 11)) &&
                  WriteSeedFile(argv[1], "powerup.bin", MidShow(10, 30, 11));
  return ok ? 0 : 1;
}
