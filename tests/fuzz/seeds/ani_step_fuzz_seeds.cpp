// Writes the seed items of the animation fuzz target with the project's own ANI writer:
//   build/test/ani_step_fuzz_seeds tests/fuzz/corpus/ani_step_fuzz
#include <cstdio>
#include <vector>

#include "contentwriters/AniWriter.h"
#include "support/SeedFile.h"

namespace {

// Wraps short command lists in items that all carry the name SEED, encodes each with MakeAni and
// hands the bytes to WriteSeedFile under the folder in argv[1]. A failed write is only counted, so
// the later seeds are still tried. The exit status is 2 for a wrong argument count, 1 if a write
// failed and 0 otherwise.
ZanAni::Item Of(std::vector<ZanAni::Cmd> cmds) {
  ZanAni::Item item;
  item.name = "SEED";
  item.cmds = std::move(cmds);
  return item;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  // Fields a command leaves out keep the defaults of ZanAni::Cmd, so each row lists just what its
  // seed varies.
  const struct {
    const char* name;
    ZanAni::Item item;
  } seeds[] = {
      {"walk.ani", Of({{.flags = 0x3,
                        .frameOp = 1,
                        .flow = 6,
                        .position = 2,
                        .wait = 1,
                        .x = 1,
                        .sounds = "A B"}})},
      {"flows.ani", Of({{.frameOp = 1, .flow = 1, .param = 3, .wait = 20},
                        {.frameOp = 2, .flow = 2, .ret = 4},
                        {.flags = 0xE, .frameOp = 6, .flow = 7, .param = 2,
                         .sounds = "B\xE9" "A NONE"},
                        {.flow = 8, .wait = -1},
                        {.frameOp = 7, .flow = 9, .position = 3, .param = 9, .x = -7, .y = 9}})},
      {"empty.ani", Of({})},
  };
  int failures = 0;
  for (const auto& seed : seeds) {
    failures += WriteSeedFile(argv[1], seed.name, ZanAni::MakeAni(seed.item)) ? 0 : 1;
  }
  return failures == 0 ? 0 : 1;
}
