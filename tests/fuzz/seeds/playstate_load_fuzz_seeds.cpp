// Writes the seeds of the play state's load fuzz target: the snapshot's own play fields and
// queue, the same with an empty queue, saved in the tween and at game over, and with a switch to
// the level intro already due:
//   build/test/playstate_load_fuzz_seeds tests/fuzz/corpus/playstate_load_fuzz
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/util/ZanByteOrder.h"
#include "gameplay/save/PlaySaveBlock.h"
#include "shell/play/PlayState.h"
#include "support/PlayStateWorld.h"
#include "support/SeedFile.h"

namespace {

// Where the play fields keep the sub-state, the pending switch and its due time.
constexpr size_t kSubStateAt = 152;
constexpr size_t kPendingAt = 160;
constexpr size_t kPendingDueAt = 164;

std::vector<uint8_t> With(std::vector<uint8_t> input, size_t at, int32_t value) {
  ZanStoreLe32(input.data() + at, static_cast<uint32_t>(value));
  return input;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  if (!OpenPlayStateWorld()) {
    std::fprintf(stderr, "the play state world does not start\n");
    return 1;
  }
  const std::vector<uint8_t> input = PlayStateWorldInput();
  const std::vector<uint8_t> fieldsOnly(input.begin(),
                                        input.begin() + PlaySaveBlock::kPlayFieldsSize);
  const std::string folder = argv[1];
  const bool ok =
      WriteSeedFile(folder, "midlevel", input) && WriteSeedFile(folder, "emptyqueue", fieldsOnly) &&
      WriteSeedFile(folder, "tween", With(input, kSubStateAt, kPlaySubStateLevelTween)) &&
      WriteSeedFile(folder, "overretry", With(input, kSubStateAt, kPlaySubStateOverRetry)) &&
      WriteSeedFile(folder, "introdue",
                    With(With(input, kPendingAt, kPlaySubStateIntroLevel), kPendingDueAt, 0));
  return ok ? 0 : 1;
}
